// The metric detail screen over the backend stand-in and the simulator company synced into the
// test cluster: Net Sales for each financial year is the simulator's own Sales Accounts, the stock
// headline its closing stock, and a Net Sales load sends exactly its five requests.

#include "screens/mobile/dashboard_fakes.h"
#include "screens/mobile/metric_detail_screen_state.h"
#include "services/api/stock_api.h"
#include "state/app_state.h"
#include "support/sim_books_world.h"
#include "utils/amount_formatter.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

struct Year
{
    QDate from, to;
};
const Year kYears[] = {{QDate(2024, 4, 1), QDate(2025, 3, 31)}, {QDate(2025, 4, 1), QDate(2026, 3, 31)}};

QString ymd(QDate d)
{
    return d.toString("yyyyMMdd");
}

class MetricDetailSimBooks : public SimBooksTest
{
protected:
    void SetUp() override
    {
        SimBooksTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Company c;
        c.company_guid = world().companyGuid();
        c.company_name = world().companyName();
        AppState::setCompanies({c});
        AppState::setSelectedCompany(c);
    }
    void TearDown() override
    {
        AppState::setSelectedCompany(std::nullopt);
        AppState::setCompanies({});
    }
    std::unique_ptr<MetricDetailScreenState> open(const QString &metric, const Year &y)
    {
        auto s = std::make_unique<MetricDetailScreenState>();
        s->setMetric(metric);
        s->setInitialFrom(QDateTime(y.from, QTime(0, 0)));
        s->setInitialTo(QDateTime(y.to, QTime(0, 0)));
        s->start();
        pumpUntil([&] { return !s->loading(); }, 6000);
        return s;
    }
};

TEST_F(MetricDetailSimBooks, NetSalesOfEachYearIsTheSimulatorsSalesAccounts)
{
    for (const Year &y : kYears) {
        SCOPED_TRACE(ymd(y.to).toStdString());
        double sales = 0;
        for (const TallyReportLine &line : world().statement("ProfitLoss", ymd(y.from), ymd(y.to)))
            if (!line.isSub && line.name == QLatin1String("Sales Accounts"))
                sales = line.amount;
        ASSERT_GT(sales, 0);
        const auto s = open("sales", y);
        ASSERT_FALSE(s->loading());
        EXPECT_NEAR(s->revenue(), sales, 0.005);
        EXPECT_EQ(s->valueText(), AmountFormatter::format(sales).value);
        EXPECT_EQ(s->unitText(), AmountFormatter::format(sales).unit);
        EXPECT_FALSE(s->trend().points.isEmpty());
        EXPECT_FALSE(s->topItems().isEmpty());
    }
}

TEST_F(MetricDetailSimBooks, TheStockHeadlineIsTheSimulatorsClosingStock)
{
    for (const Year &y : kYears) {
        SCOPED_TRACE(ymd(y.to).toStdString());
        double tally = 0;
        for (const GodownStockClosing &row : world().closingStock(ymd(y.to)))
            tally += row.amount;
        const QList<StockItemInfo> items =
            zuvo::waitFor(StockApi::instance().fetchCalculatedClosingStock(world().companyGuid(), ymd(y.to)));
        double served = 0;
        for (const StockItemInfo &i : items)
            served += i.closingValue;
        EXPECT_NEAR(served, tally, 0.005);
        const auto s = open("stock", y);
        EXPECT_EQ(s->valueLabel(), "Closing Stock");
        EXPECT_EQ(s->valueText(), AmountFormatter::format(tally).value);
        EXPECT_EQ(s->periodText(), "Closing: " + y.to.toString("dd-MM-yyyy"));
    }
}

TEST_F(MetricDetailSimBooks, NetSalesSendsExactlyItsFiveRequests)
{
    BackendProcess logged(world().backendTrust(), true);
    ASSERT_TRUE(logged.running());
    logged.useForApp();
    const auto s = open("sales", kYears[0]);
    ASSERT_FALSE(s->loading());
    QStringList methods;
    for (const QString &call : logged.servedCalls())
        for (const char *m : {"getMetricTrend", "getSalesPurchaseTrend", "getProfitLossDetailed",
                              "getTopItems", "getMetricValue", "getStockClosing"})
            if (call.contains(QLatin1Char(' ') + QLatin1String(m) + QLatin1Char(' ')))
                methods << QLatin1String(m);
    methods.sort();
    EXPECT_EQ(methods, (QStringList{"getMetricTrend", "getProfitLossDetailed", "getProfitLossDetailed",
                                    "getSalesPurchaseTrend", "getTopItems"}));
}

} // namespace
} // namespace zuvo::test
