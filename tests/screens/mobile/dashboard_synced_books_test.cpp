// The phone dashboard over the backend stand-in and a simulator company synced into the test
// cluster: a company set to services shows its four boxes from the stand-in's own figures.

#include "screens/main/app_date_range.h"
#include "screens/mobile/dashboard_ports.h"
#include "screens/mobile/dashboard_screen_state.h"
#include "services/api/company_type_resolver.h"
#include "services/api/pnl_api.h"
#include "state/app_state.h"
#include "support/sim_books_world.h"
#include "utils/amount_formatter.h"
#include "utils/wait_for.h"

#include <QCoreApplication>
#include <QThread>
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
};

TEST_F(MobileDashboardSyncedBooks, AServicesCompanyShowsRevenueCostProfitAndReceivables)
{
    DashboardPorts::instance() = DashboardPorts::real();
    ASSERT_TRUE(zuvo::waitFor(CompanyTypeResolver::setType(world().companyGuid(), CompanyType::services)));
    AppDateRange::setRange({QDate(2024, 4, 1), QDate(2025, 3, 31)});
    Company c;
    c.company_guid = world().companyGuid();
    c.company_name = world().companyName();
    AppState::setCompanies({c});
    AppState::setSelectedCompany(c);

    DashboardScreenState s;
    s.componentComplete();
    for (int i = 0; i < 3000 && (s.metrics().isEmpty() || s.metricsLoading()); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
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

} // namespace
