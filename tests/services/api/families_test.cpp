/*
 * Checks the family clients from two sides: the exact request a call sends, and how its reply
 * becomes typed values. Requests form a table of golden cases run through one parameterised test,
 * with the response cache emptied around each case. The reading tests queue a body on the scripted
 * server, wait for the coroutine and compare fields or the exception. A new replyOk must therefore
 * come before the call it is meant to answer.
 */
#include "api_test_fixture.h"
#include "services/api/api_cache.h"
#include "services/api/ask_zuvo_api.h"
#include "services/api/bill_wise_api.h"
#include "services/api/companies_api.h"
#include "services/api/creditors_api.h"
#include "services/api/debtors_api.h"
#include "services/api/duties_taxes_api.h"
#include "services/api/ledger_api.h"
#include "services/api/metrics_api.h"
#include "services/api/pnl_api.h"
#include "services/api/reports_api.h"
#include "services/api/stock_api.h"
#include "services/api/voucher_api.h"
#include "services/api/voucher_masters_api.h"
#include "utils/wait_for.h"

#include <functional>

using namespace zuvo;
using namespace zuvo::test;

namespace {

const QString G = QStringLiteral("g-1");
const QString F = QStringLiteral("20240401");
const QString T = QStringLiteral("20250331");

// Drops the result, as the golden cases look only at the request. An exception in the task comes
// out of waitFor, so a client that rejected the fixture's {} reply would fail its case.
template <typename R> void run(QCoro::Task<R> task)
{
    zuvo::waitFor(std::move(task));
}

// One row of the request table. Rows are built when the tests are registered, before a fixture or
// server exists, so the call must find its client through instance() when it runs.
struct GoldenCase
{
    const char *name;
    std::function<void()> call;
    QByteArray method;
    // Compared byte for byte, so key order and spacing count: swapping fromDate and toDate fails
    // the case although the JSON means the same.
    QByteArray body;
};

class FamilyRequestTest : public ApiTestBase, public ::testing::WithParamInterface<GoldenCase>
{
protected:
    void SetUp() override
    {
        ApiTestBase::SetUp();
        // The cache is a singleton and outlives the fixture. A reply kept from an earlier case
        // could answer the call without the server, leaving no request to inspect.
        zuvo::waitFor(ApiCache::instance().resetForTest());
        signIn();
        server.replyOk("{}");
    }
    void TearDown() override
    {
        zuvo::waitFor(ApiCache::instance().resetForTest());
        ApiTestBase::TearDown();
    }
};

TEST_P(FamilyRequestTest, SendsExactlyItsKeysInOrder)
{
    GetParam().call();
    // Exactly one, so a retry or an extra lookup fails here. ASSERT, because first() on an empty
    // list is invalid.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().path, "/v1/rpc/" + GetParam().method);
    EXPECT_EQ(server.requests().first().body, GetParam().body);
}

// Differences to keep in mind when changing a body: getValue sends sales to getProfitLossDetailed
// without a metric key, but receipts to getMetricValue with one. The chart type given to getTrend
// stays out of the request. getStockClosing adds the mode itself. A missing closing date is sent
// as empty text, whereas missing ledger filters are left out. The case names become part of the
// test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Golden, FamilyRequestTest,
    ::testing::Values(
        GoldenCase{"ValueOfSales", [] { run(MetricsApi::instance().getValue(G, "sales", F, T)); },
                   "getProfitLossDetailed",
                   R"({"companyGuid":"g-1","fromDate":"20240401","toDate":"20250331"})"},
        GoldenCase{"ValueOfReceipts", [] { run(MetricsApi::instance().getValue(G, "receipts", F, T)); },
                   "getMetricValue",
                   R"({"companyGuid":"g-1","metric":"receipts","fromDate":"20240401","toDate":"20250331"})"},
        GoldenCase{"Trend",
                   [] { run(MetricsApi::instance().getTrend(ReportChartType::bar, G, "sales", F, T)); },
                   "getMetricTrend",
                   R"({"companyGuid":"g-1","metric":"sales","fromDate":"20240401","toDate":"20250331"})"},
        GoldenCase{
            "LedgersForGroup",
            [] { run(MetricsApi::instance().getLedgersForGroup(G, "Sales Accounts", F, T)); },
            "getLedgersForGroup",
            R"({"companyGuid":"g-1","groupName":"Sales Accounts","fromDate":"20240401","toDate":"20250331"})"},
        GoldenCase{"StockClosing", [] { run(StockApi::instance().getStockClosing(G, T)); }, "getStockClosing",
                   R"({"companyGuid":"g-1","asOnDate":"20250331","mode":"godown"})"},
        GoldenCase{"AllClosingWithoutDate",
                   [] { run(StockApi::instance().fetchAllClosingStock(G, std::nullopt)); }, "getClosingStock",
                   R"({"companyGuid":"g-1","closingDate":""})"},
        GoldenCase{
            "BillWiseDetail",
            [] { run(BillWiseApi::instance().getBillWiseDetail(G, "Acme", F, T, "Receivables")); },
            "getBillWiseDetail",
            R"({"companyGuid":"g-1","ledgerName":"Acme","fromDate":"20240401","toDate":"20250331","ledgerType":"Receivables"})"},
        GoldenCase{"DebtorsAgeing", [] { run(DebtorsApi::instance().getDebtorsAgeing(G, T)); },
                   "getDebtorsAgeing", R"({"companyGuid":"g-1","asOfDate":"20250331"})"},
        GoldenCase{"TaxLedgers", [] { run(DutiesTaxesApi::instance().getTaxLedgers(G, T)); }, "getTaxLedgers",
                   R"({"companyGuid":"g-1","asOfDate":"20250331"})"},
        GoldenCase{"LedgerNamesBare",
                   [] { run(LedgerApi::instance().fetchLedgerNames(G, std::nullopt, std::nullopt)); },
                   "getLedgerNames", R"({"companyGuid":"g-1"})"},
        GoldenCase{"LedgerNamesBoth",
                   [] {
                       // The search text is the second argument and the group the third, while the
                       // body carries selectedGroup first.
                       run(LedgerApi::instance().fetchLedgerNames(G, QStringLiteral("ac"),
                                                                  QStringLiteral("Sundry Debtors")));
                   },
                   "getLedgerNames",
                   R"({"companyGuid":"g-1","selectedGroup":"Sundry Debtors","searchQuery":"ac"})"},
        GoldenCase{"OpeningBalance", [] { run(LedgerApi::instance().getOpeningBalance(G, "Cash", F)); },
                   "getLedgerOpeningBalance",
                   R"({"companyGuid":"g-1","ledgerName":"Cash","fromDate":"20240401"})"},
        GoldenCase{
            "VouchersOfType",
            [] { run(VoucherApi::instance().fetchVouchersOfType(G, "Sales", F, T, "debit")); },
            "getVouchersOfType",
            R"({"companyGuid":"g-1","voucherType":"Sales","fromDate":"20240401","toDate":"20250331","partySide":"debit"})"},
        GoldenCase{
            "ReportLines", [] { run(ReportsApi::instance().getReportLines(G, "ProfitLoss", F, T)); },
            "getReportLines",
            R"({"companyGuid":"g-1","type":"ProfitLoss","startDate":"20240401","endDate":"20250331"})"},
        GoldenCase{"ReadQuery",
                   [] {
                       // The arguments keep their JSON kinds: text, number and null arrive as
                       // ["x",2,null], not as three strings.
                       run(AskZuvoApi::instance().runReadQuery(G, "SELECT 1 WHERE $1",
                                                               Json::array({"x", 2, nullptr})));
                   },
                   "runReadQuery", R"({"companyGuid":"g-1","sql":"SELECT 1 WHERE $1","args":["x",2,null]})"},
        GoldenCase{"MyCompanies", [] { run(CompaniesApi::instance().listMyCompanies()); }, "listMyCompanies",
                   R"({"only_fully_synced":true})"},
        GoldenCase{"SyncProcess", [] { run(CompaniesApi::instance().setSyncProcess(G, "in_progress")); },
                   "setCompanySyncProcess", R"({"companyGuid":"g-1","state":"in_progress"})"}),
    [](const auto &info) { return std::string(info.param.name); });

// Leaves the cache alone. Several tests repeat a call with the same arguments and a new reply, so
// they depend on those reads reaching the server each time.
class FamilyReadingTest : public ApiTestBase
{
protected:
    void SetUp() override
    {
        ApiTestBase::SetUp();
        signIn();
    }
};

TEST_F(FamilyReadingTest, MetricValueLabelsAndSign)
{
    // The reply has nothing to read the profit from, so the value falls back to 0, which has no
    // unit and counts as positive.
    server.replyOk(R"({"sales":1})");
    const ReportValue profit = zuvo::waitFor(MetricsApi::instance().getValue(G, "profit", F, T));
    EXPECT_EQ(profit.value, "0");
    EXPECT_EQ(profit.unit, "");
    EXPECT_EQ(profit.label, "Gross Profit");
    EXPECT_TRUE(profit.positive);
    // -250000 is 2.5 lakh, hence the unit L. The same member sent as text, as in the last reply,
    // is refused and not parsed.
    server.replyOk(R"({"value":-250000})");
    const ReportValue payments = zuvo::waitFor(MetricsApi::instance().getValue(G, "payments", F, T));
    EXPECT_EQ(payments.label, "Payments");
    EXPECT_EQ(payments.unit, "L");
    EXPECT_FALSE(payments.positive);
    server.replyOk(R"({"value":"12"})");
    EXPECT_THROW(zuvo::waitFor(MetricsApi::instance().getValue(G, "payments", F, T)), JsonTypeError);
}

TEST_F(FamilyReadingTest, TrendTitleLegendAndLabels)
{
    // Two spellings change: "Sep 2024" becomes 202409 and the padded 202409 is trimmed. "sept
    // 2024" and "2024-09" stay as they came. Points that end up with the same label are not
    // merged, and a null value does not fail the read.
    server.replyOk(
        R"({"points":[{"label":"Sep 2024","value":1},{"label":"sept 2024","value":2},{"label":" 202409 ","value":3},{"label":"2024-09","value":null}]})");
    const ReportChartData chart =
        zuvo::waitFor(MetricsApi::instance().getTrend(ReportChartType::bar, G, "receipts", F, T));
    EXPECT_EQ(chart.title, "Receipts Trend");
    ASSERT_EQ(chart.legend.size(), 1);
    EXPECT_EQ(chart.legend.first().label, "Receipts");
    EXPECT_EQ(chart.legend.first().color, 0xFF1A6FD8u);
    QStringList labels;
    for (const auto &p : chart.points)
        labels << p.label;
    EXPECT_EQ(labels, (QStringList{"202409", "sept 2024", "202409", "2024-09"}));
}

TEST_F(FamilyReadingTest, StockRatesAndTypes)
{
    // Bolt has quantity 4, value 1000 and rate 0, so its rate is worked out as 1000 / 4 = 250. Nut
    // has quantity 0, where the rate stays 0 and nothing is divided. Nut also uses the second set
    // of key names, and Pipe shows that a quantity sent as text is parsed.
    server.replyOk(
        R"({"items":[{"name":"Bolt","qty":4,"value":1000,"rate":0},{"item_name":"Nut","closing_qty":0,"closing_value":5,"rate":null},{"name":"Pipe","qty":"12.5","parent":"Metal"}]})");
    const auto items = zuvo::waitFor(StockApi::instance().fetchCalculatedClosingStock(G, T));
    ASSERT_EQ(items.size(), 3);
    EXPECT_DOUBLE_EQ(items[0].closingRate, 250);
    EXPECT_DOUBLE_EQ(items[1].closingRate, 0);
    EXPECT_EQ(items[1].itemName, "Nut");
    EXPECT_DOUBLE_EQ(items[2].closingQty, 12.5);
    EXPECT_EQ(items[2].parentName, "Metal");
    // The other stock call is stricter: 12.5 sent as text throws.
    server.replyOk(R"({"items":[{"item_name":"Pipe","closing_balance":"12.5"}]})");
    EXPECT_THROW(zuvo::waitFor(StockApi::instance().fetchAllClosingStock(G, T)), JsonTypeError);
}

TEST_F(FamilyReadingTest, HeaderAgeingAndMasters)
{
    for (const char *header : {R"({"header":null})", R"({"header":[1]})"}) {
        server.replyOk(header);
        EXPECT_FALSE(zuvo::waitFor(VoucherApi::instance().getVoucherHeader(G, "v")).has_value());
    }
    // Bucket amounts may be numbers or text, and text may hold grouping commas: "12,000" reads as
    // 12000.
    server.replyOk(R"({"buckets":{"0-30":"12,000","31-60":4500.5,"61-90":"7"}})");
    const CreditorsAgeing ageing = zuvo::waitFor(CreditorsApi::instance().getCreditorsAgeing(G, T));
    EXPECT_EQ(ageing.buckets, (AgeingBuckets{{"0-30", 12000.0}, {"31-60", 4500.5}, {"61-90", 7.0}}));
    // A company that is not an object reads as {} and the absent godowns as []. Ledger entries get
    // no such leniency: the 1 in the last reply throws.
    server.replyOk(R"({"company":[],"ledgers":[{"name":"Cash"}]})");
    const VoucherMasters masters = zuvo::waitFor(VoucherMastersApi::instance().fetch(G));
    EXPECT_EQ(masters.company, Json::object());
    EXPECT_EQ(masters.ledgers.size(), 1u);
    EXPECT_EQ(masters.godowns, Json::array());
    server.replyOk(R"({"ledgers":[1]})");
    EXPECT_THROW(zuvo::waitFor(VoucherMastersApi::instance().fetch(G)), JsonTypeError);
}

TEST_F(FamilyReadingTest, ReportLinesAreRecords)
{
    // One full line and one nearly bare. The number 1 in is_sub reads as true. A null guid reads
    // as no value, while an absent company_guid becomes empty text.
    server.replyOk(R"({"lines":[{"id":7,"company_guid":"g-1","start_date":"20240401","end_date":"20250331",)"
                   R"("type":"ProfitLoss","name":"Sales Accounts","guid":null,"amount":1250.5,"debit":0,)"
                   R"("credit":1250.5,"is_sub":1},{"type":"ProfitLoss","name":"Net Profit"}]})");
    const std::vector<Report> lines =
        zuvo::waitFor(ReportsApi::instance().getReportLines(G, "ProfitLoss", F, T));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].id, 7);
    EXPECT_EQ(lines[0].type, ReportType::profitLoss);
    EXPECT_EQ(lines[0].name, "Sales Accounts");
    EXPECT_FALSE(lines[0].guid.has_value());
    EXPECT_DOUBLE_EQ(lines[0].amount, 1250.5);
    EXPECT_TRUE(lines[0].is_sub);
    // Absent members read as empty.
    EXPECT_FALSE(lines[1].id.has_value());
    EXPECT_EQ(lines[1].company_guid, "");
    EXPECT_DOUBLE_EQ(lines[1].amount, 0);
    EXPECT_FALSE(lines[1].is_sub);

    server.replyOk(R"({"lines":null})");
    EXPECT_TRUE(zuvo::waitFor(ReportsApi::instance().getReportLines(G, "ProfitLoss", F, T)).empty());
    // A member of the wrong type, or a line that is not an object, fails the call.
    for (const char *reply : {R"({"lines":[{"type":"ProfitLoss","amount":"12"}]})", R"({"lines":[3]})",
                              R"({"lines":{"type":"ProfitLoss"}})"}) {
        server.replyOk(reply);
        EXPECT_THROW(zuvo::waitFor(ReportsApi::instance().getReportLines(G, "ProfitLoss", F, T)),
                     JsonTypeError)
            << reply;
    }
    // The shape is right but the type name is unknown, so the exception is invalid_argument and
    // not JsonTypeError.
    server.replyOk(R"({"lines":[{"type":"CashFlow","name":"x"}]})");
    EXPECT_THROW(zuvo::waitFor(ReportsApi::instance().getReportLines(G, "ProfitLoss", F, T)),
                 std::invalid_argument);
}

TEST_F(FamilyReadingTest, CompaniesWithoutAGuidAreDropped)
{
    // An entry with an empty GUID, with none, or that is no object is left out without failing the
    // call, unlike a bad report line. The survivor is compared as JSON, so it must come through
    // with no member added.
    server.replyOk(R"({"companies":[{"company_guid":"a"},{"company_guid":""},{"company_name":"x"},3]})");
    EXPECT_EQ(zuvo::waitFor(CompaniesApi::instance().listMyCompanies()),
              Json::parse(R"([{"company_guid":"a"}])"));
}

} // namespace
