#include "rav_oze/ageing_sql.h"

namespace zuvo::ageing_sql {

QString clean(const QString &expr)
{
    return QStringLiteral("TRIM(REPLACE(REPLACE(%1, char(13), ''), char(10), ''))").arg(expr);
}

QString partyCtes(bool strict)
{
    const QString live =
        strict ? QStringLiteral("%1is_deleted = 0") : QStringLiteral("COALESCE(%1is_deleted, 0) = 0");
    return QStringLiteral(
               "tree(guid) AS (SELECT group_guid FROM groups WHERE company_guid = ?1 AND (name = ?2 OR "
               "reserved_name = ?2) AND %1 UNION SELECT g.group_guid FROM groups g JOIN tree t ON "
               "g.parent_guid = t.guid WHERE g.company_guid = ?1 AND %2 AND g.group_guid <> "
               "COALESCE(g.parent_guid, '')), "
               "party AS MATERIALIZED (SELECT ledger_guid, name AS ledger_name, parent AS group_name, "
               "opening_balance, bill_credit_period AS ledger_cp, %3 AS clean FROM ledgers WHERE "
               "company_guid = ?1 AND %4 AND parent_guid IN (SELECT guid FROM tree))")
        .arg(live.arg(QString()), live.arg(QStringLiteral("g.")), clean(QStringLiteral("name")),
             live.arg(QString()));
}

QString liveCte()
{
    return QStringLiteral(
        "live AS MATERIALIZED (SELECT voucher_guid, date, voucher_number, voucher_type FROM vouchers WHERE "
        "company_guid = ?1 AND is_deleted = 0 AND is_cancelled = 0 AND is_optional = 0 AND "
        "COALESCE(posts_to_books, 1) = 1 AND date <= ?3)");
}

QString entriesCte()
{
    const QString pick = QStringLiteral(
        "SELECT a.id AS aid, p.ledger_name, p.group_name, a.bill_name AS ref, a.bill_type, a.bill_date, "
        "a.bill_credit_period AS own_cp, p.ledger_cp, v.date AS txn_date, v.voucher_number, v.voucher_type, "
        "v.voucher_guid, a.amount, "
        "CASE WHEN a.bill_type IN ('New Ref', 'Advance') THEN a.amount ELSE 0 END AS bill_amt, "
        "CASE WHEN a.bill_type IS NOT NULL AND a.bill_type NOT IN ('New Ref', 'Advance') THEN a.amount "
        "ELSE 0 END AS pay_amt FROM allocs a JOIN live v ON v.voucher_guid = a.voucher_guid ");
    return QStringLiteral(
               "allocs AS MATERIALIZED (SELECT id, voucher_guid, ledger_guid, %1 AS clean, bill_name, "
               "bill_type, bill_date, bill_credit_period, amount FROM voucher_bill_allocations WHERE "
               "company_guid = ?1 AND bill_name IS NOT NULL AND TRIM(bill_name) <> ''), "
               "voucher_entries AS (%2 JOIN party p ON p.ledger_guid = "
               "a.ledger_guid UNION %2 JOIN party p ON p.clean = a.clean), "
               "entries AS (SELECT ledger_name, group_name, ref, bill_type, bill_date, own_cp, ledger_cp, "
               "txn_date, voucher_number, voucher_type, voucher_guid, amount, bill_amt, pay_amt FROM "
               "voucher_entries UNION ALL SELECT p.ledger_name, p.group_name, b.bill_name, 'New Ref', "
               "b.bill_date, NULL, p.ledger_cp, b.bill_date, NULL, 'Opening bill', NULL, "
               "CAST(b.opening_amount AS REAL), CAST(b.opening_amount AS REAL), 0 FROM "
               "ledger_bill_allocations b JOIN party p ON p.ledger_guid = b.ledger_guid WHERE "
               "b.company_guid = ?1 AND TRIM(COALESCE(b.bill_name, '')) <> '' AND "
               "ABS(CAST(b.opening_amount AS REAL)) > 0.005)")
        .arg(clean(QStringLiteral("ledger_name")), pick);
}

QString totalsCte()
{
    const QString pick = QStringLiteral(
        "SELECT e.id AS eid, p.ledger_name, e.amount, v.date FROM lines e JOIN live v ON v.voucher_guid = "
        "e.voucher_guid ");
    return QStringLiteral(
               "lines AS MATERIALIZED (SELECT id, voucher_guid, ledger_guid, %1 AS clean, amount FROM "
               "voucher_ledger_entries WHERE company_guid = ?1 AND (ledger_guid IN (SELECT ledger_guid FROM "
               "party) OR %1 IN (SELECT clean FROM party))), "
               "party_lines AS (%2 JOIN party p ON p.ledger_guid = "
               "e.ledger_guid UNION %2 JOIN party p ON p.clean = e.clean), "
               "line_sums AS (SELECT ledger_name, SUM(amount) AS moved, MAX(date) AS last_date FROM "
               "party_lines GROUP BY ledger_name), "
               "totals AS (SELECT p.ledger_name, p.group_name, COALESCE(p.opening_balance, 0) + "
               "COALESCE(s.moved, 0) AS total, s.last_date FROM party p LEFT JOIN line_sums s ON "
               "s.ledger_name = p.ledger_name)")
        .arg(clean(QStringLiteral("ledger_name")), pick);
}

QString voucherRootsCte()
{
    return QStringLiteral(
        "vt(name, root) AS (SELECT name, COALESCE(NULLIF(TRIM(reserved_name), ''), name) FROM voucher_types "
        "WHERE company_guid = ?1 AND COALESCE(is_deleted, 0) = 0 AND (parent IS NULL OR parent = '' OR "
        "parent = name) UNION SELECT c.name, vt.root FROM voucher_types c JOIN vt ON c.parent = vt.name "
        "WHERE c.company_guid = ?1 AND COALESCE(c.is_deleted, 0) = 0 AND c.parent <> c.name)");
}

QString rootOf(const QString &alias)
{
    return QStringLiteral("COALESCE((SELECT root FROM vt WHERE vt.name = %1.voucher_type LIMIT 1), "
                          "%1.voucher_type)")
        .arg(alias);
}

} // namespace zuvo::ageing_sql
