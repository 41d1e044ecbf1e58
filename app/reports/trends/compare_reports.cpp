// Two periods, two parties or two items side by side. The compare labels name result columns only:
// the statement selects fixed aliases and the rows get the label-named keys afterwards, so no label
// ever reaches SQL text.
#include "reports/report_helpers.h"
#include "reports/report_sql.h"
#include "reports/trends/trend_reports.h"

#include <cmath>

namespace zuvo {

using namespace reports;

namespace {

using namespace report_sql;

// The vouchers with a line on a ledger under `tree`, over all dates.
QString scopeOn(const char *tree)
{
    // A ledger line finds its group through the ledger's name within the same company, and
    // DISTINCT leaves one row per voucher. The statement must define the CTE named by `tree`
    // before this one and bind the company to ?1. The name is spliced in as text, so pass a fixed
    // literal. Callers apply dates and the live-voucher test themselves.
    return QStringLiteral(
               "scope AS (SELECT DISTINCT e.voucher_guid FROM voucher_ledger_entries e JOIN ledgers "
               "l ON l.company_guid = e.company_guid AND l.name = e.ledger_name WHERE "
               "e.company_guid = ?1 AND l.parent_guid IN (SELECT guid FROM %1))")
        .arg(QLatin1String(tree));
}

// `a` is the period being looked at and `b` the base it is measured against. `first` and `second`
// become keys of the row, so they must differ, or the second value would overwrite the first.
Json compareRow(const QString &component, const std::string &first, const std::string &second, double a,
                double b)
{
    Json row = Json::object();
    row["Component"] = json::str(component);
    row[first] = a;
    row[second] = b;
    row["Delta"] = _round2(a - b);
    // Dividing by the absolute base keeps the sign tied to the direction of change: from -100 to
    // -50 gives +50 %, where a plain division would give -50 %. A zero base has no percentage, so
    // the cell is null.
    row["Change %"] = b == 0 ? Json() : Json(_round2((a - b) * 100.0 / std::abs(b)));
    return row;
}

// Position decides the placeholder: the first value binds to ?1, the second to ?2, and so on. Keep
// each call in step with its statement.
Json textArgs(std::initializer_list<QString> values)
{
    Json out = Json::array();
    for (const QString &v : values)
        out.push_back(json::str(v));
    return out;
}

// The three component rows from the four sums of the statement's one row.
Json periodRows(const Json &rows, const QString &col1, const QString &col2)
{
    // The aggregate has no GROUP BY, so it yields one row even when no voucher matches. The empty
    // object only covers a result without rows, where each lookup falls back to a null cell.
    const Json sums = rows.empty() ? Json::object() : rows[0];
    const auto cell = [&sums](const char *key) { return _cellNumber(sums.value(key, Json())); };
    const double t1 = cell("p1_taxable"), g1 = cell("p1_gst"), t2 = cell("p2_taxable"), g2 = cell("p2_gst");
    const std::string c1 = json::str(col1), c2 = json::str(col2);
    // Invoice value is taxable plus GST, not the amount on the party's line: 1000 and 180 give
    // 1180. A line on a ledger outside both group trees is therefore in none of the three rows.
    return Json::array(
        {compareRow(QStringLiteral("Taxable Value"), c1, c2, t1, t2),
         compareRow(QStringLiteral("GST"), c1, c2, g1, g2),
         compareRow(QStringLiteral("Invoice Value"), c1, c2, _round2(t1 + g1), _round2(t2 + g2))});
}

} // namespace

// Runs one statement for both periods and turns its four sums into three rows. `purchase` is
// handed to _kindPeriod, whose result supplies the main group, the sign, the label and the first
// period.
QCoro::Task<AskZuvoResult> TrendReports::_comparePeriods(AskZuvoDecoded decoded, QString companyGuid,
                                                         QString toYmd, bool purchase, QString fromYmd)
{
    const KindPeriod k = _kindPeriod(decoded, toYmd, purchase, fromYmd);
    // Each bound of the second period falls back on its own to the matching bound of the first,
    // one year back. With no compare dates, 1 April to 30 June 2024 is set against 1 April to 30
    // June 2023.
    const QString from2 = _validYmd(decoded.builtin.compareFromDate).value_or(_shiftYmdYear(k.from, -1));
    const QString to2 = _validYmd(decoded.builtin.compareToDate).value_or(_shiftYmdYear(k.to, -1));
    // These two are the row keys, while label1 and label2 below are the wording for the title and
    // the assumption. Only the keys pass through _safeLabel.
    const QString col1 = _safeLabel(decoded.builtin.compareLabel1, QStringLiteral("This"));
    QString col2 = _safeLabel(decoded.builtin.compareLabel2, QStringLiteral("Prior"));
    // Equal keys would collapse into one cell of the row, so two periods both labelled "Sales"
    // become "Sales" and "Sales (2)".
    if (col2 == col1)
        col2 += QStringLiteral(" (2)");
    const QString label1 = !decoded.builtin.compareLabel1.isEmpty()
                               ? decoded.builtin.compareLabel1
                               : _prettyDate(k.from) + QStringLiteral(" to ") + _prettyDate(k.to);
    const QString label2 = !decoded.builtin.compareLabel2.isEmpty()
                               ? decoded.builtin.compareLabel2
                               : _prettyDate(from2) + QStringLiteral(" to ") + _prettyDate(to2);
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // The WHERE clause admits only ledgers of the two trees, so ELSE 'g' can only mean tax,
        // and a ledger in both counts as taxable. Each sum tests its own dates, so where the
        // periods overlap a line counts in both. COALESCE turns a period without lines into 0. The
        // final arg() acts on the last literal alone and puts k.sign before all four sums; with a
        // minus there, a stored -1000 shows as 1000.
        const QByteArray mainGroup = k.mainGroup.toLatin1();
        // The lines of both periods only: a line dated in neither adds to no sum.
        const QString sql =
            QStringLiteral("WITH RECURSIVE ") +
            groupTree("main_tree", byNameOrReserved(mainGroup.constData())) + QStringLiteral(", ") +
            groupTree("tax_tree", byReserved("Duties & Taxes")) + QStringLiteral(", ") +
            scopeOn("main_tree") +
            QStringLiteral(
                ", lines AS (SELECT v.date AS d, CASE WHEN l.parent_guid IN (SELECT guid FROM "
                "main_tree) THEN 't' ELSE 'g' END AS b, e.amount AS a FROM vouchers v JOIN "
                "voucher_ledger_entries e ON e.company_guid = v.company_guid AND e.voucher_guid = "
                "v.voucher_guid JOIN ledgers l ON l.company_guid = e.company_guid AND l.name = "
                "e.ledger_name WHERE v.company_guid = ?1 AND v.voucher_guid IN (SELECT voucher_guid "
                "FROM scope) AND ") +
            liveVoucherSql() +
            QStringLiteral(
                " AND (v.date BETWEEN ?2 AND ?3 OR v.date BETWEEN ?4 AND ?5) AND (l.parent_guid IN (SELECT "
                "guid FROM main_tree) OR l.parent_guid IN (SELECT guid FROM tax_tree))) "
                "SELECT ROUND(%1COALESCE(SUM(CASE WHEN b = 't' AND d BETWEEN ?2 AND ?3 THEN a END), 0), 2) "
                "AS "
                "p1_taxable, ROUND(%1COALESCE(SUM(CASE WHEN b = 'g' AND d BETWEEN ?2 AND ?3 THEN a END), 0), "
                "2) AS p1_gst, ROUND(%1COALESCE(SUM(CASE WHEN b = 't' AND d BETWEEN ?4 AND ?5 THEN a END), "
                "0), 2) AS p2_taxable, ROUND(%1COALESCE(SUM(CASE WHEN b = 'g' AND d BETWEEN ?4 AND ?5 THEN a "
                "END), 0), 2) AS p2_gst FROM lines")
                .arg(k.sign);
        // ?2 and ?3 bound the first period, ?4 and ?5 the second, both ends included. The numbered
        // placeholders are reused in the filter and in the sums, so five values are enough.
        const Json args = textArgs({companyGuid, k.from, k.to, from2, to2});
        auto db = co_await m_context.books().database();
        const Json rows = co_await m_context.query(db, sql, args);
        r.rows = periodRows(rows, col1, col2);
        r.ui.format = QStringLiteral("compare");
        r.ui.title = spec0(decoded).value_or(k.label + QStringLiteral(": ") + label1 +
                                             QStringLiteral(" vs ") + label2);
        // These names must match the keys that compareRow writes, including a col2 that was given
        // its suffix. "Change %" is left out of the list.
        r.ui.valueColumns = {col1, col2, QStringLiteral("Delta")};
        r.assumptions = decoded.assumptions;
        r.assumptions << k.label + QStringLiteral(" compared: ") + label1 + QStringLiteral(" vs ") + label2 +
                             QStringLiteral(" (group-tied; returns net in). % change vs prior.");
    } catch (...) {
        // The exception is kept and answered after the handler, so a failure in building the SQL,
        // opening the database or querying ends in a failed result instead of leaving the
        // coroutine. A partly filled `r` is then dropped.
        failure = std::current_exception();
    }
    if (failure)
        co_return failedResult(QStringLiteral("Compare periods"), QStringLiteral("table"),
                               QStringLiteral("Compare periods failed: ") + errorOf(failure));
    co_return r;
}

QCoro::Task<AskZuvoResult> TrendReports::_compareParties(AskZuvoDecoded decoded, QString companyGuid,
                                                         QString toYmd, QString fromYmd)
{
    // The fixed `false` keeps this to sales. Only the window of `k` is used here: the sums below
    // are shown as stored, without k.sign.
    const KindPeriod k = _kindPeriod(decoded, toYmd, false, fromYmd);
    const std::pair<QString, QString> pair = _twoEntities(decoded);
    const QString first = pair.first, second = pair.second;
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // Parties are matched by exact ledger name. NULLIF turns an empty name into NULL, which
        // matches nothing, so a missing party does not pull in vouchers whose party is blank. One
        // invoice spans several lines, hence COUNT(DISTINCT vg): a sales line of 1000 and two tax
        // lines of 90 give taxable 1000, GST 180, value 1180 and one invoice. A party without
        // vouchers in the window gets no row.
        const QString sql =
            QStringLiteral("WITH RECURSIVE ") + groupTree("main_tree", byReserved("Sales Accounts")) +
            QStringLiteral(", ") + groupTree("tax_tree", byReserved("Duties & Taxes")) +
            QStringLiteral(", ") + scopeOn("main_tree") +
            QStringLiteral(
                ", lines AS (SELECT v.party_ledger_name AS party, v.voucher_guid AS vg, v.date AS d, CASE "
                "WHEN "
                "l.parent_guid IN (SELECT guid FROM main_tree) THEN e.amount ELSE 0 END AS main, CASE WHEN "
                "l.parent_guid IN (SELECT guid FROM tax_tree) THEN e.amount ELSE 0 END AS tax FROM vouchers "
                "v JOIN voucher_ledger_entries e ON e.company_guid = v.company_guid AND e.voucher_guid = "
                "v.voucher_guid LEFT JOIN ledgers l ON l.company_guid = e.company_guid AND l.name = "
                "e.ledger_name WHERE v.company_guid = ?1 AND v.voucher_guid IN (SELECT voucher_guid FROM "
                "scope) AND ") +
            liveVoucherSql() +
            QStringLiteral(
                " AND v.date BETWEEN ?2 AND ?3 AND v.party_ledger_name IN (NULLIF(?4, ''), NULLIF(?5, ''))) "
                "SELECT party AS \"Party\", ROUND(SUM(main), 2) AS \"Taxable Value\", ROUND(SUM(tax), 2) AS "
                "\"GST\", ROUND(SUM(main) + SUM(tax), 2) AS \"Invoice Value\", COUNT(DISTINCT vg) AS "
                "\"Invoices\", MAX(d) AS \"Last Invoice\" FROM lines GROUP BY party ORDER BY \"Taxable "
                "Value\" DESC");
        const Json args = textArgs({companyGuid, k.from, k.to, first, second});
        auto db = co_await m_context.books().database();
        r.rows = co_await m_context.query(db, sql, args);
        r.ui.format = QStringLiteral("bar");
        r.ui.title = spec0(decoded).value_or(QStringLiteral("Compare parties"));
        r.ui.basis = QStringLiteral("Taxable value · excl. GST");
        r.ui.x = QStringLiteral("Party");
        r.ui.y = {QStringLiteral("Taxable Value")};
        r.ui.valueColumns = {QStringLiteral("Taxable Value"), QStringLiteral("GST"),
                             QStringLiteral("Invoice Value")};
        r.assumptions = decoded.assumptions;
        r.assumptions << QStringLiteral("Two parties compared on group-tied sales (returns net in).");
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return failedResult(QStringLiteral("Compare parties"), QStringLiteral("table"),
                               QStringLiteral("Compare parties failed: ") + errorOf(failure));
    co_return r;
}

// Value comes from the inventory lines of live sales vouchers, not from ledger lines, so no tax
// tree is needed here.
QCoro::Task<AskZuvoResult> TrendReports::_compareItems(AskZuvoDecoded decoded, QString companyGuid,
                                                       QString toYmd, QString fromYmd)
{
    const KindPeriod k = _kindPeriod(decoded, toYmd, false, fromYmd);
    const std::pair<QString, QString> pair = _twoEntities(decoded);
    const QString first = pair.first, second = pair.second;
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // Quantity is text holding a number and a unit. CAST reads the leading number and the part
        // after the first space is the unit, so "12.5 Nos" gives 12.5 and "Nos". `units` ranks
        // each item's units by number of lines and the row shows the most used, though Qty adds up
        // lines of every unit. The average rate is weighted: 10 for 1000 and 30 for 2400 give 3400
        // / 40 = 85, and a net quantity of zero gives null.
        const QString sql =
            QStringLiteral("WITH RECURSIVE ") + groupTree("main_tree", byNameOrReserved("Sales Accounts")) +
            QStringLiteral(", ") + scopeOn("main_tree") +
            QStringLiteral(
                ", counted AS (SELECT v.voucher_guid FROM vouchers v WHERE v.company_guid = ?1 AND "
                "v.voucher_guid IN (SELECT voucher_guid FROM scope) AND ") +
            liveVoucherSql() +
            QStringLiteral(
                " AND v.date BETWEEN ?2 AND ?3), "
                "it AS (SELECT i.stock_item_name AS item, CAST(i.actual_qty AS REAL) AS q, i.amount AS a, "
                "i.voucher_guid AS vg, CASE WHEN instr(TRIM(i.actual_qty), ' ') > 0 THEN "
                "NULLIF(TRIM(substr(TRIM(i.actual_qty), instr(TRIM(i.actual_qty), ' ') + 1)), '') END AS "
                "unit "
                "FROM voucher_inventory_entries i WHERE i.company_guid = ?1 AND i.voucher_guid IN (SELECT "
                "voucher_guid FROM counted) AND i.stock_item_name IN (NULLIF(?4, ''), NULLIF(?5, ''))), "
                "units AS (SELECT item, unit, ROW_NUMBER() OVER (PARTITION BY item ORDER BY COUNT(*) DESC) "
                "AS "
                "rn FROM it WHERE unit IS NOT NULL GROUP BY item, unit) "
                "SELECT it.item AS \"Item\", (SELECT u.unit FROM units u WHERE u.item = it.item AND u.rn = "
                "1) "
                "AS \"Unit\", COUNT(DISTINCT it.vg) AS \"Bills\", ROUND(SUM(it.q), 3) AS \"Qty\", "
                "ROUND(SUM(it.a), 2) AS \"Value\", CASE WHEN SUM(it.q) = 0 THEN NULL ELSE ROUND(SUM(it.a) / "
                "SUM(it.q), 2) END AS \"Avg Rate\" FROM it GROUP BY it.item ORDER BY \"Value\" DESC");
        // The names go in as bound values, never as SQL text. The same name given twice yields a
        // single row, since the result is grouped by item.
        const Json args = textArgs({companyGuid, k.from, k.to, first, second});
        auto db = co_await m_context.books().database();
        r.rows = co_await m_context.query(db, sql, args);
        r.ui.format = QStringLiteral("bar");
        r.ui.title = spec0(decoded).value_or(QStringLiteral("Compare items"));
        r.ui.basis = QStringLiteral("Taxable value · excl. GST");
        r.ui.x = QStringLiteral("Item");
        r.ui.y = {QStringLiteral("Value")};
        r.ui.valueColumns = {QStringLiteral("Value"), QStringLiteral("Avg Rate")};
        r.assumptions = decoded.assumptions;
        r.assumptions << QStringLiteral(
            "Two items compared; qty/avg-rate comparable only within the same unit.");
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return failedResult(QStringLiteral("Compare items"), QStringLiteral("table"),
                               QStringLiteral("Compare items failed: ") + errorOf(failure));
    co_return r;
}

} // namespace zuvo
