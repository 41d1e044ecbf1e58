// The monthly trend of sales or purchases.
#include "reports/trends/trend_reports.h"

#include "reports/report_helpers.h"

namespace zuvo {

using namespace reports;

// Builds the monthly series as one SQL aggregate over the counted vouchers and wraps it as a line
// chart. Errors thrown inside the try block come back as a failedResult, while one thrown by the
// two lookups above it goes to the awaiting caller.
QCoro::Task<AskZuvoResult> TrendReports::_periodTrend(AskZuvoDecoded decoded, QString companyGuid,
                                                      QString toYmd, bool purchase, QString fromYmd)
{
    // Stays outside the try block because the failure result below still needs k.label.
    const KindPeriod k = _kindPeriod(decoded, toYmd, purchase, fromYmd);
    const QString party = _resolvedLedgerNameForBuiltin(decoded);
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // The join yields one row per ledger entry, so bills are counted by distinct voucher_guid.
        // A voucher dated 20240415 with a main entry of 1000 and a tax entry of 180 adds 1000, 180
        // and one bill to month 202404, before the sign. A ledger in both sets counts as taxable
        // value. The arg() call binds to the literal alone, so it leaves the text from kindCtes
        // untouched, and it replaces both %1 markers.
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
        auto db = co_await m_context.books().database();
        // kindCtes and kindArgs must agree on whether a party is given, since one writes the
        // placeholders and the other fills them.
        r.rows = co_await m_context.query(db, sql, kindArgs(companyGuid, k, party));
        r.ui.format = QStringLiteral("line");
        r.ui.title =
            decoded.builtin.title.isEmpty() ? k.label + QStringLiteral(" trend") : decoded.builtin.title;
        r.ui.basis = QStringLiteral("Taxable value · excl. GST");
        r.ui.x = QStringLiteral("Month");
        r.ui.y = {QStringLiteral("Taxable Value")};
        r.ui.valueColumns = {QStringLiteral("Taxable Value"), QStringLiteral("GST")};
        r.assumptions = decoded.assumptions;
        // Appended after the assignment above, which would otherwise wipe this note.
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
