// The report engine over the hand-worked company: dispatch, helpers and the figures worked by hand.
#include "books_fixture.h"
#include "reports/report_helpers.h"
#include "utils/date_utils.h"

#include <QFile>

namespace zuvo::test {

using Engine = AskZuvoBuiltinReports;
// Both an unknown key and a known key whose route is not built answer with this exact text. The
// tests compare it for equality, so changing one character in the engine's message fails both.
const QString kNotAvailable = QStringLiteral("This report is not available on this device.");

// A plain TEST without the hand-worked books fixture: an unmatched key must be refused before any
// books are needed.
TEST(ReportEngineRun, KeysThatMatchNothingAnswerNotAvailableAndCaptureNothing)
{
    // Keys match exactly: a capital letter, a leading space or a null string is each enough to
    // miss "sales_value".
    for (const QString &key : {QStringLiteral("Sales_Value"), QStringLiteral(" sales_value"), QString()}) {
        // One query is put into the capture list first, so the empty list checked below shows that
        // the run itself cleared it. Without this line the check would also pass if old captures
        // were left in place.
        fixtureEngine().captureQuery(QStringLiteral("SELECT 1"), Json::array());
        const AskZuvoResult r = runReport(question(key));
        EXPECT_EQ(r.error.value_or(QString()), kNotAvailable) << key.toStdString();
        EXPECT_TRUE(r.rows.empty());
        // Even a refusal carries a display format, so a caller can read ui.format without looking
        // at the error first.
        EXPECT_EQ(r.ui.format, QStringLiteral("table"));
        EXPECT_TRUE(fixtureEngine().lastQueries().empty());
    }
}

// One expected row of the dispatch table. The arguments are compared as text, so "D, G, T, F" must
// match the route's string down to its spaces. The key also becomes the name of the generated
// test, which must be unique within the suite.
struct RouteCase
{
    const char *key, *method, *arguments;
};

// Joins the hand-worked books with the parameter interface. WithParamInterface is not a test class
// by itself, so the books fixture has to supply the ::testing::Test base.
class ReportEngineDispatch : public HandWorkedBooksTest, public ::testing::WithParamInterface<RouteCase>
{
};

// Checks a route twice: first the static entry that routeFor finds, then a real run, to see that
// the entry's built flag agrees with what the engine does.
TEST_P(ReportEngineDispatch, EachKeyReachesItsMethodOrAnswersNotAvailable)
{
    const RouteCase c = GetParam();
    const Engine::Route *route = Engine::routeFor(QLatin1String(c.key));
    // Fatal, because the pointer is dereferenced on the next lines.
    ASSERT_NE(route, nullptr);
    EXPECT_STREQ(route->method, c.method);
    EXPECT_STREQ(route->arguments, c.arguments);
    // The entity comparison answers before any query without its two ledgers, and so does the item
    // profile without its party.
    Json binds = QLatin1String(c.key) == QLatin1String("pl_compare_entities")
                     ? Json{{"_pl_entity_a", "salary"}, {"_pl_entity_b", "rent"}}
                     : Json::object();
    // The name only has to be present. The checks below ask whether a query ran, not whether it
    // found rows.
    if (QLatin1String(c.key) == QLatin1String("customer_item_profile"))
        binds["ledger_1"] = "Acme Traders";
    const AskZuvoResult r = runReport(question(QLatin1String(c.key), binds));
    // For a built route only the not-available text is ruled out; another error would still pass
    // here, since the figures are tested further down. The captured query is what proves that the
    // method was reached.
    if (route->built) {
        EXPECT_NE(r.error.value_or(QString()), kNotAvailable);
        EXPECT_FALSE(fixtureEngine().lastQueries().empty());
    } else {
        EXPECT_EQ(r.error.value_or(QString()), kNotAvailable);
        // A route that is not built must stop before it touches the books, so no query may be left
        // in the capture list.
        EXPECT_TRUE(fixtureEngine().lastQueries().empty());
    }
}

// Written from the dispatch table itself, not from the engine's list.
INSTANTIATE_TEST_SUITE_P(
    AllKeys, ReportEngineDispatch,
    ::testing::Values(
        RouteCase{"party_ageing_outstanding", "_partyAgeingOutstanding", "D, G, T, F"},
        RouteCase{"customer_wise_sales", "_customerWiseSales", "D, G, T, F"},
        RouteCase{"inactive_customers", "_inactiveCustomers", "D, G, T, F"},
        RouteCase{"customer_item_profile", "_customerItemProfile", "D, G, T, F"},
        RouteCase{"customer_book", "_customerBook", "D, G, T, F"},
        RouteCase{"sales_value", "_salesPurchaseValue", "D, G, T, F"},
        RouteCase{"purchase_value", "_salesPurchaseValue", "D, G, T, F"},
        RouteCase{"item_bills", "_itemBills", "D, G, T, F"},
        RouteCase{"items_for_top_customers", "_itemsForTopCustomers", "D, G, T, F"},
        RouteCase{"item_wise_sales", "_itemFactAnalysis", "D, G, T, item, false, F"},
        RouteCase{"item_wise_purchase", "_itemFactAnalysis", "D, G, T, item, true, F"},
        RouteCase{"party_item_sales", "_itemFactAnalysis", "D, G, T, party_item, false, F"},
        RouteCase{"party_item_purchase", "_itemFactAnalysis", "D, G, T, party_item, true, F"},
        RouteCase{"vendor_wise_purchase", "_vendorWisePurchase", "D, G, T, F"},
        RouteCase{"sales_trend", "_periodTrend", "D, G, T, false, F"},
        RouteCase{"purchase_trend", "_periodTrend", "D, G, T, true, F"},
        RouteCase{"ledger_wise_sales", "_dimensionRanking", "D, G, T, ledger, false, F, pincode"},
        RouteCase{"ledger_wise_purchase", "_dimensionRanking", "D, G, T, ledger, true, F, pincode"},
        RouteCase{"gstin_wise_sales", "_dimensionRanking", "D, G, T, gstin, false, F, pincode"},
        RouteCase{"gstin_wise_purchase", "_dimensionRanking", "D, G, T, gstin, true, F, pincode"},
        RouteCase{"area_wise_sales", "_dimensionRanking", "D, G, T, area, false, F, pincode"},
        RouteCase{"area_wise_purchase", "_dimensionRanking", "D, G, T, area, true, F, pincode"},
        RouteCase{"city_wise_sales", "_dimensionRanking", "D, G, T, area, false, F, city"},
        RouteCase{"city_wise_purchase", "_dimensionRanking", "D, G, T, area, true, F, city"},
        RouteCase{"state_wise_sales", "_dimensionRanking", "D, G, T, area, false, F, state"},
        RouteCase{"state_wise_purchase", "_dimensionRanking", "D, G, T, area, true, F, state"},
        RouteCase{"voucher_wise_sales", "_voucherWise", "D, G, T, false, F"},
        RouteCase{"voucher_wise_purchase", "_voucherWise", "D, G, T, true, F"},
        RouteCase{"item_qty_rate_sales", "_itemQtyRate", "D, G, T, false, F"},
        RouteCase{"item_qty_rate_purchase", "_itemQtyRate", "D, G, T, true, F"},
        RouteCase{"returns_summary", "_returnsSummary", "D, G, T, F"},
        RouteCase{"returns_by_item", "_returnsByItem", "D, G, T, F"},
        RouteCase{"returns_by_party", "_returnsByParty", "D, G, T, F"},
        RouteCase{"compare_periods_sales", "_comparePeriods", "D, G, T, false, F"},
        RouteCase{"compare_periods_purchase", "_comparePeriods", "D, G, T, true, F"},
        RouteCase{"compare_parties", "_compareParties", "D, G, T, F"},
        RouteCase{"compare_items", "_compareItems", "D, G, T, F"},
        RouteCase{"payment_receipt_line_fact", "_paymentReceiptLineFact", "D, G, T, F"},
        RouteCase{"pl_movement", "_plMovement", "D, G, T, F"},
        RouteCase{"pl_compare_entities", "_plCompareEntities", "D, G, T, F"},
        RouteCase{"pl_compare_periods", "_plComparePeriods", "D, G, T, F"},
        RouteCase{"balance_sheet", "_balanceSheet", "D, G, T, F"},
        RouteCase{"tds_check", "_tdsCheck", "D, G, T, F"},
        RouteCase{"ledger_summary", "_ledgerSummary", "D, G, T, F"},
        RouteCase{"ledger_movement_pivot", "_ledgerMovementPivot", "D, G, T, F"},
        RouteCase{"ledger_movement_by_type", "_ledgerMovementByType", "D, G, T, F"},
        RouteCase{"ledger_statement", "_ledgerStatement", "D, G, T, F"},
        RouteCase{"billwise_outstanding_detail", "_billwiseOutstandingDetail", "D, G, T"},
        RouteCase{"daybook", "_daybook", "D, G, T"}, RouteCase{"audit_log", "_auditLog", "D, G"},
        RouteCase{"stock_valuation", "_stockValuation", "D, G, T, F"},
        RouteCase{"business_pulse", "_businessPulse", "D, G, T, F"},
        RouteCase{"rate_lens", "_rateLens", "D, G, T, F"}, RouteCase{"gst_books", "_gstBooks", "D, G, T, F"},
        RouteCase{"cash_flow", "_cashFlow", "D, G, T, F"}),
    [](const auto &info) { return std::string(info.param.key); });

// Pins the edge cases of the small parsing, rounding and name-finding helpers. Most of them need
// no database, only a value or a question with binds.
TEST(ReportEngineHelpers, TheCasesOfTheEngine)
{
    // 2023 is not a leap year, so 29 February is refused, while the same day in 2024 parses.
    EXPECT_FALSE(reports::_parseYmd(QStringLiteral("20230229")));
    EXPECT_EQ(reports::_parseYmd(QStringLiteral("20240229")), QDate(2024, 2, 29));
    // A floating-point JSON number reads as 0 even when it is whole. Text is parsed instead, with
    // thousands commas and outer spaces dropped.
    EXPECT_EQ(reports::_toInt(Json(12.0)), 0);
    EXPECT_EQ(reports::_toInt(Json("1,234")), 1234);
    EXPECT_EQ(reports::_toInt(Json(" 7 ")), 7);
    EXPECT_EQ(reports::_toInt(Json()), 0);
    // Unlike _toInt, _bindInt accepts a fraction and rounds it: cutting it off would give -3 and 3
    // here, not -4 and 4. Text that is no number falls back to the default, 9.
    EXPECT_EQ(reports::_bindInt(question(QString(), Json{{"n", -3.5}}), QStringLiteral("n"), 9), -4);
    EXPECT_EQ(reports::_bindInt(question(QString(), Json{{"n", 3.5}}), QStringLiteral("n"), 9), 4);
    EXPECT_EQ(reports::_bindInt(question(QString(), Json{{"n", "x"}}), QStringLiteral("n"), 9), 9);
    // The value is trimmed and lowercased, so callers can compare it with lowercase words. A value
    // that is blank after trimming counts as missing and gives the default.
    EXPECT_EQ(reports::_bindString(question(QString(), Json{{"k", " Bill "}}), QStringLiteral("k"), "d"),
              "bill");
    EXPECT_EQ(reports::_bindString(question(QString(), Json{{"k", "  "}}), QStringLiteral("k"), "d"), "d");
    // The double nearest to 1.005 lies just below it, so it rounds down to 1.0. An expected value
    // of 1.01 would be wrong here.
    EXPECT_EQ(reports::_round2(1.005), 1.0);
    // The change is divided by the size of the base, not its signed value: (-50 - -100) / 100 is
    // +50%, so a smaller loss reads as a rise. A signed base would give -50%.
    EXPECT_EQ(reports::_pctChange(-50, -100), 50.0);
    EXPECT_EQ(reports::_pctChange(120, 100), 20.0);
    // A zero base has no percentage, so the result is empty rather than infinite or 0, and callers
    // must test it before use.
    EXPECT_FALSE(reports::_pctChange(5, 0));
    // Dashes and outer spaces are removed and eight digits come back. Slashes or a seven-digit
    // date give no value.
    EXPECT_EQ(reports::_validYmd(QStringLiteral("2024-04-01")), QStringLiteral("20240401"));
    EXPECT_EQ(reports::_validYmd(QStringLiteral(" 20240401 ")), QStringLiteral("20240401"));
    EXPECT_FALSE(reports::_validYmd(QStringLiteral("2024/04/01")));
    EXPECT_FALSE(reports::_validYmd(QStringLiteral("2024041")));
    // The two display helpers treat bad input differently: _prettyDate shows month 13 as Dec,
    // while _prettyMonth hands "202413" back unchanged.
    EXPECT_EQ(reports::_prettyDate(QStringLiteral("20241305")), QStringLiteral("05-Dec-2024"));
    EXPECT_EQ(reports::_prettyDate(QStringLiteral("2024-04-15")), QStringLiteral("2024-04-15"));
    EXPECT_EQ(reports::_prettyMonth(QStringLiteral("20240415")), QStringLiteral("Apr-24"));
    EXPECT_EQ(reports::_prettyMonth(QStringLiteral("202413")), QStringLiteral("202413"));
    EXPECT_EQ(reports::_prettyMonth(QStringLiteral("20050415")), QStringLiteral("Apr-5"));
    // The financial year starts on 1 April, so 31 March 2024 still belongs to the year that began
    // on 1 April 2023, and the next day opens a new one.
    EXPECT_EQ(getFyStartYmd(QStringLiteral("20240331")), QStringLiteral("20230401"));
    EXPECT_EQ(getFyStartYmd(QStringLiteral("20240401")), QStringLiteral("20240401"));
    // Only the year digits move, so 29 February can land on a day that does not exist and that
    // _parseYmd refuses. Do not assume the result parses. Input too short to be a full date comes
    // back as it was.
    EXPECT_EQ(reports::_shiftYmdYear(QStringLiteral("20240229"), -1), QStringLiteral("20230229"));
    EXPECT_EQ(reports::_shiftYmdYear(QStringLiteral("2024"), -1), QStringLiteral("2024"));

    // The ledger name's keys, tried in their order.
    AskZuvoDecoded d = question(QString(), Json{{"vendor_1", "V"}, {"party_1", "P"}, {"debtor_1", "D"}});
    // The same question gains one source at a time from here on, and each new source must win over
    // all those already set. That is why these steps cannot be reordered.
    EXPECT_EQ(reports::_resolvedLedgerNameForBuiltin(d), QStringLiteral("D"));
    d.binds["ledger_1"] = "L";
    EXPECT_EQ(reports::_resolvedLedgerNameForBuiltin(d), QStringLiteral("L"));
    // An entity pairs a label with the name of the bind that holds its value. Here Customer points
    // to "who", which outranks ledger_1, and the value is trimmed to "W".
    d.entities = {{QStringLiteral("Customer"), QStringLiteral("who")}};
    d.binds["who"] = " W ";
    EXPECT_EQ(reports::_resolvedLedgerNameForBuiltin(d), QStringLiteral("W"));
    // An explicit entity key outranks both the entities and the fixed keys.
    d.builtin.entityKey = QStringLiteral("party");
    d.binds["party"] = "Spec";
    EXPECT_EQ(reports::_resolvedLedgerNameForBuiltin(d), QStringLiteral("Spec"));
    AskZuvoDecoded e =
        question(QString(), Json{{"company_guid", "g"}, {"_x", "y"}, {"blank", " "}, {"item", "Bolt"}});
    // With no entity key set, the company guid, binds that start with an underscore and blank
    // values are passed over, which leaves "Bolt".
    EXPECT_EQ(reports::_resolvedEntityName(e), QStringLiteral("Bolt"));
    // A leading colon on the key is ignored, and a key named outright may reach an underscore bind
    // that the search above skips.
    e.builtin.entityKey = QStringLiteral(":_x");
    EXPECT_EQ(reports::_resolvedEntityName(e), QStringLiteral("y"));
}

using ReportEngineHandWorked = HandWorkedBooksTest;

TEST_F(ReportEngineHandWorked, ValueBreakdownsTieToTheFiguresWorkedByHand)
{
    // The order of the components is part of the check. GST is 18% of the taxable value: 882 on
    // 4900 and 928.8 on 5160.
    EXPECT_EQ(pairs(runReport(question("sales_value")).rows, "Component", "Amount"),
              QStringList({"Taxable Value=4900", "GST=882", "TCS=1.42", "Freight Outward=50"}));
    EXPECT_EQ(pairs(runReport(question("purchase_value")).rows, "Component", "Amount"),
              QStringList({"Taxable Value=5160", "GST=928.8"}));
    const AskZuvoResult asha = runReport(question("sales_value", Json{{"party_1", "Asha Traders"}}));
    EXPECT_EQ(pairs(asha.rows, "Component", "Amount"), QStringList({"Taxable Value=1900", "GST=342"}));
    EXPECT_TRUE(asha.assumptions.contains(QStringLiteral(
        "Restricted to vouchers where \"Asha Traders\" is the party (header or party line).")));
    // The period's end is passed before its start, in the order the engine's run takes them.
    const AskZuvoResult none =
        runReport(question("sales_value"), QStringLiteral("20230331"), QStringLiteral("20220401"));
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.ui.title, QStringLiteral("Sales value breakdown"));
    // An empty period keeps its title and gives the reason as an assumption, so the reader sees
    // more than a blank table.
    EXPECT_EQ(none.assumptions, QStringList({"No Sales in this period."}));
}

TEST_F(ReportEngineHandWorked, TrendMonthsAscendWithBillsAndTheOrderCountsNowhere)
{
    const AskZuvoResult r = runReport(question("sales_trend"));
    // Months without a bill are left out rather than shown as 0. The five values add up to 4900,
    // the taxable value of sales_value.
    EXPECT_EQ(pairs(r.rows, "Month", "Taxable Value"),
              QStringList({"202404=2000", "202405=1200", "202406=900", "202407=500", "202503=300"}));
    // This column holds TCS as well as GST: May is 216 (18% of 1200) plus 1.42. The months
    // therefore add up to 883.42, not the 882 that sales_value lists as GST alone.
    EXPECT_EQ(pairs(r.rows, "Month", "GST"),
              QStringList({"202404=360", "202405=217.42", "202406=162", "202407=90", "202503=54"}));
    EXPECT_EQ(pairs(r.rows, "Month", "Bills"),
              QStringList({"202404=2", "202405=1", "202406=2", "202407=1", "202503=1"}));
    EXPECT_EQ(r.ui.format, QStringLiteral("line"));
}

TEST_F(ReportEngineHandWorked, RankingsEndWithTheirTotalOverAllRows)
{
    EXPECT_EQ(pairs(runReport(question("ledger_wise_sales")).rows, "Ledger", "Sales Value"),
              QStringList({"Sales Local=3400", "Sales Interstate=1500", "TOTAL (2 ledgers, books)=4900"}));
    AskZuvoDecoded top1 = question("ledger_wise_sales");
    top1.builtin.topN = 1;
    // The limit cuts the listed rows only. The total and the ledger count in its label still cover
    // both ledgers, so the visible rows need not add up to it.
    EXPECT_EQ(pairs(runReport(top1).rows, "Ledger", "Sales Value"),
              QStringList({"Sales Local=3400", "TOTAL (2 ledgers, books)=4900"}));

    const AskZuvoResult g = runReport(question("gstin_wise_sales"));
    // Sales without a GSTIN share one row, ranked by value like the others, and 2000 + 1900 + 1000
    // gives the same 4900.
    EXPECT_EQ(pairs(g.rows, "GSTIN", "Sales Value"),
              QStringList({"(Unregistered)=2000", "27AAAAA0000A1Z5=1900", "29BBBBB0000B1Z5=1000",
                           "TOTAL (3 GSTINs, books)=4900"}));
    // The unregistered row has an empty state, while the total row has null because a state does
    // not apply to it.
    EXPECT_EQ(pairs(g.rows, "GSTIN", "State"),
              QStringList({"(Unregistered)=\"\"", "27AAAAA0000A1Z5=\"Maharashtra\"",
                           "29BBBBB0000B1Z5=\"Karnataka\"", "TOTAL (3 GSTINs, books)=null"}));
    EXPECT_EQ(g.rows[0]["Party"], "Chetan Kirana");

    // The state cannot come from the GSTIN alone: Maharashtra has 3400 here against 1900 under its
    // GSTIN, so 1500 of the unregistered 2000 is counted there and 500 in Karnataka.
    EXPECT_EQ(pairs(runReport(question("state_wise_sales")).rows, "State", "Sales Value"),
              QStringList({"Maharashtra=3400", "Karnataka=1500", "TOTAL (2 states, books)=4900"}));
    // CN/1 is listed with a positive value although it reduces sales. Taking it off the other six
    // gives 5833.42, the sum of the four sales_value components. This report has no total row.
    EXPECT_EQ(
        pairs(runReport(question("voucher_wise_sales")).rows, "Voucher No.", "Invoice Value"),
        QStringList({"S/3=1417.42", "S/2=1230", "S/1=1180", "S/4=1180", "S/5=590", "S/6=354", "CN/1=118"}));

    EXPECT_EQ(
        pairs(runReport(question("vendor_wise_purchase")).rows, "Vendor", "Purchase Value"),
        QStringList({"Deccan Supplies=3540", "Eastern Mills=3115.2", "TOTAL (2 vendors, books)=6655.2"}));
    // Without a basis the report uses the invoice value. The two bases differ by more than tax:
    // Eastern Mills has 2160 taxable and 3115.2 invoiced, so neither can be worked out from the
    // other.
    AskZuvoDecoded taxable = question("vendor_wise_purchase");
    taxable.builtin.valueBasis = QStringLiteral("taxable");
    const AskZuvoResult t = runReport(taxable);
    EXPECT_EQ(pairs(t.rows, "Vendor", "Purchase Value"),
              QStringList({"Deccan Supplies=3000", "Eastern Mills=2160", "TOTAL (2 vendors, books)=5160"}));
    // Fatal, because the next line reads the first entry. The taxable view offers a way back to
    // the invoice basis.
    ASSERT_EQ(t.related.size(), 1u);
    EXPECT_EQ(t.related[0].label, QStringLiteral("Show with GST (invoice value)"));
}

TEST_F(ReportEngineHandWorked, ItemAnalysesReadTheStockLines)
{
    const AskZuvoResult facts = runReport(question("item_wise_sales"));
    // The items add up to 4400, not 4900: the other 500 of sales is on no stock line, so an item
    // report need not tie to the ledger figure.
    EXPECT_EQ(pairs(facts.rows, "Item", "Taxable Value"), QStringList({"Widget=2900", "Gadget=1500"}));
    EXPECT_EQ(pairs(facts.rows, "Item", "Qty"), QStringList({"Widget=21", "Gadget=7"}));
    // The units come joined by commas in no promised order, so they are sorted before the
    // comparison.
    QStringList units =
        QString::fromStdString(facts.rows[0]["Unit"].get<std::string>()).split(QLatin1Char(','));
    units.sort();
    EXPECT_EQ(units, QStringList({"Box", "Nos"}));

    const AskZuvoResult qr = runReport(question("item_qty_rate_sales"));
    // Rows are split by item and unit, so boxes never mix with single pieces: Widget is 1700 / 17
    // = 100 in Nos and 1200 / 2 = 600 in Box, and Gadget is 1500 / 7 = 214.29.
    EXPECT_EQ(pairs(qr.rows, "Unit", "Avg Rate"), QStringList({"Nos=100", "Nos=214.29", "Box=600"}));
    EXPECT_EQ(pairs(qr.rows, "Item", "Qty"), QStringList({"Widget=17", "Gadget=7", "Widget=2"}));
    const AskZuvoResult qp = runReport(question("item_qty_rate_purchase"));
    // Purchase quantities keep a negative sign, but the rate is positive: 3000 over 50 is 60 and
    // 2160 over 18 is 120.
    EXPECT_EQ(pairs(qp.rows, "Item", "Qty"), QStringList({"Widget=-50", "Gadget=-18"}));
    EXPECT_EQ(pairs(qp.rows, "Item", "Avg Rate"), QStringList({"Widget=60", "Gadget=120"}));

    // The number of customers is held between 1 and 25: 0 still gives one customer, and 40 gives a
    // title that says 25, though the books have only three to list.
    const AskZuvoResult one = runReport(question("items_for_top_customers", Json{{"_top_customers", 0}}));
    EXPECT_EQ(one.meta["within_customers"], Json::array({"Asha Traders"}));
    EXPECT_EQ(pairs(one.rows, "Item", "Taxable Value"), QStringList({"Widget=1500", "Gadget=500"}));
    const AskZuvoResult many = runReport(question("items_for_top_customers", Json{{"_top_customers", 40}}));
    EXPECT_EQ(many.meta["within_customers"], Json::array({"Asha Traders", "Bharat Stores", "Chetan Kirana"}));
    EXPECT_EQ(many.ui.title, QStringLiteral("Top items · within your top 25 customers"));
    // Naming an item turns the report into that item's bills. The last row is the total, with no
    // voucher number, so it prints as "=3000" and has the bill count in the customer column.
    const AskZuvoResult bills = runReport(question("items_for_top_customers", Json{{"_ifc_item", "Widget"}}));
    EXPECT_EQ(pairs(bills.rows, "Voucher No.", "Amount"),
              QStringList({"S/1=1000", "S/3=1200", "S/4=500", "S/6=300", "=3000"}));
    EXPECT_EQ(bills.rows.back()["Customer"], "4 bills");

    const AskZuvoResult ib = runReport(question("item_bills", Json{{"item", "Widget"}}));
    // The credit note counts here as -100, so Widget comes to 2900 as in item_wise_sales, whereas
    // the list above leaves it out and reaches 3000.
    EXPECT_EQ(pairs(ib.rows, "Voucher No", "Taxable Value"),
              QStringList({"S/6=300", "CN/1=-100", "S/4=500", "S/3=1200", "S/1=1000"}));
    // The whole object is compared, so one extra key in the meta fails the test. The outer
    // parentheses are needed because braces do not protect commas inside a macro argument.
    EXPECT_EQ(ib.meta, (Json{{"pr_view", "detail"},
                             {"pr_type", "Sales"},
                             {"pr_value_col", "Taxable Value"},
                             {"pr_noun", "document"},
                             {"item_bills_total", 2900.0}}));
}

TEST_F(ReportEngineHandWorked, MissingBooksTablesGiveEachFamilysNoticeWithTheQueryCaptured)
{
    // The tables go from the shared copy that LocalBooksCopy::instance() returns, and this test
    // does not put them back. Each drop is waited for, so no report can run while a table still
    // exists.
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    zuvo::waitFor(db->execute(QStringLiteral("DROP TABLE voucher_ledger_entries")));
    zuvo::waitFor(db->execute(QStringLiteral("DROP TABLE voucher_inventory_entries")));
    // Each family words its own notice, with the database's message after it, which is why only
    // the start of the text is compared.
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"sales_value", "Could not compute Sales value: "},
        {"purchase_trend", "Could not compute Purchase trend: "},
        {"ledger_wise_sales", "Header-dim (ledger) failed: "},
        {"voucher_wise_sales", "Voucher-wise failed: "},
        {"vendor_wise_purchase", "Could not compute vendor-wise purchase: "},
        {"item_wise_sales", "Could not compute Sales by item: "},
        {"item_qty_rate_sales", "Qty/rate failed: "},
        {"items_for_top_customers", "Items-within-top-customers failed: "},
        {"item_bills", "Could not list bills for \"\": "},
    };
    for (const auto &[key, notice] : cases) {
        const AskZuvoResult r = runReport(question(QLatin1String(key)));
        // Fatal, because the error is dereferenced below. It ends the whole test, so the keys
        // after a failing one are not tried.
        ASSERT_TRUE(r.error) << key;
        EXPECT_TRUE(r.error->startsWith(QLatin1String(notice))) << r.error->toStdString();
        // SQLite's own message must reach the reader. It also shows that the report failed on the
        // dropped table and not for some other reason.
        EXPECT_TRUE(r.error->contains(QLatin1String("no such table"))) << r.error->toStdString();
        EXPECT_TRUE(r.rows.empty());
        // A report stops at its first failed query, and that query is captured even though it
        // failed, so its SQL can still be inspected.
        ASSERT_EQ(fixtureEngine().lastQueries().size(), 1u) << key;
        EXPECT_FALSE(fixtureEngine().lastQueries()[0].sql.isEmpty());
    }
}

} // namespace zuvo::test
