/*
 * Builds the SQL text from which the ageing reads are put together; nothing here runs a query. The
 * functions return either an expression, a join, or the bodies of named CTEs without the leading
 * WITH, which the caller strings together with commas. The pieces lean on one another by name:
 * lines, entries and totals all read the "party" table of partyCtes, so that one has to stand in
 * the same WITH clause. The `clean` column that the line and allocation tables carry is there for
 * byParty, which compares it with the party's own.
 */
#include "reports/ageing/ageing_sql.h"

namespace zuvo::ageing_sql {

// The trim runs last, so a space left bare by a removed line break goes too: " Acme \r\n" becomes
// "Acme". A break inside a name leaves no space behind. `expr` is pasted as SQL, so it takes a
// column or expression, not a value.
QString clean(const QString &expr)
{
    return QStringLiteral("TRIM(REPLACE(REPLACE(%1, char(13), ''), char(10), ''))").arg(expr);
}

// Walks from the root group down to its subgroups, the root included, so ledgers directly under it
// count. UNION drops groups already found, which ends the walk if parents form a circle. A deleted
// group also cuts off what lies below it.
QString partyCtes(bool strict)
{
    // In strict form a NULL flag fails the test `= 0` and the row drops out; otherwise COALESCE
    // reads it as live. The inner %1 takes the table prefix, empty or "g.".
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

// SQLite keeps the written order of a CROSS JOIN, so the table before it drives the loop. The
// three status flags must be exactly 0, while a missing posts_to_books counts as posting.
QString liveJoin(const QString &voucherGuid)
{
    // Seeks each voucher through its GUID index: cheaper than listing every live voucher and
    // indexing that list again for each join.
    return QStringLiteral("CROSS JOIN vouchers v ON v.company_guid = ?1 AND v.voucher_guid = %1 AND "
                          "v.is_deleted = 0 AND "
                          "v.is_cancelled = 0 AND v.is_optional = 0 AND COALESCE(v.posts_to_books, 1) = 1 "
                          "AND v.date <= ?3")
        .arg(voucherGuid);
}

// `columns` is pasted right before v.date, so it is either empty or ends in a comma. "line_names"
// is a fixed name, so one WITH clause can hold this piece only once.
QString partyLinesCte(const QString &name, const QString &columns)
{
    // The ledger names of the lines are few: matching their cleaned text once spares cleaning every
    // line's name.
    return QStringLiteral("line_names AS (SELECT DISTINCT ledger_name FROM voucher_ledger_entries WHERE "
                          "company_guid = ?1), "
                          "%1 AS MATERIALIZED (SELECT e.id, e.ledger_guid, %2 AS clean, e.amount, %3v.date, "
                          "v.voucher_guid, "
                          "v.voucher_number, v.voucher_type FROM voucher_ledger_entries e %4 WHERE "
                          "e.company_guid = ?1 AND "
                          "(e.ledger_guid IN (SELECT ledger_guid FROM party) OR e.ledger_name IN (SELECT "
                          "ledger_name FROM "
                          "line_names WHERE %5 IN (SELECT clean FROM party))))")
        .arg(name, clean(QStringLiteral("e.ledger_name")), columns,
             liveJoin(QStringLiteral("e.voucher_guid")), clean(QStringLiteral("ledger_name")));
}

// UNION folds rows that are equal in every column, so `select` has to carry the row's id. Without
// it two separate lines of 500 on one day for one party would count as a single 500.
QString byParty(const QString &select, const QString &from)
{
    // A line that names its party by GUID and by name is found by both; the second pass leaves out
    // what the first found, so the UNION has only true duplicates to fold.
    const QString alias = from.section(QLatin1Char(' '), -1);
    // With a NULL GUID the comparison yields NULL; COALESCE turns that into 0, so a line known
    // only by name stays in the second pass.
    return QStringLiteral("%1 FROM %2 CROSS JOIN party p ON p.ledger_guid = %3.ledger_guid UNION %1 FROM %2 "
                          "CROSS JOIN party p ON p.clean = %3.clean WHERE COALESCE(p.ledger_guid = "
                          "%3.ledger_guid, 0) = 0")
        .arg(select, from, alias);
}

QString entriesCte()
{
    // The amount lands in bill_amt when the line raises a reference and in pay_amt when it has
    // another type. Without a type both are 0 and only `amount` holds it.
    const QString pick = QStringLiteral(
        "SELECT a.id AS aid, p.ledger_name, p.group_name, a.bill_name AS ref, a.bill_type, a.bill_date, "
        "a.bill_credit_period AS own_cp, p.ledger_cp, a.date AS txn_date, a.voucher_guid, a.amount, "
        "CASE WHEN a.bill_type IN ('New Ref', 'Advance') THEN a.amount ELSE 0 END AS bill_amt, "
        "CASE WHEN a.bill_type IS NOT NULL AND a.bill_type NOT IN ('New Ref', 'Advance') THEN a.amount "
        "ELSE 0 END AS pay_amt");
    // Opening bills join as 'New Ref' rows with no voucher and no credit period of their own,
    // leaving the ledger's. Those within 0.005 of zero are left out.
    return QStringLiteral(
               "allocs AS MATERIALIZED (SELECT a.id, a.ledger_guid, %1 AS clean, a.bill_name, a.bill_type, "
               "a.bill_date, a.bill_credit_period, a.amount, v.date, v.voucher_guid FROM "
               "voucher_bill_allocations a %2 WHERE a.company_guid = ?1 AND a.bill_name "
               "IS "
               "NOT NULL AND TRIM(a.bill_name) <> ''), "
               "voucher_entries AS (%3), "
               "entries AS (SELECT ledger_name, group_name, ref, bill_type, bill_date, own_cp, ledger_cp, "
               "txn_date, voucher_guid, amount, bill_amt, pay_amt FROM "
               "voucher_entries UNION ALL SELECT p.ledger_name, p.group_name, b.bill_name, 'New Ref', "
               "b.bill_date, NULL, p.ledger_cp, b.bill_date, NULL, "
               "CAST(b.opening_amount AS REAL), CAST(b.opening_amount AS REAL), 0 FROM "
               "ledger_bill_allocations b JOIN party p ON p.ledger_guid = b.ledger_guid WHERE "
               "b.company_guid = ?1 AND TRIM(COALESCE(b.bill_name, '')) <> '' AND "
               "ABS(CAST(b.opening_amount AS REAL)) > 0.005)")
        .arg(clean(QStringLiteral("a.ledger_name")), liveJoin(QStringLiteral("a.voucher_guid")),
             byParty(pick, QStringLiteral("allocs a")));
}

// The LEFT JOIN keeps a party without movements: its total is the opening balance and last_date is
// NULL. An opening of -1000 with lines of -500 and +300 gives -1200.
QString totalsCte()
{
    return partyLinesCte(QStringLiteral("total_lines"), QString()) +
           QStringLiteral(
               ", party_lines AS (%1), "
               "line_sums AS (SELECT ledger_name, SUM(amount) AS moved, MAX(date) AS last_date FROM "
               "party_lines GROUP BY ledger_name), "
               "totals AS (SELECT p.ledger_name, p.group_name, COALESCE(p.opening_balance, 0) + "
               "COALESCE(s.moved, 0) AS total, s.last_date FROM party p LEFT JOIN line_sums s ON "
               "s.ledger_name = p.ledger_name)")
               .arg(byParty(QStringLiteral("SELECT e.id AS eid, p.ledger_name, e.amount, e.date"),
                            QStringLiteral("total_lines e")));
}

// Starts at types with no parent, or with themselves as parent, and hands the label down unchanged
// through each level. A blank reserved name falls back to the type's name.
QString voucherRootsCte()
{
    return QStringLiteral(
        "vt(name, root) AS (SELECT name, COALESCE(NULLIF(TRIM(reserved_name), ''), name) FROM voucher_types "
        "WHERE company_guid = ?1 AND COALESCE(is_deleted, 0) = 0 AND (parent IS NULL OR parent = '' OR "
        "parent = name) UNION SELECT c.name, vt.root FROM voucher_types c JOIN vt ON c.parent = vt.name "
        "WHERE c.company_guid = ?1 AND COALESCE(c.is_deleted, 0) = 0 AND c.parent <> c.name)");
}

// The subquery reads "vt", so voucherRootsCte has to be in the same statement.
QString rootOf(const QString &alias)
{
    return QStringLiteral("COALESCE((SELECT root FROM vt WHERE vt.name = %1.voucher_type LIMIT 1), "
                          "%1.voucher_type)")
        .arg(alias);
}

} // namespace zuvo::ageing_sql
