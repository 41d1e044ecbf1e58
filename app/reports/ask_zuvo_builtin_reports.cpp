/*
 * Turns a question's report key into a call on the report family that answers it. run() clears the
 * shared context's queries, finds the key's row in a static table and awaits the function stored
 * there. That function picks the family object and passes the question, company and dates in the
 * order its method takes them. A key without a usable row gets the common "not available" result
 * instead. The families are built once with this object and share its one context.
 */
#include "reports/ask_zuvo_builtin_reports.h"

#include "reports/report_helpers.h"

namespace zuvo {

namespace {

using E = AskZuvoBuiltinReports;

// The three shapes of call most keys take: the question, the company and the window; the same with
// the side of a sales/purchase pair; the question, the company and the day.
template <auto Family, auto Method> QCoro::Task<AskZuvoResult> windowed(E &e, const E::Call &c)
{
    // Family is a pointer to the member object and Method a pointer to its member function, so
    // each pair instantiates its own plain function that a table row can hold. The end date goes
    // before the start date; both are strings, so the compiler would not notice a swap.
    return ((e.*Family).*Method)(c.decoded, c.companyGuid, c.toYmd, c.fromYmd);
}

// The side is a template argument because a table row stores only a function, with no room for a
// value of its own. One method thus serves two keys: sales_trend is instantiated with false,
// purchase_trend with true.
template <auto Family, auto Method, bool Purchase> QCoro::Task<AskZuvoResult> sided(E &e, const E::Call &c)
{
    // Purchase goes between the two dates, not at the end as in the order of Call.
    return ((e.*Family).*Method)(c.decoded, c.companyGuid, c.toYmd, Purchase, c.fromYmd);
}

// For the reports that take a single day: fromYmd is dropped here, so a start date given to run()
// does not reach daybook or billwise_outstanding_detail as an argument.
template <auto Family, auto Method> QCoro::Task<AskZuvoResult> dated(E &e, const E::Call &c)
{
    return ((e.*Family).*Method)(c.decoded, c.companyGuid, c.toYmd);
}

} // namespace

// Every family is handed the same m_context, so what run() clears there is cleared for all of
// them. PartyAgeingReport keeps it by reference, so a family must not outlive this object, and a
// member-wise copy would still refer to the context of the source. Members are initialised in the
// order the class declares them, whatever the order here.
AskZuvoBuiltinReports::AskZuvoBuiltinReports(ReportBooks &books)
    : m_context(books), m_salesPurchase(m_context), m_trends(m_context), m_items(m_context),
      m_returns(m_context), m_payments(m_context), m_pulse(m_context), m_ledgerLens(m_context),
      m_ageing(m_context), m_cashFlow(m_context), m_customerBook(m_context), m_profitLoss(m_context),
      m_gstBooks(m_context), m_rateLens(m_context), m_balanceSheet(m_context), m_stockValuation(m_context),
      m_customerProfile(m_context), m_tdsCheck(m_context), m_daybook(m_context), m_auditLog(m_context)
{
}

// The table is built on the first call and then shared by all instances, so a row holds no state
// of a run: the instance comes in as the argument e. The third text of a row spells out the
// arguments, D for decoded, G for companyGuid, T for toYmd and F for fromYmd. It is apart from the
// call itself, so the two must be changed together. sales_value and purchase_value make the same
// call with no side passed; only the decoded question tells them apart.
const std::vector<AskZuvoBuiltinReports::Route> &AskZuvoBuiltinReports::routes()
{
    // Rows 1 to 55 of the dispatch table: each key with the family method it calls and what it passes.
    static const std::vector<Route> table = {
        {"party_ageing_outstanding", "_partyAgeingOutstanding", "D, G, T, F", true,
         &windowed<&E::m_ageing, &PartyAgeingReport::_partyAgeingOutstanding>},
        {"customer_wise_sales", "_customerWiseSales", "D, G, T, F", true,
         &windowed<&E::m_customerProfile, &CustomerProfileReport::_customerWiseSales>},
        {"inactive_customers", "_inactiveCustomers", "D, G, T, F", true,
         &windowed<&E::m_customerProfile, &CustomerProfileReport::_inactiveCustomers>},
        {"customer_item_profile", "_customerItemProfile", "D, G, T, F", true,
         &windowed<&E::m_customerProfile, &CustomerProfileReport::_customerItemProfile>},
        {"customer_book", "_customerBook", "D, G, T, F", true,
         &windowed<&E::m_customerBook, &CustomerBookReport::_customerBook>},
        {"sales_value", "_salesPurchaseValue", "D, G, T, F", true,
         &windowed<&E::m_salesPurchase, &SalesPurchaseReports::_salesPurchaseValue>},
        {"purchase_value", "_salesPurchaseValue", "D, G, T, F", true,
         &windowed<&E::m_salesPurchase, &SalesPurchaseReports::_salesPurchaseValue>},
        {"item_bills", "_itemBills", "D, G, T, F", true, &windowed<&E::m_items, &ItemReports::_itemBills>},
        {"items_for_top_customers", "_itemsForTopCustomers", "D, G, T, F", true,
         &windowed<&E::m_items, &ItemReports::_itemsForTopCustomers>},
        {"item_wise_sales", "_itemFactAnalysis", "D, G, T, item, false, F", true,
         [](E &e, const Call &c) {
             // A lambda, because _itemFactAnalysis takes a grouping between the end date and the
             // side, which none of the three templates passes. It captures nothing and works only
             // on the instance and call it is given.
             return e.m_items._itemFactAnalysis(c.decoded, c.companyGuid, c.toYmd, QStringLiteral("item"),
                                                false, c.fromYmd);
         }},
        {"item_wise_purchase", "_itemFactAnalysis", "D, G, T, item, true, F", true,
         [](E &e, const Call &c) {
             // Differs from item_wise_sales in the flag alone, true for purchase. A wrong flag
             // would still compile and answer for the other side.
             return e.m_items._itemFactAnalysis(c.decoded, c.companyGuid, c.toYmd, QStringLiteral("item"),
                                                true, c.fromYmd);
         }},
        {"party_item_sales", "_itemFactAnalysis", "D, G, T, party_item, false, F", true,
         [](E &e, const Call &c) {
             // The same method as the item rows; "party_item" in place of "item" is what makes
             // this another report.
             return e.m_items._itemFactAnalysis(c.decoded, c.companyGuid, c.toYmd,
                                                QStringLiteral("party_item"), false, c.fromYmd);
         }},
        {"party_item_purchase", "_itemFactAnalysis", "D, G, T, party_item, true, F", true,
         [](E &e, const Call &c) {
             return e.m_items._itemFactAnalysis(c.decoded, c.companyGuid, c.toYmd,
                                                QStringLiteral("party_item"), true, c.fromYmd);
         }},
        {"vendor_wise_purchase", "_vendorWisePurchase", "D, G, T, F", true,
         &windowed<&E::m_salesPurchase, &SalesPurchaseReports::_vendorWisePurchase>},
        {"sales_trend", "_periodTrend", "D, G, T, false, F", true,
         &sided<&E::m_trends, &TrendReports::_periodTrend, false>},
        {"purchase_trend", "_periodTrend", "D, G, T, true, F", true,
         &sided<&E::m_trends, &TrendReports::_periodTrend, true>},
        {"ledger_wise_sales", "_dimensionRanking", "D, G, T, ledger, false, F, pincode", true,
         [](E &e, const Call &c) {
             // _dimensionRanking takes two texts beyond the usual arguments: the dimension after
             // the end date, and an area level last, after the start date. The ledger and gstin
             // rows pass "pincode" there too, though their dimension is not an area.
             return e.m_salesPurchase._dimensionRanking(c.decoded, c.companyGuid, c.toYmd,
                                                        QStringLiteral("ledger"), false, c.fromYmd,
                                                        QStringLiteral("pincode"));
         }},
        {"ledger_wise_purchase", "_dimensionRanking", "D, G, T, ledger, true, F, pincode", true,
         [](E &e, const Call &c) {
             return e.m_salesPurchase._dimensionRanking(c.decoded, c.companyGuid, c.toYmd,
                                                        QStringLiteral("ledger"), true, c.fromYmd,
                                                        QStringLiteral("pincode"));
         }},
        {"gstin_wise_sales", "_dimensionRanking", "D, G, T, gstin, false, F, pincode", true,
         [](E &e, const Call &c) {
             return e.m_salesPurchase._dimensionRanking(c.decoded, c.companyGuid, c.toYmd,
                                                        QStringLiteral("gstin"), false, c.fromYmd,
                                                        QStringLiteral("pincode"));
         }},
        {"gstin_wise_purchase", "_dimensionRanking", "D, G, T, gstin, true, F, pincode", true,
         [](E &e, const Call &c) {
             return e.m_salesPurchase._dimensionRanking(c.decoded, c.companyGuid, c.toYmd,
                                                        QStringLiteral("gstin"), true, c.fromYmd,
                                                        QStringLiteral("pincode"));
         }},
        {"area_wise_sales", "_dimensionRanking", "D, G, T, area, false, F, pincode", true,
         [](E &e, const Call &c) {
             // For the "area" dimension the last argument sets the key apart: "pincode" here,
             // "city" and "state" in the rows further down. A new area level needs only another
             // pair of rows if the method knows its name.
             return e.m_salesPurchase._dimensionRanking(c.decoded, c.companyGuid, c.toYmd,
                                                        QStringLiteral("area"), false, c.fromYmd,
                                                        QStringLiteral("pincode"));
         }},
        {"area_wise_purchase", "_dimensionRanking", "D, G, T, area, true, F, pincode", true,
         [](E &e, const Call &c) {
             return e.m_salesPurchase._dimensionRanking(c.decoded, c.companyGuid, c.toYmd,
                                                        QStringLiteral("area"), true, c.fromYmd,
                                                        QStringLiteral("pincode"));
         }},
        {"city_wise_sales", "_dimensionRanking", "D, G, T, area, false, F, city", true,
         [](E &e, const Call &c) {
             // There is no "city" dimension in the table: the key maps to "area" with "city" as
             // the last argument.
             return e.m_salesPurchase._dimensionRanking(c.decoded, c.companyGuid, c.toYmd,
                                                        QStringLiteral("area"), false, c.fromYmd,
                                                        QStringLiteral("city"));
         }},
        {"city_wise_purchase", "_dimensionRanking", "D, G, T, area, true, F, city", true,
         [](E &e, const Call &c) {
             // As an example of the whole path, city_wise_purchase reaches this call with "area",
             // true and "city", while city_wise_sales differs only in false.
             return e.m_salesPurchase._dimensionRanking(c.decoded, c.companyGuid, c.toYmd,
                                                        QStringLiteral("area"), true, c.fromYmd,
                                                        QStringLiteral("city"));
         }},
        {"state_wise_sales", "_dimensionRanking", "D, G, T, area, false, F, state", true,
         [](E &e, const Call &c) {
             // As with the city rows, the dimension stays "area" and only the last argument names
             // the state.
             return e.m_salesPurchase._dimensionRanking(c.decoded, c.companyGuid, c.toYmd,
                                                        QStringLiteral("area"), false, c.fromYmd,
                                                        QStringLiteral("state"));
         }},
        {"state_wise_purchase", "_dimensionRanking", "D, G, T, area, true, F, state", true,
         [](E &e, const Call &c) {
             return e.m_salesPurchase._dimensionRanking(c.decoded, c.companyGuid, c.toYmd,
                                                        QStringLiteral("area"), true, c.fromYmd,
                                                        QStringLiteral("state"));
         }},
        {"voucher_wise_sales", "_voucherWise", "D, G, T, false, F", true,
         &sided<&E::m_salesPurchase, &SalesPurchaseReports::_voucherWise, false>},
        {"voucher_wise_purchase", "_voucherWise", "D, G, T, true, F", true,
         &sided<&E::m_salesPurchase, &SalesPurchaseReports::_voucherWise, true>},
        {"item_qty_rate_sales", "_itemQtyRate", "D, G, T, false, F", true,
         &sided<&E::m_items, &ItemReports::_itemQtyRate, false>},
        {"item_qty_rate_purchase", "_itemQtyRate", "D, G, T, true, F", true,
         &sided<&E::m_items, &ItemReports::_itemQtyRate, true>},
        {"returns_summary", "_returnsSummary", "D, G, T, F", true,
         &windowed<&E::m_returns, &ReturnsReports::_returnsSummary>},
        {"returns_by_item", "_returnsByItem", "D, G, T, F", true,
         &windowed<&E::m_returns, &ReturnsReports::_returnsByItem>},
        {"returns_by_party", "_returnsByParty", "D, G, T, F", true,
         &windowed<&E::m_returns, &ReturnsReports::_returnsByParty>},
        {"compare_periods_sales", "_comparePeriods", "D, G, T, false, F", true,
         &sided<&E::m_trends, &TrendReports::_comparePeriods, false>},
        {"compare_periods_purchase", "_comparePeriods", "D, G, T, true, F", true,
         &sided<&E::m_trends, &TrendReports::_comparePeriods, true>},
        {"compare_parties", "_compareParties", "D, G, T, F", true,
         &windowed<&E::m_trends, &TrendReports::_compareParties>},
        {"compare_items", "_compareItems", "D, G, T, F", true,
         &windowed<&E::m_trends, &TrendReports::_compareItems>},
        {"payment_receipt_line_fact", "_paymentReceiptLineFact", "D, G, T, F", true,
         &windowed<&E::m_payments, &PaymentReceiptReport::_paymentReceiptLineFact>},
        {"pl_movement", "_plMovement", "D, G, T, F", true,
         &windowed<&E::m_profitLoss, &ProfitLossReport::_plMovement>},
        {"pl_compare_entities", "_plCompareEntities", "D, G, T, F", true,
         &windowed<&E::m_profitLoss, &ProfitLossReport::_plCompareEntities>},
        {"pl_compare_periods", "_plComparePeriods", "D, G, T, F", true,
         &windowed<&E::m_profitLoss, &ProfitLossReport::_plComparePeriods>},
        {"balance_sheet", "_balanceSheet", "D, G, T, F", true,
         &windowed<&E::m_balanceSheet, &BalanceSheetReport::_balanceSheet>},
        {"tds_check", "_tdsCheck", "D, G, T, F", true, &windowed<&E::m_tdsCheck, &TdsCheckReport::_tdsCheck>},
        {"ledger_summary", "_ledgerSummary", "D, G, T, F", true,
         &windowed<&E::m_ledgerLens, &LedgerLensReports::_ledgerSummary>},
        {"ledger_movement_pivot", "_ledgerMovementPivot", "D, G, T, F", true,
         &windowed<&E::m_ledgerLens, &LedgerLensReports::_ledgerMovementPivot>},
        {"ledger_movement_by_type", "_ledgerMovementByType", "D, G, T, F", true,
         &windowed<&E::m_ledgerLens, &LedgerLensReports::_ledgerMovementByType>},
        {"ledger_statement", "_ledgerStatement", "D, G, T, F", true,
         &windowed<&E::m_ledgerLens, &LedgerLensReports::_ledgerStatement>},
        {"billwise_outstanding_detail", "_billwiseOutstandingDetail", "D, G, T", true,
         &dated<&E::m_ledgerLens, &LedgerLensReports::_billwiseOutstandingDetail>},
        {"daybook", "_daybook", "D, G, T", true, &dated<&E::m_daybook, &DaybookReport::_daybook>},
        {"audit_log", "_auditLog", "D, G", true,
         [](E &e, const Call &c) { return e.m_auditLog._auditLog(c.decoded, c.companyGuid); }},
        {"stock_valuation", "_stockValuation", "D, G, T, F", true,
         &windowed<&E::m_stockValuation, &StockValuationReport::_stockValuation>},
        {"business_pulse", "_businessPulse", "D, G, T, F", true,
         &windowed<&E::m_pulse, &BusinessPulseReport::_businessPulse>},
        {"rate_lens", "_rateLens", "D, G, T, F", true, &windowed<&E::m_rateLens, &RateLensReport::_rateLens>},
        {"gst_books", "_gstBooks", "D, G, T, F", true, &windowed<&E::m_gstBooks, &GstBooksReport::_gstBooks>},
        {"cash_flow", "_cashFlow", "D, G, T, F", true, &windowed<&E::m_cashFlow, &CashFlowReport::_cashFlow>},
    };
    // The table is static, so the Route pointers that routeFor() takes from it stay valid after it
    // returns.
    return table;
}

// Gives the row of a key, or null when there is none, which the caller must check. The search runs
// from the top and stops at the first match, so a second row with the same key would never be
// reached. With 55 rows a plain scan is enough.
const AskZuvoBuiltinReports::Route *AskZuvoBuiltinReports::routeFor(const QString &key)
{
    for (const Route &r : routes())
        if (key == QLatin1String(r.key)) // exact and case-sensitive
            return &r;
    // Reached for an empty key and for one in another case as well: "Daybook" does not find
    // "daybook".
    return nullptr;
}

// The one answer for every key that cannot be run, so callers get a normal result and not an error
// to catch.
AskZuvoResult AskZuvoBuiltinReports::notAvailable()
{
    return reports::notAvailableResult();
}

// Takes its arguments by value because it is a coroutine: the copies live in its frame, where
// references to a caller's temporaries could dangle once it is suspended.
QCoro::Task<AskZuvoResult> AskZuvoBuiltinReports::run(AskZuvoDecoded decoded, QString companyGuid,
                                                      QString toYmd, QString fromYmd)
{
    // Comes before the lookup, so that a key without a row does not leave the queries of the
    // previous run in the context.
    m_context.clearQueries();
    // The key must be read before decoded is moved into the call below.
    const Route *route = routeFor(decoded.builtin.reportKey);
    // Three cases end here: no row, a row marked as not built, and a row without a function. The
    // order matters, as the later tests read through the pointer. All rows are marked built at
    // present, so in practice an unknown key is what leads here.
    if (!route || !route->built || !route->call)
        co_return notAvailable();
    // Kept as a local of this coroutine, so it lives until the awaited report is done; the row
    // functions take it by reference. The braces fill the members in their declared order, and as
    // three of them are strings, a swap would go unnoticed.
    const Call call{std::move(decoded), std::move(companyGuid), std::move(toYmd), std::move(fromYmd)};
    // The row function is not a coroutine itself: it calls the family's method and hands back that
    // method's task, which is awaited here.
    co_return co_await route->call(*this, call);
}

} // namespace zuvo
