// Sales and purchase value breakdown.
#include "reports/sales_purchase/sales_purchase_reports.h"

#include "reports/report_helpers.h"

namespace zuvo {

using namespace reports;

// Sums the signed ledger lines of the counted vouchers into one row per component. The arguments
// come by value, so the coroutine's own copies live on while it is suspended in a query.
QCoro::Task<AskZuvoResult> SalesPurchaseReports::_salesPurchaseValue(AskZuvoDecoded decoded,
                                                                     QString companyGuid, QString toYmd,
                                                                     QString fromYmd)
{
    const bool purchase = decoded.builtin.reportKey == QLatin1String("purchase_value");
    // Set before the try because the error text after it needs k; an exception thrown here goes to
    // the awaiting caller instead of becoming a failed result.
    const KindPeriod k = _kindPeriod(decoded, toYmd, purchase, fromYmd);
    const QString party = _resolvedLedgerNameForBuiltin(decoded);
    const QString forText = forFragment(party);
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // The order of the CASE arms decides the component: party lines go first so that they can
        // be dropped below, and TCS is tested before GST because both are tax ledgers. "T.C.S.
        // Payable" becomes "TCSPAYABLE" and matches; a line with a blank name and no earlier match
        // lands in Other. arg() works on this literal alone, not on the kindCtes text, and leaves
        // the % signs around TCS as they are.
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
        auto db = co_await m_context.books().database();
        const Json rows = co_await m_context.query(db, sql, kindArgs(companyGuid, k, party));
        r.assumptions = decoded.assumptions;
        // A period without non-party lines still gets a title and a note, but no columns; the
        // title from the request isn't used here.
        if (rows.empty()) {
            r.ui.title = k.label + QStringLiteral(" value breakdown");
            r.assumptions << QStringLiteral("No ") + k.label + forText + QStringLiteral(" in this period.");
            co_return r;
        }
        r.rows = rows;
        r.ui.title = decoded.builtin.title.isEmpty() ? k.label + QStringLiteral(" value breakdown")
                                                     : decoded.builtin.title;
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
        r.assumptions << QStringLiteral(
            "Invoice Value = Taxable + GST + the other charge rows shown (the app sums "
            "them).");
    } catch (...) {
        failure = std::current_exception();
    }
    // Returns a new result, so rows or notes already put in r are dropped.
    if (failure)
        co_return failedResult(k.label + QStringLiteral(" value"), QStringLiteral("table"),
                               QStringLiteral("Could not compute ") + k.label + QStringLiteral(" value: ") +
                                   errorOf(failure));
    co_return r;
}

} // namespace zuvo
