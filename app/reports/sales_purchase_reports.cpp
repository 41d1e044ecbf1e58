// Sales and purchase value breakdown and monthly trend.
#include "reports/ask_zuvo_builtin_reports.h"

namespace zuvo {

namespace {

// Gives a piece to append to a sentence, with its own leading space: party ABC yields ' for
// "ABC"'. An empty party yields nothing, so callers add it without a check.
QString forFragment(const QString &party)
{
    return party.isEmpty() ? QString() : QStringLiteral(" for \"") + party + QLatin1Char('"');
}

// Lists the bound values in position order from ?1: company, main group, period start, period end.
// The SQL text relies on these positions, so a change to the order here must be matched there.
Json kindArgs(const QString &g, const AskZuvoBuiltinReports::KindPeriod &k, const QString &party)
{
    Json args =
        Json::array({g.toStdString(), k.mainGroup.toStdString(), k.from.toStdString(), k.to.toStdString()});
    // The fifth value depends on the same test, !party.isEmpty(), that the callers pass to
    // kindCtes, so statement and values agree on whether a party is bound.
    if (!party.isEmpty())
        args.push_back(party.toStdString());
    return args;
}

} // namespace

QCoro::Task<AskZuvoResult> AskZuvoBuiltinReports::_salesPurchaseValue(AskZuvoDecoded d, QString g, QString t,
                                                                      QString f)
{
    // A key other than purchase_value selects the non-purchase kind. The flag reaches the query
    // through k, which supplies the main group, the sign and the label.
    const bool purchase = d.builtin.reportKey == QLatin1String("purchase_value");
    const KindPeriod k = _kindPeriod(d, t, purchase, f);
    const QString party = _resolvedLedgerNameForBuiltin(d);
    const QString forText = forFragment(party);
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // The lines step names a component for each entry, and the outer SELECT drops the party
        // lines and totals the rest. With party entries left in, the invoice total would stand
        // beside the parts it is made of. Taxable Value, GST and TCS keep fixed places; other
        // ledgers follow by size regardless of sign, so -900 comes before 500.
        const QString sql =
            kindCtes(!party.isEmpty()) +
            QStringLiteral(
                ", lines AS (SELECT CASE WHEN e.is_party_ledger = 1 THEN '__INVOICE__' "
                "WHEN e.ledger_name IN (SELECT name FROM main_ledgers) THEN 'Taxable Value' "
                "WHEN e.ledger_name IN (SELECT name FROM tax_ledgers) AND "
                "UPPER(REPLACE(REPLACE(e.ledger_name, '.', ''), ' ', '')) LIKE '%TCS%' THEN 'TCS' "
                "WHEN e.ledger_name IN (SELECT name FROM tax_ledgers) THEN 'GST' "
                "ELSE COALESCE(NULLIF(e.ledger_name, ''), 'Other') END AS component, e.amount AS amount "
                "FROM voucher_ledger_entries e WHERE e.company_guid = ?1 AND e.voucher_guid IN "
                "(SELECT voucher_guid FROM counted)) "
                "SELECT component AS \"Component\", ROUND(%1SUM(amount), 2) AS \"Amount\" FROM lines "
                "WHERE component <> '__INVOICE__' GROUP BY component ORDER BY CASE component "
                "WHEN 'Taxable Value' THEN 0 WHEN 'GST' THEN 1 WHEN 'TCS' THEN 2 ELSE 3 END, "
                "ABS(SUM(amount)) DESC")
                .arg(k.sign);
        auto db = co_await m_db.database();
        const Json rows = co_await _q(db, sql, kindArgs(g, k, party));
        r.assumptions = d.assumptions;
        // Returning here keeps the formula notes below off an empty result; the request's own
        // assumptions still come first.
        if (rows.empty()) {
            r.ui.title = k.label + QStringLiteral(" value breakdown");
            r.assumptions << QStringLiteral("No ") + k.label + forText + QStringLiteral(" in this period.");
            co_return r;
        }
        r.rows = rows;
        r.ui.title =
            d.builtin.title.isEmpty() ? k.label + QStringLiteral(" value breakdown") : d.builtin.title;
        r.ui.x = QStringLiteral("Component");
        r.ui.valueColumns = {QStringLiteral("Amount")};
        r.assumptions << k.label + QStringLiteral(" value") + forText +
                             QStringLiteral(" = net movement of the \"") + k.mainGroup +
                             QStringLiteral(
                                 "\" group across all voucher types (returns / JV net in); ties to the "
                                 "P&L ") +
                             k.label + QStringLiteral(" line.");
        if (!party.isEmpty())
            r.assumptions << QStringLiteral("Restricted to vouchers where \"") + party +
                                 QStringLiteral("\" is the party (header or party line).");
        // The query removed the party lines, so no row holds the invoice total; this note tells
        // the reader how to get it from the rows.
        r.assumptions << QStringLiteral(
            "Invoice Value = Taxable + GST + the other charge rows shown (the app sums "
            "them).");
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return failedResult(k.label + QStringLiteral(" value"), QStringLiteral("table"),
                               QStringLiteral("Could not compute ") + k.label + QStringLiteral(" value: ") +
                                   errorOf(failure));
    co_return r;
}

// Splits the counted vouchers' lines by month into main-ledger and tax-ledger sums. Unlike
// _salesPurchaseValue it has no branch for an empty period: a query without matches returns a line
// result with title, columns and notes but no rows.
QCoro::Task<AskZuvoResult> AskZuvoBuiltinReports::_periodTrend(AskZuvoDecoded d, QString g, QString t,
                                                               bool purchase, QString f)
{
    const KindPeriod k = _kindPeriod(d, t, purchase, f);
    const QString party = _resolvedLedgerNameForBuiltin(d);
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // The WHERE lets through main and tax ledger lines alone, so ELSE e.amount in the second
        // sum adds up the tax ledgers, TCS ones included. The join repeats a voucher for each
        // matching line, hence COUNT(DISTINCT): a bill with one main and two tax lines counts
        // once. For a YYYYMMDD date substr turns 20250415 into 202504, and sorting that text sorts
        // by time. arg() fills both %1 marks with the same sign.
        const QString sql =
            kindCtes(!party.isEmpty()) +
            QStringLiteral(
                "SELECT substr(v.date, 1, 6) AS \"Month\", "
                "ROUND(%1SUM(CASE WHEN e.ledger_name IN (SELECT name FROM main_ledgers) THEN e.amount ELSE 0 "
                "END), 2) "
                "AS \"Taxable Value\", "
                "ROUND(%1SUM(CASE WHEN e.ledger_name IN (SELECT name FROM main_ledgers) THEN 0 ELSE e.amount "
                "END), 2) "
                "AS \"GST\", COUNT(DISTINCT v.voucher_guid) AS \"Bills\" "
                "FROM vouchers v JOIN voucher_ledger_entries e ON e.company_guid = v.company_guid AND "
                "e.voucher_guid = v.voucher_guid WHERE v.company_guid = ?1 AND v.voucher_guid IN "
                "(SELECT voucher_guid FROM counted) AND (e.ledger_name IN (SELECT name FROM main_ledgers) OR "
                "e.ledger_name IN (SELECT name FROM tax_ledgers)) GROUP BY 1 ORDER BY 1")
                .arg(k.sign);
        auto db = co_await m_db.database();
        r.rows = co_await _q(db, sql, kindArgs(g, k, party));
        r.ui.format = QStringLiteral("line");
        r.ui.title = d.builtin.title.isEmpty() ? k.label + QStringLiteral(" trend") : d.builtin.title;
        r.ui.basis = QStringLiteral("Taxable value · excl. GST");
        r.ui.x = QStringLiteral("Month");
        // Taxable Value alone is plotted, in keeping with the basis text above; GST is just a
        // value column.
        r.ui.y = {QStringLiteral("Taxable Value")};
        r.ui.valueColumns = {QStringLiteral("Taxable Value"), QStringLiteral("GST")};
        r.assumptions = d.assumptions;
        r.assumptions << k.label + forFragment(party) +
                             QStringLiteral(
                                 " by month (group-tied, all voucher types net in); ties to the P&L. "
                                 "Months with no activity are absent rows.");
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return failedResult(k.label + QStringLiteral(" trend"), QStringLiteral("line"),
                               QStringLiteral("Could not compute ") + k.label + QStringLiteral(" trend: ") +
                                   errorOf(failure));
    co_return r;
}

} // namespace zuvo
