#include "reports/ask_zuvo_builtin_reports.h"

#include "reports/report_helpers.h"

namespace zuvo {

namespace {

// Rows 1 to 55 of the dispatch table. Rows whose methods later report families build stay listed,
// unbuilt, so their keys answer the not-available result.
const std::vector<AskZuvoBuiltinReports::Route> kRoutes = {
    {"party_ageing_outstanding", "_partyAgeingOutstanding", "D, G, T, F", true},
    {"customer_wise_sales", "_customerWiseSales", "D, G, T, F", true},
    {"inactive_customers", "_inactiveCustomers", "D, G, T, F", true},
    {"customer_item_profile", "_customerItemProfile", "D, G, T, F", true},
    {"customer_book", "_customerBook", "D, G, T, F", true},
    {"sales_value", "_salesPurchaseValue", "D, G, T, F", true},
    {"purchase_value", "_salesPurchaseValue", "D, G, T, F", true},
    {"item_bills", "_itemBills", "D, G, T, F", true},
    {"items_for_top_customers", "_itemsForTopCustomers", "D, G, T, F", true},
    {"item_wise_sales", "_itemFactAnalysis", "D, G, T, item, false, F", true},
    {"item_wise_purchase", "_itemFactAnalysis", "D, G, T, item, true, F", true},
    {"party_item_sales", "_itemFactAnalysis", "D, G, T, party_item, false, F", true},
    {"party_item_purchase", "_itemFactAnalysis", "D, G, T, party_item, true, F", true},
    {"vendor_wise_purchase", "_vendorWisePurchase", "D, G, T, F", true},
    {"sales_trend", "_periodTrend", "D, G, T, false, F", true},
    {"purchase_trend", "_periodTrend", "D, G, T, true, F", true},
    {"ledger_wise_sales", "_dimensionRanking", "D, G, T, ledger, false, F, pincode", true},
    {"ledger_wise_purchase", "_dimensionRanking", "D, G, T, ledger, true, F, pincode", true},
    {"gstin_wise_sales", "_dimensionRanking", "D, G, T, gstin, false, F, pincode", true},
    {"gstin_wise_purchase", "_dimensionRanking", "D, G, T, gstin, true, F, pincode", true},
    {"area_wise_sales", "_dimensionRanking", "D, G, T, area, false, F, pincode", true},
    {"area_wise_purchase", "_dimensionRanking", "D, G, T, area, true, F, pincode", true},
    {"city_wise_sales", "_dimensionRanking", "D, G, T, area, false, F, city", true},
    {"city_wise_purchase", "_dimensionRanking", "D, G, T, area, true, F, city", true},
    {"state_wise_sales", "_dimensionRanking", "D, G, T, area, false, F, state", true},
    {"state_wise_purchase", "_dimensionRanking", "D, G, T, area, true, F, state", true},
    {"voucher_wise_sales", "_voucherWise", "D, G, T, false, F", true},
    {"voucher_wise_purchase", "_voucherWise", "D, G, T, true, F", true},
    {"item_qty_rate_sales", "_itemQtyRate", "D, G, T, false, F", true},
    {"item_qty_rate_purchase", "_itemQtyRate", "D, G, T, true, F", true},
    {"returns_summary", "_returnsSummary", "D, G, T, F", true},
    {"returns_by_item", "_returnsByItem", "D, G, T, F", true},
    {"returns_by_party", "_returnsByParty", "D, G, T, F", true},
    {"compare_periods_sales", "_comparePeriods", "D, G, T, false, F", true},
    {"compare_periods_purchase", "_comparePeriods", "D, G, T, true, F", true},
    {"compare_parties", "_compareParties", "D, G, T, F", true},
    {"compare_items", "_compareItems", "D, G, T, F", true},
    {"payment_receipt_line_fact", "_paymentReceiptLineFact", "D, G, T, F", true},
    {"pl_movement", "_plMovement", "D, G, T, F", true},
    {"pl_compare_entities", "_plCompareEntities", "D, G, T, F", true},
    {"pl_compare_periods", "_plComparePeriods", "D, G, T, F", true},
    {"balance_sheet", "_balanceSheet", "D, G, T, F", true},
    {"tds_check", "_tdsCheck", "D, G, T, F", true},
    {"ledger_summary", "_ledgerSummary", "D, G, T, F", true},
    {"ledger_movement_pivot", "_ledgerMovementPivot", "D, G, T, F", true},
    {"ledger_movement_by_type", "_ledgerMovementByType", "D, G, T, F", true},
    {"ledger_statement", "_ledgerStatement", "D, G, T, F", true},
    {"billwise_outstanding_detail", "_billwiseOutstandingDetail", "D, G, T", true},
    {"daybook", "_daybook", "D, G, T", true},
    {"audit_log", "_auditLog", "D, G", true},
    {"stock_valuation", "_stockValuation", "D, G, T, F", true},
    {"business_pulse", "_businessPulse", "D, G, T, F", true},
    {"rate_lens", "_rateLens", "D, G, T, F", true},
    {"gst_books", "_gstBooks", "D, G, T, F", true},
    {"cash_flow", "_cashFlow", "D, G, T, F", true},
};

// True exactly for the purchase key of a sales/purchase pair ("purchase_trend", "item_wise_purchase").
bool isPurchaseKey(const char *key)
{
    const QLatin1String k(key);
    return k.endsWith(QLatin1String("_purchase")) || k.startsWith(QLatin1String("purchase_"));
}

} // namespace

AskZuvoBuiltinReports::AskZuvoBuiltinReports(ReportBooks &books)
    : m_context(books), m_salesPurchase(m_context), m_trends(m_context), m_items(m_context),
      m_returns(m_context), m_payments(m_context), m_pulse(m_context), m_ledgerLens(m_context),
      m_ageing(m_context), m_cashFlow(m_context), m_customerBook(m_context), m_profitLoss(m_context),
      m_gstBooks(m_context), m_rateLens(m_context), m_balanceSheet(m_context), m_stockValuation(m_context),
      m_customerProfile(m_context), m_tdsCheck(m_context), m_daybook(m_context), m_auditLog(m_context)
{
}

const std::vector<AskZuvoBuiltinReports::Route> &AskZuvoBuiltinReports::routes()
{
    return kRoutes;
}

const AskZuvoBuiltinReports::Route *AskZuvoBuiltinReports::routeFor(const QString &key)
{
    for (const Route &r : kRoutes)
        if (key == QLatin1String(r.key)) // exact and case-sensitive
            return &r;
    return nullptr;
}

AskZuvoResult AskZuvoBuiltinReports::notAvailable()
{
    return reports::notAvailableResult();
}

QCoro::Task<AskZuvoResult> AskZuvoBuiltinReports::run(AskZuvoDecoded decoded, QString companyGuid,
                                                      QString toYmd, QString fromYmd)
{
    m_context.clearQueries();
    const Route *route = routeFor(decoded.builtin.reportKey);
    if (!route || !route->built)
        co_return notAvailable();
    const QString method = QLatin1String(route->method);
    const bool purchase = isPurchaseKey(route->key);
    const QString key = QLatin1String(route->key);
    if (method == QLatin1String("_partyAgeingOutstanding"))
        co_return co_await m_ageing._partyAgeingOutstanding(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_salesPurchaseValue"))
        co_return co_await m_salesPurchase._salesPurchaseValue(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_periodTrend"))
        co_return co_await m_trends._periodTrend(decoded, companyGuid, toYmd, purchase, fromYmd);
    if (method == QLatin1String("_dimensionRanking")) {
        const QStringList parts = QString::fromLatin1(route->arguments).split(QStringLiteral(", "));
        co_return co_await m_salesPurchase._dimensionRanking(decoded, companyGuid, toYmd, parts.value(3),
                                                             purchase, fromYmd, parts.value(6));
    }
    if (method == QLatin1String("_voucherWise"))
        co_return co_await m_salesPurchase._voucherWise(decoded, companyGuid, toYmd, purchase, fromYmd);
    if (method == QLatin1String("_vendorWisePurchase"))
        co_return co_await m_salesPurchase._vendorWisePurchase(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_itemFactAnalysis")) {
        const QString mode = key.startsWith(QLatin1String("party_item")) ? QStringLiteral("party_item")
                                                                         : QStringLiteral("item");
        co_return co_await m_items._itemFactAnalysis(decoded, companyGuid, toYmd, mode, purchase, fromYmd);
    }
    if (method == QLatin1String("_itemQtyRate"))
        co_return co_await m_items._itemQtyRate(decoded, companyGuid, toYmd, purchase, fromYmd);
    if (method == QLatin1String("_itemsForTopCustomers"))
        co_return co_await m_items._itemsForTopCustomers(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_itemBills"))
        co_return co_await m_items._itemBills(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_returnsSummary"))
        co_return co_await m_returns._returnsSummary(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_returnsByItem"))
        co_return co_await m_returns._returnsByItem(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_returnsByParty"))
        co_return co_await m_returns._returnsByParty(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_comparePeriods"))
        co_return co_await m_trends._comparePeriods(decoded, companyGuid, toYmd, purchase, fromYmd);
    if (method == QLatin1String("_compareParties"))
        co_return co_await m_trends._compareParties(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_compareItems"))
        co_return co_await m_trends._compareItems(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_paymentReceiptLineFact"))
        co_return co_await m_payments._paymentReceiptLineFact(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_businessPulse"))
        co_return co_await m_pulse._businessPulse(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_ledgerSummary"))
        co_return co_await m_ledgerLens._ledgerSummary(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_ledgerMovementPivot"))
        co_return co_await m_ledgerLens._ledgerMovementPivot(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_ledgerMovementByType"))
        co_return co_await m_ledgerLens._ledgerMovementByType(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_ledgerStatement"))
        co_return co_await m_ledgerLens._ledgerStatement(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_billwiseOutstandingDetail"))
        co_return co_await m_ledgerLens._billwiseOutstandingDetail(decoded, companyGuid, toYmd);
    if (method == QLatin1String("_customerBook"))
        co_return co_await m_customerBook._customerBook(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_cashFlow"))
        co_return co_await m_cashFlow._cashFlow(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_gstBooks"))
        co_return co_await m_gstBooks._gstBooks(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_plMovement"))
        co_return co_await m_profitLoss._plMovement(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_plComparePeriods"))
        co_return co_await m_profitLoss._plComparePeriods(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_plCompareEntities"))
        co_return co_await m_profitLoss._plCompareEntities(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_rateLens"))
        co_return co_await m_rateLens._rateLens(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_balanceSheet"))
        co_return co_await m_balanceSheet._balanceSheet(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_stockValuation"))
        co_return co_await m_stockValuation._stockValuation(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_customerWiseSales"))
        co_return co_await m_customerProfile._customerWiseSales(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_inactiveCustomers"))
        co_return co_await m_customerProfile._inactiveCustomers(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_customerItemProfile"))
        co_return co_await m_customerProfile._customerItemProfile(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_tdsCheck"))
        co_return co_await m_tdsCheck._tdsCheck(decoded, companyGuid, toYmd, fromYmd);
    if (method == QLatin1String("_daybook"))
        co_return co_await m_daybook._daybook(decoded, companyGuid, toYmd);
    if (method == QLatin1String("_auditLog"))
        co_return co_await m_auditLog._auditLog(decoded, companyGuid);
    co_return notAvailable();
}

} // namespace zuvo
