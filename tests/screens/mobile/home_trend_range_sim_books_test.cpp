// Home's "Sales / Purchase / Trading margin" chart in the phone window, over the backend stand-in and
// the simulator company synced into the test cluster: once the load for a new range has ended, the
// chart shows that range's months and the stand-in's own points for them.

#include "screens/main/app_date_range.h"
#include "screens/mobile/dashboard_ports.h"
#include "screens/mobile/dashboard_screen_state.h"
#include "services/api/metrics_api.h"
#include "support/app_date_range_guard.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"
#include "widgets/chart_period_grouping.h"

#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

class HomeTrendRangeSimBooks : public SelectedSimBooksTest
{
protected:
    void SetUp() override
    {
        SelectedSimBooksTest::SetUp();
        DashboardPorts::instance() = DashboardPorts::real();
    }
    // The months on the chart's axis and its sales points, as the card draws them.
    static std::pair<QStringList, QList<double>> chartShows(QmlHarness &h)
    {
        QQuickItem *chart = h.item("combinedTrendChart");
        if (!chart)
            return {};
        const QVariantMap trend = chart->property("trend").toMap();
        QStringList months;
        for (const QVariant &label : trend.value("labels").toList())
            months << label.toMap().value("text").toString();
        QList<double> sales;
        for (const QVariant &v : trend.value("sales").toList())
            sales << v.toDouble();
        return {months, sales};
    }
    // What the stand-in gives for the range, in the chart's words.
    std::pair<QStringList, QList<double>> standIn(const DateRange &range)
    {
        const ReportChartData data = zuvo::waitFor(MetricsApi::instance().getTrend(
            ReportChartType::bar, world().companyGuid(), "sales", range.start.toString("yyyyMMdd"),
            range.end.toString("yyyyMMdd")));
        std::pair<QStringList, QList<double>> out;
        for (const ChartDataPoint &p : data.points) {
            out.first << formatChartLabel(p.label);
            out.second << p.value;
        }
        return out;
    }
    AppDateRangeGuard rangeGuard;
};

TEST_F(HomeTrendRangeSimBooks, TheCombinedChartShowsTheNewRangesMonthsOnceItsLoadEnds)
{
    const DateRange lastYear{QDate(2024, 4, 1), QDate(2025, 3, 31)};
    const DateRange thisYear{QDate(2025, 4, 1), QDate(2026, 3, 31)};
    const auto then = standIn(lastYear);
    const auto now = standIn(thisYear);
    ASSERT_EQ(then.first.value(0), "Apr-24");
    ASSERT_EQ(now.first.value(0), "Apr-25");

    AppDateRange::setRange(lastYear);
    QmlHarness h{QmlHarness::Engine::Program};
    ASSERT_NE(h.load("import QtQuick\nItem {}"), nullptr);
    h.root()->window()->resize(412, 868);
    QQuickItem *page = h.load("import QtQuick\nimport Zuvo\nDashboardScreen { anchors.fill: parent }");
    ASSERT_NE(page, nullptr);
    auto *dash = page->property("dashboardState").value<DashboardScreenState *>();
    ASSERT_NE(dash, nullptr);
    const auto loaded = [&] { return !dash->metricsLoading() && !dash->salesTrend().isEmpty(); };
    ASSERT_TRUE(waitUntil(loaded, std::chrono::seconds(60)));
    EXPECT_EQ(chartShows(h), then);

    AppDateRange::setRange(thisYear);
    ASSERT_TRUE(dash->metricsLoading()) << "a change of range starts a load";
    ASSERT_TRUE(waitUntil([&] { return !dash->metricsLoading(); }, std::chrono::seconds(60)));
    EXPECT_EQ(chartShows(h), now);
}

} // namespace
} // namespace zuvo::test
