// Returns shown apart: net, returns and gross for sales and purchases; items and customers with
// their credit-note returns. Returns are known by voucher-type class, not by ledger.
#include "reports/returns/returns_reports.h"

#include "reports/report_helpers.h"
#include "reports/report_sql.h"

namespace zuvo {

using namespace reports;

namespace {

using namespace report_sql;

// Binds ?1 company, ?2 from and ?3 to, the numbering the three queries below rely on; groupTree
// and typeClass read ?1 as well. In kindCtes ?2 is the main group, so the two sets of arguments
// cannot stand in for each other.
Json returnsPeriodArgs(const QString &companyGuid, const KindPeriod &k)
{
    return Json::array({json::str(companyGuid), json::str(k.from), json::str(k.to)});
}

// The ledger line `e` of voucher `v` on its ledger `l` (matched by name in the company).
const char *const kLinesOnLedgers =
    "FROM vouchers v JOIN voucher_ledger_entries e ON e.company_guid = v.company_guid AND "
    "e.voucher_guid = v.voucher_guid JOIN ledgers l ON l.company_guid = e.company_guid AND "
    "l.name = e.ledger_name ";

} // namespace

// Builds one row per direction in one query: `lines` tags ledger lines with a direction and a
// voucher class, `agg` sums them, and the last SELECT derives gross and percentage. ELSE
// 'Purchase' holds only because the WHERE lets in lines of the two trees alone. A direction
// without lines in the period gets no row.
QCoro::Task<AskZuvoResult> ReturnsReports::_returnsSummary(AskZuvoDecoded decoded, QString companyGuid,
                                                           QString toYmd, QString fromYmd)
{
    // Only from and to are used, and the query names both main groups itself, so the sales flag
    // here does not leave purchases out.
    const KindPeriod k = _kindPeriod(decoded, toYmd, false, fromYmd);
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // Sales amounts count as positive and purchase amounts as negative, so purchases are
        // negated. Sales of 1000 and a credit note of -100 give net 900, returns 100, gross 1000
        // and 10 %; purchases of -500 and a debit note of 50 give net 450, returns 50, gross 500
        // and 10 %. A credit note's line on a purchase ledger enters net but not returns. A zero
        // gross gives a null percentage instead of a division by zero.
        const QString sql =
            QStringLiteral("WITH RECURSIVE ") + groupTree("sales_tree", byNameOrReserved("Sales Accounts")) +
            QStringLiteral(", ") + groupTree("purchase_tree", byNameOrReserved("Purchase Accounts")) +
            QStringLiteral(", ") + typeClass("cn_types", "Credit Note") + QStringLiteral(", ") +
            typeClass("dn_types", "Debit Note") +
            QStringLiteral(", lines AS (SELECT CASE WHEN l.parent_guid IN (SELECT guid FROM sales_tree) THEN "
                           "'Sales' ELSE 'Purchase' END AS direction, CASE WHEN ") +
            inTypeClass("v", "cn_types") + QStringLiteral(" THEN 'cn' WHEN ") + inTypeClass("v", "dn_types") +
            QStringLiteral(" THEN 'dn' ELSE '' END AS cls, e.amount AS amount, v.voucher_guid AS vg ") +
            QLatin1String(kLinesOnLedgers) + QStringLiteral("WHERE v.company_guid = ?1 AND ") +
            liveVoucherSql() +
            QStringLiteral(
                " AND v.date BETWEEN ?2 AND ?3 AND (l.parent_guid IN (SELECT guid FROM sales_tree) OR "
                "l.parent_guid IN (SELECT guid FROM purchase_tree))), "
                "agg AS (SELECT direction, CASE WHEN direction = 'Sales' THEN SUM(amount) ELSE -SUM(amount) "
                "END AS net, CASE WHEN direction = 'Sales' THEN -SUM(CASE WHEN cls = 'cn' THEN amount ELSE 0 "
                "END) ELSE SUM(CASE WHEN cls = 'dn' THEN amount ELSE 0 END) END AS ret, CASE WHEN direction "
                "= 'Sales' THEN COUNT(DISTINCT CASE WHEN cls = 'cn' THEN vg END) ELSE COUNT(DISTINCT CASE "
                "WHEN cls = 'dn' THEN vg END) END AS rv FROM lines GROUP BY direction) "
                "SELECT direction AS \"Direction\", ROUND(net, 2) AS \"Net Value\", ROUND(ret, 2) AS "
                "\"Returns\", ROUND(net + ret, 2) AS \"Gross\", rv AS \"Return Vouchers\", CASE WHEN "
                "ROUND(net + ret, 2) = 0 THEN NULL ELSE ROUND(100.0 * ret / (net + ret), 2) END AS "
                "\"Return %\" FROM agg ORDER BY direction");
        const Json args = returnsPeriodArgs(companyGuid, k);
        auto db = co_await m_context.books().database();
        r.rows = co_await m_context.query(db, sql, args);
        r.ui.title = spec0(decoded).value_or(QStringLiteral("Returns summary"));
        r.ui.valueColumns = {QStringLiteral("Net Value"), QStringLiteral("Returns"), QStringLiteral("Gross")};
        r.assumptions = decoded.assumptions;
        r.assumptions << QStringLiteral(
            "Sales returns = Credit Notes, purchase returns = Debit Notes (voucher-class tree); gross = net "
            "+ returns; returns already net into the value report.");
    } catch (...) {
        // The error is kept and turned into a result after the handler, so the awaiting caller
        // gets a failed report and not an exception; whatever r already holds is dropped.
        failure = std::current_exception();
    }
    if (failure)
        co_return failedResult(QStringLiteral("Returns"), QStringLiteral("table"),
                               QStringLiteral("Returns summary failed: ") + errorOf(failure));
    co_return r;
}

// Goes from vouchers to items: `scope` finds vouchers with a line on a sales ledger, `vs` keeps
// the live ones of the period and flags credit notes, and the item lines of those vouchers are
// summed by item name.
QCoro::Task<AskZuvoResult> ReturnsReports::_returnsByItem(AskZuvoDecoded decoded, QString companyGuid,
                                                          QString toYmd, QString fromYmd)
{
    const KindPeriod k = _kindPeriod(decoded, toYmd, false, fromYmd);
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // Credit-note amounts are negative, hence the minus on Return Value: item lines of 800 on
        // a sale and -200 on a credit note give Sales Value 800 and Return Value 200. Returned
        // goes by the number of credit notes, so an item whose returned value is zero still shows
        // Yes. MAX(unit) only picks one unit for the row; quantities are not converted.
        const QString sql =
            QStringLiteral("WITH RECURSIVE ") + groupTree("sales_tree", byReserved("Sales Accounts")) +
            QStringLiteral(", ") + typeClass("cn_types", "Credit Note") +
            QStringLiteral(
                ", scope AS (SELECT DISTINCT e.voucher_guid FROM voucher_ledger_entries e JOIN ledgers l ON "
                "l.company_guid = e.company_guid AND l.name = e.ledger_name WHERE e.company_guid = ?1 AND "
                "l.parent_guid IN (SELECT guid FROM sales_tree)), "
                "vs AS (SELECT v.voucher_guid, CASE WHEN ") +
            inTypeClass("v", "cn_types") +
            QStringLiteral(" THEN 1 ELSE 0 END AS is_ret FROM vouchers v WHERE v.company_guid = ?1 AND "
                           "v.voucher_guid IN (SELECT voucher_guid FROM scope) AND ") +
            liveVoucherSql() +
            QStringLiteral(
                " AND v.date BETWEEN ?2 AND ?3) "
                "SELECT i.stock_item_name AS \"Item\", MAX(i.unit) AS \"Unit\", ROUND(SUM(CASE WHEN "
                "vs.is_ret = 0 THEN i.amount ELSE 0 END), 2) AS \"Sales Value\", ROUND(-SUM(CASE WHEN "
                "vs.is_ret = 1 THEN i.amount ELSE 0 END), 2) AS \"Return Value\", ROUND(SUM(CASE WHEN "
                "vs.is_ret = 1 THEN CAST(i.actual_qty AS REAL) ELSE 0 END), 4) AS \"Return Qty\", "
                "COUNT(DISTINCT CASE WHEN vs.is_ret = 1 THEN vs.voucher_guid END) AS \"Return Vouchers\", "
                "CASE WHEN COUNT(DISTINCT CASE WHEN vs.is_ret = 1 THEN vs.voucher_guid END) > 0 THEN 'Yes' "
                "ELSE 'No' END AS \"Returned\" FROM voucher_inventory_entries i JOIN vs ON vs.voucher_guid = "
                "i.voucher_guid WHERE i.company_guid = ?1 GROUP BY i.stock_item_name ORDER BY \"Return "
                "Value\" DESC, \"Sales Value\" DESC LIMIT 200");
        const Json args = returnsPeriodArgs(companyGuid, k);
        auto db = co_await m_context.books().database();
        const Json rows = co_await m_context.query(db, sql, args);
        // The query has already stopped at 200 items, ordered by return value first, so the trim
        // can only shorten that list.
        r.rows = _trimToN(decoded, rows);
        r.ui.title = spec0(decoded).value_or(QStringLiteral("Items returned"));
        r.ui.valueColumns = {QStringLiteral("Sales Value"), QStringLiteral("Return Value")};
        r.assumptions = decoded.assumptions;
        r.assumptions << QStringLiteral("Sales returns from Credit-Note items; \"Returned=No\" = never "
                                        "returned. Return qty often blank in Tally · trust value.");
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return failedResult(QStringLiteral("Items returned"), QStringLiteral("table"),
                               QStringLiteral("Returns-by-item failed: ") + errorOf(failure));
    co_return r;
}

// Sums sales vouchers and credit notes by party in two tables and joins them afterwards, so that
// neither side multiplies the other's lines. The left join starts from sales: a party without
// credit notes shows zero returns.
QCoro::Task<AskZuvoResult> ReturnsReports::_returnsByParty(AskZuvoDecoded decoded, QString companyGuid,
                                                           QString toYmd, QString fromYmd)
{
    const KindPeriod k = _kindPeriod(decoded, toYmd, false, fromYmd);
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // Stands inside SUM in both tables, so only sales-ledger lines count: an invoice with 1000
        // on sales, 180 on tax and -1180 on the party adds 1000.
        const QString onSales =
            QStringLiteral("CASE WHEN l.parent_guid IN (SELECT guid FROM sales_tree) THEN "
                           "e.amount ELSE 0 END");
        // Each arg() fills only the literal it is called on, before the pieces are joined, so the
        // other fragments are not scanned for %1. Passing false to typeClass keeps vouchers of
        // deleted types in the sums. Return Count takes credit notes whatever their ledgers, while
        // Returned looks at the rounded value. Sales of 2000 and returns of 150 give 7.5 %.
        const QString sql =
            QStringLiteral("WITH RECURSIVE ") + groupTree("sales_tree", byNameOrReserved("Sales Accounts")) +
            QStringLiteral(", ") + typeClass("sale_types", "Sales", false) + QStringLiteral(", ") +
            typeClass("cn_types", "Credit Note", false) +
            QStringLiteral(", sales AS (SELECT v.party_ledger_name AS party, SUM(%1) AS sales ")
                .arg(onSales) +
            QLatin1String(kLinesOnLedgers) + QStringLiteral("WHERE v.company_guid = ?1 AND ") +
            inTypeClass("v", "sale_types") + QStringLiteral(" AND ") + liveVoucherSql() +
            QStringLiteral(
                " AND v.date BETWEEN ?2 AND ?3 GROUP BY v.party_ledger_name), "
                "rets AS (SELECT v.party_ledger_name AS party, COUNT(DISTINCT v.voucher_guid) AS n, "
                "-SUM(%1) AS ret ")
                .arg(onSales) +
            QLatin1String(kLinesOnLedgers) + QStringLiteral("WHERE v.company_guid = ?1 AND ") +
            inTypeClass("v", "cn_types") + QStringLiteral(" AND ") + liveVoucherSql() +
            QStringLiteral(
                " AND v.date BETWEEN ?2 AND ?3 GROUP BY v.party_ledger_name) "
                "SELECT s.party AS \"Party\", ROUND(s.sales, 2) AS \"Sales\", ROUND(COALESCE(r.ret, 0), 2) "
                "AS \"Returns\", COALESCE(r.n, 0) AS \"Return Count\", CASE WHEN ROUND(COALESCE(r.ret, 0), "
                "2) <> 0 THEN 'Yes' ELSE 'No' END AS \"Returned\", CASE WHEN ROUND(s.sales, 2) = 0 THEN NULL "
                "ELSE ROUND(100.0 * COALESCE(r.ret, 0) / s.sales, 2) END AS \"Return %\" FROM sales s LEFT "
                "JOIN rets r ON r.party = s.party ORDER BY \"Returns\" DESC, \"Sales\" DESC LIMIT 50");
        const Json args = returnsPeriodArgs(companyGuid, k);
        auto db = co_await m_context.books().database();
        const Json rows = co_await m_context.query(db, sql, args);
        r.rows = _trimToN(decoded, rows);
        r.ui.title = spec0(decoded).value_or(QStringLiteral("Debtors who return"));
        r.ui.valueColumns = {QStringLiteral("Sales"), QStringLiteral("Returns")};
        r.assumptions = decoded.assumptions;
        r.assumptions << QStringLiteral(
            "Per-party sales vs Credit-Note returns + return-rate; \"Returned=No\" = never returned.");
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return failedResult(QStringLiteral("Debtors who return"), QStringLiteral("table"),
                               QStringLiteral("Returns-by-party failed: ") + errorOf(failure));
    co_return r;
}

} // namespace zuvo
