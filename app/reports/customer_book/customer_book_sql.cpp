/*
 * Builds the SQL pieces that the customer views share. Recursive walks collect the voucher types
 * and groups, salesCtes folds the voucher lines into one row per sale, and billPairCtes joins
 * bills to the receipts against them. The pieces are text only: a view appends its own CTEs or
 * SELECT and runs the whole. The mark numbers are fixed in the text, so a view binds the company
 * first, through companyArgs, and its own values after it.
 */
#include "reports/customer_book/customer_book_sql.h"

#include "reports/report_helpers.h"

namespace zuvo::customer_book_sql {

// UNION drops a type met again, so a cycle ends the walk.
QString typeTree(const char *cte, const char *name, int seed, int child)
{
    // Starts from the types bearing the name and adds the children of those found until a round
    // brings nothing new. A deleted type is not entered, so types reachable only through it stay
    // out too. `name` lands inside quotes as it stands and must be a fixed text without an
    // apostrophe.
    return QStringLiteral(
               "%1(guid) AS (SELECT voucher_type_guid FROM voucher_types WHERE company_guid = ?%3 "
               "AND COALESCE(is_deleted, 0) = 0 AND (reserved_name = '%2' OR name = '%2') UNION "
               "SELECT t.voucher_type_guid FROM voucher_types t JOIN %1 p ON t.parent_guid = p.guid "
               "WHERE t.company_guid = ?%4 AND COALESCE(t.is_deleted, 0) = 0 AND "
               "t.voucher_type_guid <> p.guid)")
        .arg(QLatin1String(cte), QLatin1String(name), QString::number(seed), QString::number(child));
}

QString groupTree(const char *cte, const char *name, int seed, int child)
{
    return QStringLiteral(
               "%1(guid) AS (SELECT group_guid FROM groups WHERE company_guid = ?%3 AND "
               "COALESCE(is_deleted, 0) = 0 AND (name = '%2' OR reserved_name = '%2') UNION SELECT "
               "g.group_guid FROM groups g JOIN %1 r ON g.parent_guid = r.guid WHERE g.company_guid = "
               "?%4 AND COALESCE(g.is_deleted, 0) = 0 AND g.group_guid <> r.guid)")
        .arg(QLatin1String(cte), QLatin1String(name), QString::number(seed), QString::number(child));
}

// With a party line of -1180, a sales line of 1000 and a tax line of 180, invoice_val is 1180 and
// taxable_val is 1000, the tax ledger lying outside revGrp. The surrounding query must define
// revGrp and group by voucher.
QString saleValues(const char *entries)
{
    // A revenue line is on a ledger under the revenue groups, found by name as the voucher lines name it.
    return QStringLiteral(
               "ABS(SUM(CASE WHEN %1.is_party_ledger = 1 THEN COALESCE(%1.amount, 0) ELSE 0 END)) AS "
               "invoice_val, SUM(CASE WHEN EXISTS (SELECT 1 FROM ledgers l WHERE l.company_guid = "
               "%1.company_guid AND l.name = %1.ledger_name AND l.parent_guid IN (SELECT guid FROM "
               "revGrp)) THEN COALESCE(%1.amount, 0) ELSE 0 END) AS taxable_val")
        .arg(QLatin1String(entries));
}

namespace {

QString revGrp()
{
    // Marks 3 and 4 continue after the 1 and 2 that saleTypeCtes gives to sales_vt.
    return groupTree("revGrp", "Sales Accounts", 3, 4);
}

// yyyymmdd as the yyyy-mm-dd that julianday reads.
QString isoDate(const char *column)
{
    const QString c = QLatin1String(column);
    return QStringLiteral("substr(%1, 1, 4) || '-' || substr(%1, 5, 2) || '-' || substr(%1, 7, 2)").arg(c);
}

} // namespace

QString Basis::label() const
{
    return taxable ? QStringLiteral("Taxable value \u00B7 excl. GST")
                   : QStringLiteral("Invoice value \u00B7 incl. GST");
}

// Any text other than exactly "taxable", an empty one included, means invoice value.
Basis basisOf(const AskZuvoDecoded &decoded)
{
    return Basis{decoded.builtin.valueBasis == QLatin1String("taxable")};
}

QString isSale(const char *alias)
{
    // The name test counts only while sales_vt is empty; once the company has a sales type, the
    // type guid alone decides. The brackets around the OR keep it from swallowing conditions that
    // callers add with AND.
    return QStringLiteral("%2 AND (%1.voucher_type_guid IN (SELECT guid FROM sales_vt) OR (NOT EXISTS "
                          "(SELECT 1 FROM sales_vt) AND UPPER(%1.voucher_type) = 'SALES'))")
        .arg(QLatin1String(alias), reports::liveVoucherSql(QLatin1String(alias)));
}

QString saleTypeCtes()
{
    return QStringLiteral("WITH RECURSIVE ") + typeTree("sales_vt", "Sales", 1, 2) + QStringLiteral(", ") +
           revGrp();
}

// Vouchers without a party name survive the partyMark filter because their customer is known only
// after the lines are grouped, so the caller still has to compare `customer`. A sale without lines
// stays in, as a row with value 0, through the LEFT JOIN.
QString salesCtes(bool windowed, int partyMark)
{
    // A party line names the customer when the voucher does not.
    return saleTypeCtes() +
           QStringLiteral(
               ", per_voucher AS (SELECT v.company_guid, v.voucher_guid, v.date AS sale_date, "
               "COALESCE(NULLIF(TRIM(v.party_ledger_name), ''), MAX(CASE WHEN e.is_party_ledger = 1 THEN "
               "e.ledger_name END), 'Unknown') AS customer, COALESCE(NULLIF(TRIM(v.party_ledger_guid), ''), "
               "MAX(CASE WHEN e.is_party_ledger = 1 THEN e.ledger_guid END), '') AS ledger_guid, ") +
           saleValues("e") +
           QStringLiteral(" FROM vouchers v LEFT JOIN "
                          "voucher_ledger_entries e ON e.company_guid = v.company_guid AND e.voucher_guid = "
                          "v.voucher_guid WHERE v.company_guid = ?5 AND ") +
           isSale("v") + (windowed ? QStringLiteral(" AND v.date BETWEEN ?6 AND ?7") : QString()) +
           (partyMark > 0 ? QStringLiteral(" AND (TRIM(v.party_ledger_name) = ?%1 OR TRIM(COALESCE("
                                           "v.party_ledger_name, '')) = '')")
                                .arg(partyMark)
                          : QString()) +
           QStringLiteral(" GROUP BY v.company_guid, v.voucher_guid)");
}

QString billPairCtes()
{
    const QString live = reports::liveVoucherSql(QStringLiteral("v"));
    // A bill is one row, but a receipt allocation is one row each, so part payments make several
    // pairs. A bill of 1000 paid 600 after 10 days and 400 after 40 weighs in at (6000 + 16000) /
    // 1000 = 22 days. The smaller amount is the weight, so a receipt of 1500 against that bill
    // counts for 1000.
    return QStringLiteral("WITH RECURSIVE ") + typeTree("sales_vt", "Sales", 1, 2) + QStringLiteral(", ") +
           typeTree("receipt_vt", "Receipt", 3, 4) +
           QStringLiteral(", bills AS (SELECT a.ledger_name, a.bill_name, MIN(v.date) AS bill_date, "
                          "ABS(SUM(COALESCE(a.amount, 0))) AS bill_amt FROM voucher_bill_allocations a JOIN "
                          "vouchers v ON v.company_guid = a.company_guid AND v.voucher_guid = a.voucher_guid "
                          "WHERE a.company_guid = ?5 AND a.bill_type = 'New Ref' AND ") +
           live +
           QStringLiteral(
               " AND v.voucher_type_guid IN (SELECT guid FROM sales_vt) GROUP BY a.ledger_name, "
               "a.bill_name), receipts AS (SELECT a.ledger_name, a.bill_name, v.date AS "
               "receipt_date, ABS(COALESCE(a.amount, 0)) AS rec_amt, v.voucher_guid AS receipt_guid, "
               "v.voucher_number AS receipt_no FROM voucher_bill_allocations a JOIN vouchers v ON "
               "v.company_guid = a.company_guid AND v.voucher_guid = a.voucher_guid WHERE "
               "a.company_guid = ?6 AND a.bill_type = 'Agst Ref' AND ") +
           live +
           QStringLiteral(" AND v.voucher_type_guid IN (SELECT guid FROM receipt_vt)), pairs AS (SELECT "
                          "b.ledger_name, b.bill_name, b.bill_date, b.bill_amt, r.receipt_date, r.rec_amt, "
                          "r.receipt_guid, r.receipt_no, julianday(%1) - julianday(%2) AS days, "
                          "MIN(b.bill_amt, r.rec_amt) AS weight FROM bills b JOIN receipts r ON "
                          "r.ledger_name = b.ledger_name AND r.bill_name = b.bill_name)")
               .arg(isoDate("r.receipt_date"), isoDate("b.bill_date"));
}

// `times` must equal the number of company marks in the text, or the values appended next land on
// the wrong marks.
Json companyArgs(const QString &companyGuid, int times)
{
    Json args = Json::array();
    for (int i = 0; i < times; ++i)
        args.push_back(companyGuid.toStdString());
    return args;
}

} // namespace zuvo::customer_book_sql
