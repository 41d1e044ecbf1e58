// The metric detail screen's state over recorded fake reads: which requests a load sends and with
// which dates, how the series are grouped, the derived totals, the stock figures, the period rules,
// a failed load, and the newest load deciding.

#include "screens/main/app_date_range.h"
#include "screens/main/app_navigator.h"
#include "screens/mobile/dashboard_fakes.h"
#include "screens/mobile/excel_export_screen_state.h"
#include "screens/mobile/metric_detail_screen_state.h"
#include "screens/theme/font_scale_notifier.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "utils/amount_formatter.h"
#include "utils/wait_for.h"
#include "widgets/chart_period_grouping.h"

#include <QCoroSignal>
#include <QImage>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace zuvo::test {

namespace {

// Shared state behind the fake ports. A read appends its line to calls before it can wait or
// throw, then answers from these fields, so a test sets the fields, runs the screen and compares
// the log. The ports and a held read keep a raw pointer to this struct, so it has to outlive the
// screen state that uses them.
struct MetricFakes
{
    QStringList calls; // "method from to" (trend: "getMetricTrend type metric from to")
    // Twelve points are few enough for both series to stay monthly; a test raises the counts to
    // force quarters or years.
    int trendPoints = 12, comboPoints = 12;
    // Revenue, expense and profit, in that order. With the first two at zero the screen sums the
    // combo series instead.
    RevenueExpenseProfitData totals{900000, 600000, 300000};
    QList<StockItemInfo> stock;
    QStringList failing;                     // methods that throw
    std::optional<ReportChartType> heldType; // its trend waits for the gate
    DashboardGate gate;
    // All three message ports write here: a failure is stored by its phrase, a plain message by
    // its whole text.
    QStringList snacks;
    // Empty stands for no company selected. The port reads it at each call, so a test can change
    // it between two screens.
    std::optional<Company> company;
    Json stockRows = Json::array();
};

// Labels run from 202204 and values rise by one, so months(3, 100) gives 202204 = 100, 202205 =
// 101 and 202206 = 102. Starting in April makes twelve points exactly one financial year.
QList<ChartDataPoint> months(int n, double value)
{
    QList<ChartDataPoint> out;
    QDate m(2022, 4, 1);
    for (int i = 0; i < n; ++i, m = m.addMonths(1))
        out << ChartDataPoint{m.toString("yyyyMM"), value + i};
    return out;
}

// Called inside the fake coroutines after they have logged, so a refused request still counts in
// calls and its exception reaches whoever awaits the task. The match is on the exact name.
void failIf(const MetricFakes *f, const char *method)
{
    if (f->failing.contains(QLatin1String(method)))
        throw std::runtime_error(std::string(method) + " refused");
}

// The strings are taken by value because the coroutine can suspend at the gate, after the caller's
// own strings are gone.
QCoro::Task<ReportChartData> fakeTrend(MetricFakes *f, ReportChartType type, QString metric, QString from,
                                       QString to)
{
    f->calls << QStringList{"getMetricTrend", reportChartTypeName(type), metric, from, to}.join(' ');
    // Only the held type suspends. A load for another type runs straight through, which lets a
    // test finish a newer load while an older one is still open.
    if (f->heldType && *f->heldType == type)
        co_await qCoro(&f->gate, &DashboardGate::opened);
    failIf(f, "getMetricTrend");
    // The requested type is echoed in the answer, so a test can tell from the shown series which
    // load it came from.
    co_return ReportChartData{months(f->trendPoints, 1000), type, "Sales Trend", {{"Net Sales", 0xFF1A6FD8}}};
}

QCoro::Task<SalesPurchaseChartData> fakeCombo(MetricFakes *f, QString from, QString to)
{
    f->calls << QStringList{"getSalesPurchaseTrend", from, to}.join(' ');
    failIf(f, "getSalesPurchaseTrend");
    SalesPurchaseChartData out{{}, "Sales vs Purchase"};
    // Purchases are negative and half the size of sales, as in 100 against -50, so code that sums
    // them has to deal with the sign.
    for (const ChartDataPoint &p : months(f->comboPoints, 100))
        out.points << SalesPurchaseDataPoint{p.label, p.value, -p.value / 2};
    co_return out;
}

QCoro::Task<RevenueExpenseProfitData> fakeTotals(MetricFakes *f, QString from, QString to)
{
    f->calls << QStringList{"getProfitLossDetailed", from, to}.join(' ');
    failIf(f, "getProfitLossDetailed");
    co_return f->totals;
}

// Logs the same line as fakeTotals, since both stand for the same backend method; a full load
// therefore shows that line twice. It fails under the separate name "value", so a test can refuse
// one of the two without the other.
QCoro::Task<ReportValue> fakeValue(MetricFakes *f, QString metric, QString from, QString to)
{
    f->calls << QStringList{"getProfitLossDetailed", from, to}.join(' ');
    failIf(f, "value");
    co_return ReportValue{"9.00", "L", "Net Sales", {}, true};
}

// The two items are chosen for their formatting: 1500 units read as 1.5K and 125000 as ₹1.25 L.
// The missing change is a nullopt, not a zero.
QCoro::Task<QList<TopSellingItem>> fakeItems(MetricFakes *f, QString metric, QString from, QString to)
{
    f->calls << QStringList{"getTopItems", metric, from, to}.join(' ');
    failIf(f, "getTopItems");
    co_return QList<TopSellingItem>{{1, "Widget", 1500, 125000, std::nullopt, true},
                                    {2, "Gadget", 12, 900, std::nullopt, true}};
}

QCoro::Task<QList<StockItemInfo>> fakeStock(MetricFakes *f, QString asOn)
{
    f->calls << QStringList{"getStockClosing", asOn}.join(' ');
    failIf(f, "getStockClosing");
    co_return f->stock;
}

// Has no failure switch: the export tests steer it through stockRows alone, where an empty array
// means there is nothing to export.
QCoro::Task<ExcelExportResult> fakeStockItems(MetricFakes *f, QString guid, QString name)
{
    f->calls << QStringList{"getVoucherMasters", guid, name}.join(' ');
    ExcelExportResult out;
    out.bytes = "csv";
    out.rows = f->stockRows;
    co_return out;
}

// The initialisers fill the Ports members by position, so their order must follow that struct. The
// read lambdas leave their unnamed string argument out of the log, which is why the expected lines
// hold only type, metric and dates.
MetricDetailScreenState::Ports portsOver(MetricFakes *f)
{
    return {
        [f] { return f->company; },
        [f](ReportChartType t, QString, QString m, QString a, QString b) { return fakeTrend(f, t, m, a, b); },
        [f](QString, QString a, QString b) { return fakeCombo(f, a, b); },
        [f](QString, QString a, QString b) { return fakeTotals(f, a, b); },
        [f](QString, QString m, QString a, QString b) { return fakeValue(f, m, a, b); },
        [f](QString, QString m, QString a, QString b) { return fakeItems(f, m, a, b); },
        [f](QString, QString asOn) { return fakeStock(f, asOn); },
        [f](std::exception_ptr) { f->snacks << "load this report"; },
        [f](QString guid, QString name) { return fakeStockItems(f, guid, name); },
        [f](QString text) { f->snacks << text; },
        [f](std::exception_ptr, QString phrase) { f->snacks << phrase; },
    };
}

// Sets just the name and the closing value, the two fields the stock figures in these tests are
// built from; the others keep their defaults.
StockItemInfo item(const char *name, double value)
{
    StockItemInfo i;
    i.itemName = QLatin1String(name);
    i.closingValue = value;
    return i;
}

// Puts the fakes under the screen state for each test and takes them away again. Tests open a
// screen through open(), which returns once the first load is over, and call settle() after each
// later action.
class MetricDetailScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Company c;
        c.company_guid = "guid-1";
        c.company_name = "Brightwell Traders";
        fakes.company = c;
        MetricDetailScreenState::setPortsForTest(portsOver(&fakes));
        // The window is shared by the whole process, so each test starts from the same financial
        // year whatever the one before it picked.
        AppDateRange::setRange({QDate(2024, 4, 1), QDate(2025, 3, 31)});
    }
    void TearDown() override
    {
        // The ports point into this fixture's fakes, so they must be gone before the fixture is
        // destroyed.
        MetricDetailScreenState::setPortsForTest(std::nullopt);
        // Some tests install a fake clock; clearing it here keeps its fixed day out of the next
        // test.
        Clock::setInstance(nullptr);
    }

    // The metric and the period are set before start(), because start() sends the first load with
    // them. Default dates give the screen no period of its own, and it then follows the window.
    std::unique_ptr<MetricDetailScreenState> open(const QString &metric, QDateTime from = {},
                                                  QDateTime to = {})
    {
        auto s = std::make_unique<MetricDetailScreenState>();
        s->setMetric(metric);
        s->setInitialFrom(from);
        s->setInitialTo(to);
        s->start();
        settle(*s);
        return s;
    }
    // Waits for both flags, since choosing a chart type raises chartLoading while loading stays
    // false. A wait that runs out is not reported here; the checks that follow it show the
    // failure.
    static void settle(const MetricDetailScreenState &s)
    {
        pumpUntil([&] { return !s.loading() && !s.chartLoading(); });
    }

    MetricFakes fakes;
};

// The log is compared in order and in full, so an extra request, a missing one or a changed date
// fails. The two equal profit and loss lines are the totals and the headline value.
TEST_F(MetricDetailScreen, NetSalesSendsFiveRequestsWithTheWindowsDates)
{
    const auto s = open("sales");
    EXPECT_EQ(
        fakes.calls,
        (QStringList{"getMetricTrend bar sales 20240401 20250331", "getSalesPurchaseTrend 20240401 20250331",
                     "getProfitLossDetailed 20240401 20250331", "getProfitLossDetailed 20240401 20250331",
                     "getTopItems sales 20240401 20250331"}));
    EXPECT_EQ(s->valueText(), "9.00");
    EXPECT_EQ(s->valueLabel(), "Net Sales");
    EXPECT_EQ(s->dates()->periodText(), QString::fromUtf8("01-04-2024  →  31-03-2025"));
    EXPECT_EQ(s->cards()->topItemsTitle(), "Top Selling Items");
    const QVariantList rows = s->cards()->topItemRows();
    // Asserted rather than expected, because the lines below index both rows.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap()["unitsText"], "1.5K");
    EXPECT_EQ(rows[0].toMap()["amountText"], QString::fromUtf8("₹1.25 L"));
    // The backend reports no change for an item, so the row shows none rather than "+0.0%".
    EXPECT_EQ(rows[0].toMap()["changeText"].toString(), QString());
    // The divider separates rows, so the first has one and the last has none.
    EXPECT_TRUE(rows[0].toMap()["divider"].toBool());
    EXPECT_FALSE(rows[1].toMap()["divider"].toBool());
}

// The number of monthly points each series is given and the period each should be grouped into.
struct GroupingCase
{
    int trendPoints, comboPoints;
    ChartPeriod trendPeriod, comboPeriod;
};

class MetricDetailGrouping : public MetricDetailScreen, public ::testing::WithParamInterface<GroupingCase>
{
};

// The expected series come from the same grouping functions, called with the period the case
// names. The test therefore checks which period the screen picks for each count, not the
// arithmetic of the grouping.
TEST_P(MetricDetailGrouping, EachSeriesIsGroupedByItsOwnCount)
{
    const GroupingCase &c = GetParam();
    fakes.trendPoints = c.trendPoints;
    fakes.comboPoints = c.comboPoints;
    const auto s = open("sales");
    const ReportChartData trend{
        months(c.trendPoints, 1000), ReportChartType::bar, "Sales Trend", {{"Net Sales", 0xFF1A6FD8}}};
    const ReportChartData expected = aggregateChartData(trend, c.trendPeriod);
    ASSERT_EQ(s->trend().points.size(), expected.points.size());
    for (int i = 0; i < expected.points.size(); ++i) {
        EXPECT_EQ(s->trend().points[i].label, expected.points[i].label);
        EXPECT_DOUBLE_EQ(s->trend().points[i].value, expected.points[i].value);
    }
    SalesPurchaseChartData combo{{}, "Sales vs Purchase"};
    for (const ChartDataPoint &p : months(c.comboPoints, 100))
        combo.points << SalesPurchaseDataPoint{p.label, p.value, -p.value / 2};
    const SalesPurchaseChartData grouped = aggregateSalesPurchaseData(combo, c.comboPeriod);
    ASSERT_EQ(s->combo().points.size(), grouped.points.size());
    for (int i = 0; i < grouped.points.size(); ++i)
        EXPECT_EQ(s->combo().points[i].label, grouped.points[i].label);
}

// The counts sit on both sides of the two limits: 16 stays monthly, 17 and 48 are quarterly, 49 is
// yearly. In three of the four cases the two series need different periods, so grouping one by the
// other's count would fail.
INSTANTIATE_TEST_SUITE_P(
    MetricDetailScreen, MetricDetailGrouping,
    ::testing::Values(GroupingCase{16, 49, ChartPeriod::monthly, ChartPeriod::yearly},
                      GroupingCase{17, 16, ChartPeriod::quarterly, ChartPeriod::monthly},
                      GroupingCase{48, 17, ChartPeriod::quarterly, ChartPeriod::quarterly},
                      GroupingCase{49, 48, ChartPeriod::yearly, ChartPeriod::quarterly}));

TEST_F(MetricDetailScreen, ZeroRevenueAndExpenseAreDerivedFromTheComboSeries)
{
    // With revenue and expense both zero the screen sums the combo series: 100 + 101 + 102 = 303
    // and, by magnitude, 50 + 50.5 + 51 = 151.5. Profit becomes their difference, 303 - 151.5 =
    // 151.5, and the backend's 5000 is dropped.
    fakes.totals = {0, 0, 5000};
    fakes.comboPoints = 3; // sales 100, 101, 102; purchases -50, -50.5, -51
    const auto s = open("sales");
    EXPECT_DOUBLE_EQ(s->cards()->revenue(), 303);
    EXPECT_DOUBLE_EQ(s->cards()->expense(), 151.5);
    EXPECT_DOUBLE_EQ(s->cards()->profit(), 151.5);

    fakes.totals = {0, 800, -800}; // an expense alone: the backend's totals stay
    const auto t = open("sales");
    EXPECT_DOUBLE_EQ(t->cards()->expense(), 800);
    EXPECT_DOUBLE_EQ(t->cards()->profit(), -800);
}

TEST_F(MetricDetailScreen, ChoosingAChartTypeEvenTheOneInForceSendsAllFiveAgain)
{
    const auto s = open("sales");
    // Clears the first load's five lines, so the count below belongs to the choice alone.
    fakes.calls.clear();
    s->chooseChartType("bar");
    settle(*s);
    EXPECT_EQ(fakes.calls.size(), 5);
    fakes.calls.clear();
    s->chooseChartType("line");
    settle(*s);
    ASSERT_EQ(fakes.calls.size(), 5);
    EXPECT_TRUE(fakes.calls[0].startsWith("getMetricTrend line sales"));
    EXPECT_EQ(s->trend().chartType, ReportChartType::line);
    EXPECT_EQ(s->chartType(), "line");
}

TEST_F(MetricDetailScreen, StockChartsTheTenLargestMagnitudesAndSumsWithSigns)
{
    // Set before the screen is made, because a stock screen without a period takes its closing day
    // from the clock.
    installFakeClock(QDateTime(QDate(2026, 1, 15), QTime(11, 0)));
    // Thirteen items in all. By magnitude the ten kept are Minus at 50000, then Item 11 down to
    // Item 3; Zero is dropped along with the two smallest numbered items.
    fakes.stock = {item("Zero", 0), item("Minus", -50000)};
    // The temporary byte array lives until the end of the statement, and item() has copied the
    // name into a QString by then.
    for (int i = 1; i <= 11; ++i)
        fakes.stock << item(QByteArray("Item " + QByteArray::number(i)).constData(), i * 1000.0);
    fakes.failing = {"getSalesPurchaseTrend"};
    const auto s = open("stock");
    // The financial year to today: as on the day, the sales and purchases from 1 April.
    EXPECT_EQ(fakes.calls,
              (QStringList{"getStockClosing 20260115", "getSalesPurchaseTrend 20250401 20260115"}));
    EXPECT_EQ(s->valueLabel(), "Closing Stock");
    // The headline adds every item with its sign, 1000 to 11000 making 66000, so the total is
    // 16000. The chart draws Minus as 50000, the size without the sign.
    const double total = -50000 + 66000;
    EXPECT_EQ(s->valueText(), AmountFormatter::format(total).value);
    EXPECT_TRUE(s->value().positive);
    ASSERT_EQ(s->trend().points.size(), 10);
    EXPECT_EQ(s->trend().points[0].label, "Minus");
    EXPECT_DOUBLE_EQ(s->trend().points[0].value, 50000);
    EXPECT_EQ(s->trend().points[9].label, "Item 3"); // Item 1 and Item 2 fall off the ten
    EXPECT_EQ(s->trend().title, "Closing Stock by Item");
    ASSERT_EQ(s->topItems().size(), 10);
    EXPECT_EQ(s->topItems()[0].units, 0);
    EXPECT_EQ(s->cards()->topItemsTitle(), "Top Stock Items");
    EXPECT_EQ(s->dates()->periodText(), "Closing: 15-01-2026");
    // The failed sales and purchases leave an empty series and zero totals, and no message.
    EXPECT_TRUE(s->combo().points.isEmpty());
    EXPECT_EQ(s->combo().title, "Sales vs Purchase");
    EXPECT_DOUBLE_EQ(s->cards()->revenue(), 0);
    EXPECT_TRUE(fakes.snacks.isEmpty());
}

// Both cases end with loading false and an empty log: gst has no request to send, and without a
// company no request can be made.
TEST_F(MetricDetailScreen, GstAndNoCompanySendNothing)
{
    const auto gst = open("gst");
    EXPECT_TRUE(fakes.calls.isEmpty());
    EXPECT_FALSE(gst->loading());
    EXPECT_TRUE(gst->topItems().isEmpty());
    EXPECT_EQ(gst->valueText(), QString::fromUtf8("—"));
    EXPECT_NE(gst->valueLabel(), "Loading..."); // no load runs
    fakes.company.reset();
    const auto none = open("sales");
    EXPECT_TRUE(fakes.calls.isEmpty());
    EXPECT_FALSE(none->loading());
}

TEST_F(MetricDetailScreen, TheScreenHidesTheTopItemsCardForGstAndShowsItForSales)
{
    // Both passes share one set of fakes, so the count after the loop covers the two screens
    // together: none for gst and five for sales.
    for (const auto &[metric, shown] : {std::pair{"gst", false}, {"sales", true}}) {
        SCOPED_TRACE(metric);
        QmlHarness h{QmlHarness::Engine::Program};
        h.load(QByteArray("import QtQuick\nimport Zuvo\nItem { width: 390; height: 844\n"
                          "MetricDetailScreen { anchors.fill: parent; metric: '") +
               metric + "' } }");
        // The item may not exist yet while the page is being built, so the condition tests the
        // pointer before asking for visibility.
        pumpUntil([&] { return h.item("metricDetailPage") && h.item("metricDetailPage")->isVisible(); });
        ASSERT_TRUE(h.item("topItemsCard"));
        EXPECT_EQ(h.item("topItemsCard")->isVisible(), shown);
        EXPECT_EQ(h.item("metricPeriodText")->property("text").toString(),
                  QString::fromUtf8("01-04-2024  →  31-03-2025"));
    }
    EXPECT_EQ(fakes.calls.size(), 5); // the sales screen's reads only
}

// At Extra Large the period's end date was cut ("31-03-2…"): it reads whole at every text size.
TEST_F(MetricDetailScreen, ThePeriodReadsWholeAtEveryTextSize)
{
    // The text size is shared by the process. The guard restores it even when an assertion leaves
    // the test early.
    const auto reset = qScopeGuard([] { FontScaleNotifier::instance()->resetForTest(); });
    for (const FontScaleOption &option : fontScaleOptions()) {
        SCOPED_TRACE(option.label);
        // Waited for before the page is loaded, so the page is laid out at the size under test.
        zuvo::waitFor(FontScaleNotifier::instance()->setScale(option.scale));
        QmlHarness h{QmlHarness::Engine::Program};
        h.load("import QtQuick\nimport Zuvo\nItem { width: 412; height: 868\n"
               "MetricDetailScreen { anchors.fill: parent; metric: 'sales' } }");
        pumpUntil([&] { return h.item("metricDetailPage") && h.item("metricDetailPage")->isVisible(); });
        h.settle();
        QQuickItem *period = h.item("metricPeriodText");
        ASSERT_NE(period, nullptr);
        EXPECT_EQ(period->property("text").toString(), QString::fromUtf8("01-04-2024  →  31-03-2025"));
        // The three checks cover different ways to lose text: truncated catches an ellipsis, the
        // width check catches text running past its box, and the height check catches a wrapped
        // line that is cut off.
        EXPECT_FALSE(period->property("truncated").toBool());
        EXPECT_LE(period->property("contentWidth").toReal(), period->width());
        EXPECT_GE(period->height(), period->property("contentHeight").toReal());
    }
}

// Opened without dates, the screen reloads when the window changes elsewhere.
TEST_F(MetricDetailScreen, WithoutAPeriodTheScreenFollowsTheWindow)
{
    const auto s = open("purchase");
    fakes.calls.clear();
    AppDateRange::setRange({QDate(2025, 4, 1), QDate(2025, 9, 30)});
    settle(*s);
    ASSERT_EQ(fakes.calls.size(), 5);
    EXPECT_EQ(fakes.calls[1], "getSalesPurchaseTrend 20250401 20250930");
    // A pick here writes the window and loads once.
    fakes.calls.clear();
    // The pick changes the window, and the screen itself listens to the window. Exactly five calls
    // show that this echo does not start a second load, which would make ten.
    s->dates()->applyRange(QDate(2024, 10, 1), QDate(2024, 12, 31));
    settle(*s);
    EXPECT_EQ(AppDateRange::notifier().value(), (DateRange{QDate(2024, 10, 1), QDate(2024, 12, 31)}));
    EXPECT_EQ(fakes.calls.size(), 5);
    EXPECT_EQ(s->dates()->fromText(), "01-10-2024");
}

TEST_F(MetricDetailScreen, WithAPeriodOfItsOwnTheScreenKeepsItWhileItsPicksStillWriteTheWindow)
{
    // Given its own dates, the screen loads with those and not with the window's 2024 to 2025.
    const auto s =
        open("sales", QDateTime(QDate(2023, 4, 1), QTime(0, 0)), QDateTime(QDate(2027, 3, 31), QTime(0, 0)));
    EXPECT_EQ(fakes.calls[1], "getSalesPurchaseTrend 20230401 20270331"); // a future end is sent unchanged
    fakes.calls.clear();
    AppDateRange::setRange({QDate(2025, 4, 1), QDate(2025, 9, 30)});
    settle(*s);
    EXPECT_TRUE(fakes.calls.isEmpty());
    s->dates()->applyRange(QDate(2024, 10, 1), QDate(2024, 12, 31));
    settle(*s);
    EXPECT_EQ(AppDateRange::notifier().value(), (DateRange{QDate(2024, 10, 1), QDate(2024, 12, 31)}));
    EXPECT_EQ(fakes.calls.size(), 5);
    fakes.calls.clear();
    // A pick does not tie the screen to the window: a later change of the window sends nothing and
    // leaves the picked dates in place.
    AppDateRange::setRange({QDate(2025, 1, 1), QDate(2025, 2, 1)});
    settle(*s);
    EXPECT_TRUE(fakes.calls.isEmpty());
    EXPECT_EQ(s->dates()->fromText(), "01-10-2024");
}

TEST_F(MetricDetailScreen, TheStockPickerOpensWithinTheCompanysDates)
{
    installFakeClock(QDateTime(QDate(2026, 1, 15), QTime(11, 0)));
    // The books begin on 1 June 2025, after the screen's end date of 1 May, so the picker's
    // initial day is moved up to the first day allowed. The year end of 31 March 2026 follows from
    // the fake today.
    fakes.company->books_from = "20250601";
    const auto s =
        open("stock", QDateTime(QDate(2025, 4, 1), QTime(0, 0)), QDateTime(QDate(2025, 5, 1), QTime(0, 0)));
    EXPECT_EQ(s->dates()->stockFirstDate(), QDate(2025, 6, 1));
    EXPECT_EQ(s->dates()->stockInitialDate(), QDate(2025, 6, 1));
    EXPECT_EQ(s->dates()->fyEnd(), QDate(2026, 3, 31));
    // Neither text gives a date: the second has the dashed shape, but month 13 does not exist. The
    // picker then starts at 1 January 2000.
    fakes.company->books_from = "not a date";
    fakes.company->starting_from = "2024-13-40";
    const auto t = open("stock");
    EXPECT_EQ(t->dates()->stockFirstDate(), QDate(2000, 1, 1));
    // A picked day gives its financial year to that day and leaves the window alone.
    const DateRange window = AppDateRange::notifier().value();
    fakes.calls.clear();
    // 10 February 2025 falls before April, so its financial year began on 1 April 2024, and the
    // sales and purchases are read from there.
    t->dates()->applyStockDate(QDate(2025, 2, 10));
    settle(*t);
    EXPECT_EQ(fakes.calls[0], "getStockClosing 20250210");
    EXPECT_EQ(fakes.calls[1], "getSalesPurchaseTrend 20240401 20250210");
    EXPECT_EQ(AppDateRange::notifier().value(), window);
}

TEST_F(MetricDetailScreen, AYearToDatePeriodRunsFromTheFirstOfAprilToToday)
{
    installFakeClock(QDateTime(QDate(2026, 1, 15), QTime(11, 0)));
    // Never started, so no request is sent; the dates come from the clock alone. January 2026 is
    // before April, which puts the start at 1 April 2025.
    const MetricDetailScreenState s; // its period until the start replaces it
    EXPECT_EQ(s.period().type, DateRangeType::ytd);
    EXPECT_EQ(s.loadDates(), (std::pair<QString, QString>{"20250401", "20260115"}));
}

// Spaces around a date are ignored. Seven digits, a dashed date with a stray letter and an empty
// text each give no date instead of a guess.
TEST(MetricDetailScreenDates, CompanyDatesCountOnlyInTheirTwoForms)
{
    EXPECT_EQ(MetricDetailDates::_companyDate(" 2024-04-05 "), QDate(2024, 4, 5));
    EXPECT_EQ(MetricDetailDates::_companyDate("20240405"), QDate(2024, 4, 5));
    EXPECT_EQ(MetricDetailDates::_companyDate("2024040"), std::nullopt);
    EXPECT_EQ(MetricDetailDates::_companyDate("2024-4-5x"), std::nullopt);
    EXPECT_EQ(MetricDetailDates::_companyDate(""), std::nullopt);
}

TEST_F(MetricDetailScreen, AFailedLoadSaysSoAndTheCardsKeepWhatTheyShowed)
{
    // One refused read fails the whole load: the trend was answered, yet its points are not shown,
    // and the headline turns into a dash with an error label.
    fakes.failing = {"getTopItems"};
    const auto s = open("sales");
    EXPECT_EQ(fakes.calls.size(), 5); // every request answered before the load failed
    EXPECT_EQ(fakes.snacks, QStringList{"load this report"});
    EXPECT_EQ(s->valueText(), QString::fromUtf8("—"));
    EXPECT_EQ(s->valueLabel(), QString::fromUtf8("Couldn’t load this figure"));
    EXPECT_TRUE(s->trend().points.isEmpty());

    fakes.failing.clear();
    s->chooseChartType("area");
    settle(*s);
    EXPECT_EQ(s->valueLabel(), "Net Sales");
    // This failure comes after a good load, so the cards and the area chart stay as they were and
    // only a second message is added.
    fakes.failing = {"getMetricTrend"};
    s->chooseChartType("line");
    settle(*s);
    EXPECT_EQ(fakes.snacks.size(), 2);
    EXPECT_EQ(s->valueLabel(), "Net Sales");
    EXPECT_EQ(s->trend().chartType, ReportChartType::area);
}

TEST_F(MetricDetailScreen, ASlowLoadForTheOldChartTypeDoesNotReplaceTheNewOne)
{
    const auto s = open("sales");
    // The pie trend will stop at the gate, which keeps its load unfinished while the next choice
    // is made.
    fakes.heldType = ReportChartType::pie;
    s->chooseChartType("pie");
    EXPECT_TRUE(s->chartLoading()); // the other cards keep their data meanwhile
    EXPECT_FALSE(s->loading());
    EXPECT_EQ(s->valueText(), "9.00");
    s->chooseChartType("scatter");
    // Returns although the pie load is still waiting, so the loading flags follow the newest load
    // and not the number still open.
    settle(*s);
    EXPECT_EQ(s->trend().chartType, ReportChartType::scatter);
    fakes.gate.open(); // the pie load ends last
    // Nothing visible should change here, so there is no condition to wait for; the turns give the
    // released pie load time to finish and be discarded.
    pumpTurns(20);
    EXPECT_EQ(s->trend().chartType, ReportChartType::scatter);
    EXPECT_EQ(s->chartType(), "scatter");
    EXPECT_FALSE(s->chartLoading());
}

// Adds nothing to the fixture; it gives the export tests a suite name of their own with the same
// setup.
class MetricReportExportOpeners : public MetricDetailScreen
{
};

TEST_F(MetricReportExportOpeners, TheWorkbookNeedsACompanyAndItems)
{
    // Without a company the export stops at its message before any read, so the log stays empty.
    fakes.company.reset();
    const auto none = open("sales");
    none->exports()->openExcelExport();
    EXPECT_EQ(fakes.snacks, QStringList{"No company selected. Please select a company first."});
    EXPECT_TRUE(fakes.calls.isEmpty());

    fakes.snacks.clear();
    fakes.company = Company{};
    fakes.company->company_guid = "guid-1";
    fakes.company->company_name = "Brightwell Traders";
    const auto s = open("sales");
    QSignalSpy pushes(AppNavigator::instance(), &AppNavigator::pushRequested);
    s->exports()->openExcelExport();
    // With a company the export reads the items first and reports after the reply, so the test
    // waits for the exporting flag to drop.
    pumpUntil([&] { return !s->exports()->exporting(); });
    EXPECT_EQ(fakes.snacks,
              QStringList{
                  "No stock items found. Please sync stock items & vouchers with inventory entries first."});
    EXPECT_EQ(pushes.size(), 0);
}

TEST_F(MetricReportExportOpeners, ShareAsExcelOpensTheExportScreenWithTheItems)
{
    // The second item has no parent and must still count as a row.
    fakes.stockRows = Json::parse(R"([{"name": "Ghee 1L", "parent": "Dairy"}, {"name": "Toor Dal"}])");
    const auto s = open("stock");
    QSignalSpy pushes(AppNavigator::instance(), &AppNavigator::pushRequested);
    s->exports()->openExcelExport();
    pumpUntil([&] { return !pushes.isEmpty(); });
    ASSERT_EQ(pushes.size(), 1);
    EXPECT_EQ(pushes[0][0].toString(), "stockItemsExport");
    const QVariantMap args = pushes[0][1].toMap();
    EXPECT_EQ(args["companyName"], "Brightwell Traders");
    // The file name comes from the company name, with its space turned into an underscore.
    EXPECT_EQ(args["fileName"], "Brightwell_Traders_stock_items.xlsx");
    EXPECT_EQ(args["items"].toList().size(), 2);
    EXPECT_EQ(args["toDate"].toDateTime().date(), s->period().to.date()); // the screen's period on the chip
    // Hands the pushed items to the real export screen's state, which shows that the two screens
    // agree on the shape of a row and not just on the argument's name.
    ExcelExportScreenState table;
    table.setProperty("items", args["items"]);
    EXPECT_EQ(table.rows().size(), 2);
    EXPECT_EQ(table.headers().size(), 16);
}

TEST_F(MetricReportExportOpeners, ShareAsPdfOpensThePreviewWithFivePngsAndAFallbackCompany)
{
    // Unlike the workbook, the PDF needs no company: it falls back to a fixed name and goes on.
    fakes.company.reset();
    const auto s = open("sales");
    QSignalSpy pushes(AppNavigator::instance(), &AppNavigator::pushRequested);
    QImage card(40, 20, QImage::Format_RGB32);
    card.fill(Qt::white);
    s->exports()->openPdfExport(QVariantList{card, card, card, card, card});
    ASSERT_EQ(pushes.size(), 1);
    EXPECT_EQ(pushes[0][0].toString(), "metricPdfExport");
    const QVariantMap args = pushes[0][1].toMap();
    EXPECT_EQ(args["companyName"], "Demo Company");
    ASSERT_EQ(args["images"].toList().size(), 5);
    // The escape ends at P, which is no hex digit, so this compares byte 0x89 and then the letters
    // PNG, the start of every PNG file.
    EXPECT_TRUE(args["images"].toList()[0].toByteArray().startsWith("\x89PNG"));
    // A capture that failed says so.
    s->exports()->openPdfExport({});
    // An empty list of images opens no preview: the count stays at one and a message is stored.
    EXPECT_EQ(pushes.size(), 1);
    EXPECT_EQ(fakes.snacks, QStringList{"capture this screen"});
}

TEST_F(MetricReportExportOpeners, TheShareSheetCapturesTheFiveCards)
{
    QmlHarness h{QmlHarness::Engine::Program};
    h.load("import QtQuick\nimport Zuvo\nItem { width: 390; height: 844\n"
           "MetricDetailScreen { objectName: 'screen'; anchors.fill: parent; metric: 'sales' } }");
    h.settle(200);
    QSignalSpy pushes(AppNavigator::instance(), &AppNavigator::pushRequested);
    // Clicks the centre of the named item in window coordinates, then lets the page settle. The
    // assertion returns from the lambda only, so after a missing item the test goes on and fails
    // again at the push count.
    const auto tap = [&](const char *name) {
        QQuickItem *item = h.item(name);
        ASSERT_TRUE(item) << name;
        QTest::mouseClick(item->window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        h.settle(400);
    };
    tap("metricShare");
    EXPECT_TRUE(h.visibleTexts().contains("SHARE REPORT"));
    tap("shareAsPdf");
    pumpUntil([&] { return !pushes.isEmpty(); });
    // Prints the stored messages on failure, since a capture that went wrong reports itself there.
    ASSERT_EQ(pushes.size(), 1) << fakes.snacks.join('|').toStdString();
    const QVariantList images = pushes[0][1].toMap()["images"].toList();
    ASSERT_EQ(images.size(), 5);
    const QImage first = QImage::fromData(images[0].toByteArray(), "PNG");
    // The screen is 390 wide, so the decoded image should be 1170 pixels wide.
    EXPECT_EQ(first.width(), int(h.item("screen")->width()) * 3); // the page's width at three times
}

} // namespace
} // namespace zuvo::test
