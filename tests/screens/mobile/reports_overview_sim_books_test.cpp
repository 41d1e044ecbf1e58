// The Reports tab over the backend stand-in and the simulator company synced into the test cluster,
// with a stand-in that logs each call as it arrives and holds the profit and loss reads until both
// of the first batch are in: the figures go three at a time, never more under way.

#include "screens/main/app_date_range.h"
#include "screens/mobile/dashboard_fakes.h"
#include "screens/mobile/reports_overview_screen_state.h"
#include "state/app_state.h"
#include "support/sim_books_world.h"

#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

class ReportsOverviewSimBooks : public SelectedSimBooksTest
{
};

TEST_F(ReportsOverviewSimBooks, NeverMoreThanThreeFigureRequestsAreUnderWay)
{
    BackendProcess logged(world().backendTrust(), true,
                          {QStringLiteral("--log-arrivals"), QStringLiteral("--hold-replies"),
                           QStringLiteral("getProfitLossDetailed:2")});
    ASSERT_TRUE(logged.running());
    logged.useForApp();
    AppDateRange::setRange({QDate(2025, 4, 1), QDate(2025, 12, 31)});
    ReportsOverviewScreenState tab;
    tab.start();
    const int shown = int(ReportsOverviewScreenState::visibleMetrics().size());
    pumpUntil([&] { return tab.loaded().size() == shown; });
    ASSERT_EQ(tab.loaded().size(), shown);

    const QStringList figures{"getProfitLossDetailed", "getBillWiseOutstandingLedgers", "getMetricValue",
                              "getStockClosing"};
    // The stand-in logs "ok" before it writes the reply, so its count under way is never below the
    // screen's own.
    int underWay = 0, most = 0, answered = 0, answeredBeforeStock = -1;
    QStringList pnl;
    for (const QString &call : logged.servedCalls()) {
        const QString method = call.section(QLatin1Char(' '), 1, 1);
        if (!figures.contains(method))
            continue;
        const bool arrived = call.section(QLatin1Char(' '), 2) == QLatin1String("received");
        if (method == QLatin1String("getProfitLossDetailed"))
            pnl << (arrived ? "received" : "ok");
        if (arrived) {
            most = std::max(most, ++underWay);
            if (method == QLatin1String("getStockClosing"))
                answeredBeforeStock = answered;
        } else {
            --underWay;
            ++answered;
        }
    }
    EXPECT_EQ(answered, shown);
    EXPECT_LE(most, 3);
    // Sales and purchase go out together: the two held reads could only answer as a pair.
    EXPECT_EQ(pnl, (QStringList{"received", "received", "ok", "ok"}));
    // Stock, alone in the third batch, goes out once the first two batches have answered.
    EXPECT_EQ(answeredBeforeStock, 6);
}

} // namespace
} // namespace zuvo::test
