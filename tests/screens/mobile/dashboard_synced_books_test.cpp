// The phone dashboard over the backend stand-in and a simulator company synced into the test
// cluster: a company set to services shows its four boxes from the stand-in's own figures, and the
// three trend reads are all under way before the stand-in answers the first.

#include "screens/main/app_date_range.h"
#include "screens/mobile/dashboard_ports.h"
#include "screens/mobile/dashboard_screen_state.h"
#include "services/api/company_type_resolver.h"
#include "services/api/pnl_api.h"
#include "state/app_state.h"
#include "support/sim_books_world.h"
#include "support/wait_until.h"
#include "utils/amount_formatter.h"
#include "utils/wait_for.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

class MobileDashboardSyncedBooks : public test::SimBooksTest
{
protected:
    void TearDown() override
    {
        AppState::setSelectedCompany(std::nullopt);
        AppState::setCompanies({});
    }
    // Selects the world's company over FY 2024-25, then opens the dashboard and waits for its
    // first load.
    std::unique_ptr<DashboardScreenState> loadDashboard()
    {
        AppDateRange::setRange({QDate(2024, 4, 1), QDate(2025, 3, 31)});
        Company c;
        c.company_guid = world().companyGuid();
        c.company_name = world().companyName();
        AppState::setCompanies({c});
        AppState::setSelectedCompany(c);
        auto s = std::make_unique<DashboardScreenState>();
        s->componentComplete();
        // On a loaded machine the stand-in's replies take seconds.
        EXPECT_TRUE(waitUntil([&] { return !s->metrics().isEmpty() && !s->metricsLoading(); },
                              std::chrono::seconds(60)));
        return s;
    }
};

TEST_F(MobileDashboardSyncedBooks, AServicesCompanyShowsRevenueCostProfitAndReceivables)
{
    DashboardPorts::instance() = DashboardPorts::real();
    ASSERT_TRUE(zuvo::waitFor(CompanyTypeResolver::setType(world().companyGuid(), CompanyType::services)));
    const auto dashboard = loadDashboard();
    const DashboardScreenState &s = *dashboard;
    ASSERT_EQ(s.metrics().size(), 4);
    QStringList keys;
    for (const MetricData &m : s.metrics())
        keys << m.key + (m.target ? "" : "#") + (m.unavailable ? "!" : "");
    EXPECT_EQ(keys.mid(0, 1) + keys.mid(2), (QStringList{"revenue", "net_profit#", "receivables"}));
    EXPECT_TRUE(keys[1].startsWith("operating_cost"));

    const Json pnl = zuvo::waitFor(
        PnlApi::instance().getProfitLossDetailed(world().companyGuid(), "20240401", "20250331"));
    const auto figure = [&](const char *key) {
        return pnl.contains(key) && pnl[key].is_number() ? pnl[key].get<double>() : 0.0;
    };
    EXPECT_GT(figure("sales"), 0);
    EXPECT_EQ(s.metrics()[0].valueText,
              AmountFormatter::format(figure("sales") + figure("direct_incomes_total")).value);
    EXPECT_EQ(s.metrics()[2].valueText, AmountFormatter::format(figure("net_profit")).value);
    EXPECT_FALSE(s.salesTrend().isEmpty());
    zuvo::waitFor(CompanyTypeResolver::setType(world().companyGuid(), CompanyType::trading));
}

TEST_F(MobileDashboardSyncedBooks, TheThreeTrendReadsAreAllUnderWayBeforeTheFirstReply)
{
    // A stand-in of its own, which logs each call as it arrives and holds the trend replies until
    // three trend calls are in: a dashboard that waited for each reply before its next call would
    // show a reply between the arrivals.
    test::BackendProcess logged(world().backendTrust(), true,
                                {QStringLiteral("--log-arrivals"), QStringLiteral("--hold-replies"),
                                 QStringLiteral("getMetricTrend:3")});
    ASSERT_TRUE(logged.running());
    logged.useForApp();
    DashboardPorts::instance() = DashboardPorts::real();
    const auto s = loadDashboard();
    ASSERT_FALSE(s->metricsLoading());

    QStringList trend;
    for (const QString &call : logged.servedCalls())
        if (call.contains(QStringLiteral(" getMetricTrend ")))
            trend << call.section(QLatin1Char(' '), 2);
    EXPECT_EQ(trend, (QStringList{"received", "received", "received", "ok", "ok", "ok"}));
    EXPECT_FALSE(s->salesTrend().isEmpty());
}

} // namespace
