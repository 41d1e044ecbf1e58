// The dashboard trend cards' arithmetic: the value axis, which period labels show, dots and bar
// widths, the trading margin and its colour, and which card shows what for a given set of series;
// and on the cards themselves, the dashed grid and what a finger on a point or a bar shows.

#include "support/qml_harness.h"
#include "widgets/chart_period_grouping.h"
#include "widgets/dashboard_trend_charts.h"
#include "widgets/dashboard_trend_data.h"

#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Counts months from zero so that the year carries over: from April, i = 9 gives 3 + 9 = 12, which
// is month 1 of the next year, 202501. The month is padded to two digits because the labels have
// the form yyyyMM.
QList<ChartDataPoint> trendMonths(int count, double value, int year = 2024, int month = 4)
{
    QList<ChartDataPoint> out;
    for (int i = 0; i < count; ++i) {
        const int m = (month - 1 + i) % 12 + 1;
        const int y = year + (month - 1 + i) / 12;
        out.append({QStringLiteral("%1%2").arg(y).arg(m, 2, 10, QLatin1Char('0')), value});
    }
    return out;
}

QStringList tickTexts(const QVariantList &ticks)
{
    QStringList out;
    for (const QVariant &t : ticks)
        out << t.toMap().value("text").toString();
    return out;
}

// The top stands 15 percent of a step above the last line: 3200000 needs four steps of 1000000,
// and 4000000 + 150000 = 4150000. With no data there are no steps, which leaves 150000.
TEST(DashboardTrendCharts, ValueAxisOfMillionsMovesInTenLakhSteps)
{
    const TrendAxis empty = trendAxis(0);
    EXPECT_DOUBLE_EQ(empty.niceInterval, 1000000);
    EXPECT_DOUBLE_EQ(empty.maxY, 150000);
    const TrendAxis big = trendAxis(3200000);
    EXPECT_DOUBLE_EQ(big.niceInterval, 1000000);
    EXPECT_DOUBLE_EQ(big.maxY, 4150000);

    DashboardTrendCharts charts;
    charts.setSales(DashboardTrendCharts::toVariant({{"202404", 3200000}, {"202405", 1000000}}));
    EXPECT_EQ(tickTexts(charts.gap().value("valueTicks").toList()),
              (QStringList{"10L", "20L", "30L", "40L"}));
    EXPECT_DOUBLE_EQ(charts.gap().value("maxY").toDouble(), 4150000);
}

// The value axis follows the months' own range: months near 60 K drew on one 10 L line, flat
// along the foot of the card.
struct TrendAxisCase
{
    const char *name;
    double largest;
    QStringList ticks;
};

class TrendAxisFollowsTheData : public ::testing::TestWithParam<TrendAxisCase>
{
};

// The largest value is May's sales, and the other figures are fixed shares of it, so one number
// sets the range of the whole case. The combined and the gap card must come to the same lines.
TEST_P(TrendAxisFollowsTheData, TheLinesAreAboutFourStepsInIndianUnits)
{
    const TrendAxisCase &c = GetParam();
    DashboardTrendCharts charts;
    charts.setSales(DashboardTrendCharts::toVariant(
        {{"202604", c.largest * 0.55}, {"202605", c.largest}, {"202606", c.largest * 0.8}}));
    charts.setPurchase(
        DashboardTrendCharts::toVariant({{"202604", c.largest * 0.7}, {"202605", c.largest * 0.4}}));
    for (const QVariantMap &card : {charts.combined(), charts.gap()}) {
        EXPECT_EQ(tickTexts(card.value("valueTicks").toList()), c.ticks);
        const QVariantList ticks = card.value("valueTicks").toList();
        // Reading last() of an empty list is not allowed, so an empty axis has to end the test
        // here.
        ASSERT_FALSE(ticks.isEmpty());
        EXPECT_GE(ticks.last().toMap().value("y").toDouble(), c.largest) << "the highest month under a line";
        EXPECT_LT(card.value("maxY").toDouble(), c.largest * 1.6) << "no empty half above the data";
    }
}

// For 450000 the lines go up by 2 lakh, and the third, 6L, is the first at or above the data. The
// case's name becomes the test's suffix, so it must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Ranges, TrendAxisFollowsTheData,
                         ::testing::Values(TrendAxisCase{"NearSixtyThousand", 58400, {"20K", "40K", "60K"}},
                                           TrendAxisCase{"UnderAThousand", 790, {"200", "400", "600", "800"}},
                                           TrendAxisCase{"AFewLakh", 450000, {"2L", "4L", "6L"}},
                                           TrendAxisCase{"Millions", 3200000, {"10L", "20L", "30L", "40L"}},
                                           TrendAxisCase{"Crores", 25000000, {"1Cr", "2Cr", "3Cr"}}),
                         [](const ::testing::TestParamInfo<TrendAxisCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(DashboardTrendCharts, YAxisLabelsDropTrailingZeros)
{
    // A lakh is 100000 and a crore 10000000, so 150000 reads 1.5L and 25000000 reads 2.5Cr. Whole
    // results lose the decimal part, and amounts under a thousand carry no unit.
    const QList<std::pair<double, const char *>> cases{
        {1000000, "10L"}, {25000000, "2.5Cr"}, {150000, "1.5L"}, {5000, "5K"}, {950, "950"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(dashboardYAxisLabel(value), QString::fromUtf8(text)) << value;
}

TEST(DashboardTrendCharts, PeriodLabelsThinOutOnLongAxes)
{
    const auto shown = [](int n) {
        QList<int> out;
        for (int i = 0; i < n; ++i)
            if (dashboardShowsLabel(i, n))
                out << i;
        return out;
    };
    // Up to six labels all show. Seven go in steps of 3 and thirteen in steps of 4. Twenty go in
    // steps of 6, where 18 would crowd the last label, so it gives way to 19.
    EXPECT_EQ(shown(6), (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(shown(7), (QList<int>{0, 3, 6}));
    EXPECT_EQ(shown(20), (QList<int>{0, 6, 12, 19}));
    EXPECT_EQ(shown(13), (QList<int>{0, 4, 8, 12}));

    // An axis position counts as a label only when it is close to a whole number and inside the
    // list: 2.0004 is label 2, while 2.4 lies between two labels, and 5 is past the end of five.
    EXPECT_EQ(dashboardXAxisIndex(2.0004, 5), 2);
    EXPECT_EQ(dashboardXAxisIndex(2.4, 5), std::nullopt);
    EXPECT_EQ(dashboardXAxisIndex(5, 5), std::nullopt);
    EXPECT_EQ(dashboardXAxisIndex(-0.5, 5), std::nullopt);
}

TEST(DashboardTrendCharts, DotsAndBarWidthFollowTheLabelCount)
{
    // Both limits are inclusive: twelve labels still have dots and eight still have the wide bars.
    // One more label changes each.
    EXPECT_TRUE(dashboardShowsDots(12));
    EXPECT_FALSE(dashboardShowsDots(13));
    EXPECT_DOUBLE_EQ(dashboardBarWidth(8), 10);
    EXPECT_DOUBLE_EQ(dashboardBarWidth(9), 6);

    // Through the combined card's own map: 12 monthly labels stay 12 and keep their dots.
    DashboardTrendCharts charts;
    charts.setSales(DashboardTrendCharts::toVariant(trendMonths(12, 100)));
    EXPECT_EQ(charts.combined().value("count").toInt(), 12);
    EXPECT_TRUE(charts.combined().value("showDots").toBool());
    EXPECT_DOUBLE_EQ(charts.combined().value("barWidth").toDouble(), 6);
    // Setting the sales again replaces the series, so the same object now has 8 labels and goes
    // back to the wide bars.
    charts.setSales(DashboardTrendCharts::toVariant(trendMonths(8, 100)));
    EXPECT_DOUBLE_EQ(charts.combined().value("barWidth").toDouble(), 10);
}

TEST(DashboardTrendCharts, MarginColourAndAxis)
{
    // The limits belong to the better colour: exactly 20 is green and exactly 10 is amber, while
    // 9.99 is already red.
    EXPECT_EQ(marginColor(20), QColor::fromRgba(0xFF22C55E));
    EXPECT_EQ(marginColor(10), QColor::fromRgba(0xFFF59E0B));
    EXPECT_EQ(marginColor(9.99), QColor::fromRgba(0xFFEF4444));

    // Months that are all 0 have no spread of their own, yet the axis still needs a height: it
    // runs from -5 to 10 in steps of 5.
    const MarginAxis flat = marginAxis({0, 0, 0});
    EXPECT_DOUBLE_EQ(flat.bottom, -5);
    EXPECT_DOUBLE_EQ(flat.top, 10);
    EXPECT_DOUBLE_EQ(flat.interval, 5);
    // The top reaches past the highest month however high it is, in steps that keep a few lines.
    const MarginAxis wide = marginAxis({-80, 300});
    // The axis leaves room at both ends, 5 under -80 and 15 over 300. The span of 400 in steps of
    // 100 keeps the grid to a few lines.
    EXPECT_DOUBLE_EQ(wide.bottom, -85);
    EXPECT_DOUBLE_EQ(wide.top, 315);
    EXPECT_DOUBLE_EQ(wide.interval, 100);
    // A month of purchases far above its sales stays above the axis, which keeps a few grid lines.
    for (const double low : {-105.0, -200.0, -950.0}) {
        const MarginAxis deep = marginAxis({low, 30});
        EXPECT_LE(deep.bottom, low) << low;
        EXPECT_GE(deep.top, 30) << low;
        EXPECT_LE((deep.top - deep.bottom) / deep.interval, 8) << low;
    }
    EXPECT_DOUBLE_EQ(marginAxis({-200, 30}).bottom, -210);

    // Without sales the margin is 0 and not a division by zero. Otherwise it is the share of sales
    // left after purchases: (200 - 150) / 200 = 25 percent.
    EXPECT_DOUBLE_EQ(tradingMargin(0, 100), 0);
    EXPECT_DOUBLE_EQ(tradingMargin(200, 150), 25);
}

// The margin card's axis over months of every kind: it holds every month, and its highest grid
// line (a whole step under the top) stands at or above the highest month, so the line never climbs
// past the last labelled line. A year whose best month sat above its top line showed so.
class MarginAxisCovers : public ::testing::TestWithParam<QList<double>>
{
};

TEST_P(MarginAxisCovers, EveryMonthLiesUnderALabelledGridLine)
{
    const QList<double> &margins = GetParam();
    const double low = *std::min_element(margins.begin(), margins.end());
    const double high = *std::max_element(margins.begin(), margins.end());
    const MarginAxis axis = marginAxis(margins);
    // Both ends are strict, so even months that are all equal, such as 100 and 100, lie inside the
    // axis and not on its edge.
    EXPECT_LT(axis.bottom, low);
    EXPECT_GT(axis.top, high);
    EXPECT_LE((axis.top - axis.bottom) / axis.interval, 9);

    // As the card draws it: sales of 100 a month against the purchases that give each margin.
    QList<ChartDataPoint> sales, purchase;
    // The index becomes the month number, so a case can hold at most twelve margins; a thirteenth
    // would make the label 202413.
    for (qsizetype i = 0; i < margins.size(); ++i) {
        const QString month = QStringLiteral("2024%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        sales.append({month, 100});
        // With sales of 100, a purchase of 100 - m gives back the margin m: for -30 the purchase
        // is 130, and (100 - 130) / 100 is -30 percent.
        purchase.append({month, 100 - margins[i]});
    }
    DashboardTrendCharts charts;
    charts.setSales(DashboardTrendCharts::toVariant(sales));
    charts.setPurchase(DashboardTrendCharts::toVariant(purchase));
    const QVariantMap card = charts.margin();
    // The card's own margins are measured again, because one above 100 needs a negative purchase.
    // For 300 the purchase is -200, it is read as 200, and the card shows -100.
    double cardLow = 1e300, cardHigh = -1e300; // purchases are read as their size: not always these
    for (const QVariant &m : card.value("margins").toList()) {
        cardLow = std::min(cardLow, m.toDouble());
        cardHigh = std::max(cardHigh, m.toDouble());
    }
    const QVariantList ticks = card.value("valueTicks").toList();
    ASSERT_FALSE(ticks.isEmpty());
    // The small tolerance covers the rounding in a margin that falls right on a grid line, while
    // the last line itself must stay under the top.
    EXPECT_GE(ticks.last().toMap().value("y").toDouble(), cardHigh - 1e-9);
    EXPECT_LT(ticks.last().toMap().value("y").toDouble(), card.value("top").toDouble());
    EXPECT_LT(card.value("bottom").toDouble(), cardLow);
}

// The cases include equal months, months close together, spreads across zero and one month far
// below the rest, so the step has to suit both a narrow and a very wide range.
INSTANTIATE_TEST_SUITE_P(Months, MarginAxisCovers,
                         ::testing::Values(QList<double>{0, 0, 0}, QList<double>{30, 33.3, 32},
                                           QList<double>{-30, 33.3, -66.7, 31.8},
                                           QList<double>{-119.7, 4.3, 47.7, -79.1, -22.1, -22.1, -182.4,
                                                         -101.7, -74.5, -51.8, -71.7, -14.1},
                                           QList<double>{-80, -140, -60}, QList<double>{40, -3900, 20},
                                           QList<double>{100, 100}, QList<double>{-300, -250},
                                           QList<double>{-97, -97}, QList<double>{-80, 300},
                                           QList<double>{49.9, 50, 50.1}, QList<double>{-5, 75}));

TEST(DashboardTrendCharts, APeriodWithoutSalesCountsAsZeroMarginInTheAverage)
{
    DashboardTrendCharts charts;
    charts.setSales(DashboardTrendCharts::toVariant({{"202404", 0}, {"202405", 1000}}));
    charts.setPurchase(DashboardTrendCharts::toVariant({{"202404", 100}, {"202405", 600}}));
    const QVariantMap margin = charts.margin();
    // April bought 100 and sold nothing, which counts as 0, and May gives (1000 - 600) / 1000 =
    // 40. The average is taken over the periods, (0 + 40) / 2 = 20; from the totals it would be
    // 30.
    EXPECT_EQ(margin.value("margins").toList(), (QVariantList{0.0, 40.0}));
    EXPECT_EQ(margin.value("averageText").toString(), "Avg 20.0%");
    // The colour follows the average, and 20.0 just reaches the green limit.
    EXPECT_EQ(margin.value("marginColor").value<QColor>(), QColor::fromRgba(0xFF22C55E));
}

TEST(DashboardTrendCharts, WhichCardShowsWhat)
{
    // Visible and hasData are separate answers: a card can stand on the dashboard and still have
    // nothing to draw. Profit alone makes only the combined card visible, and without data.
    struct Case
    {
        const char *name;
        QList<ChartDataPoint> sales, purchase, profit;
        bool combinedVisible, combinedData, gapVisible, gapData, marginVisible, marginData;
    };
    const QList<Case> cases{
        {"nothing at all", {}, {}, {}, false, false, false, false, false, false},
        {"only profit", {}, {}, {{"202404", 500}}, true, false, false, false, false, false},
        {"sales and purchases within a paisa",
         {{"202404", 0.004}},
         {{"202404", -0.005}},
         {},
         true,
         false,
         true,
         false,
         true,
         false},
        {"real figures",
         {{"202404", 1000}},
         {{"202404", 400}},
         {{"202404", 600}},
         true,
         true,
         true,
         true,
         true,
         true},
    };
    for (const Case &c : cases) {
        // A new object for each case, so no series from the case before is left behind.
        DashboardTrendCharts charts;
        charts.setSales(DashboardTrendCharts::toVariant(c.sales));
        charts.setPurchase(DashboardTrendCharts::toVariant(c.purchase));
        charts.setProfit(DashboardTrendCharts::toVariant(c.profit));
        EXPECT_EQ(charts.combined().value("visible").toBool(), c.combinedVisible) << c.name;
        EXPECT_EQ(charts.combined().value("hasData").toBool(), c.combinedData) << c.name;
        EXPECT_EQ(charts.gap().value("visible").toBool(), c.gapVisible) << c.name;
        EXPECT_EQ(charts.gap().value("hasData").toBool(), c.gapData) << c.name;
        EXPECT_EQ(charts.margin().value("visible").toBool(), c.marginVisible) << c.name;
        EXPECT_EQ(charts.margin().value("hasData").toBool(), c.marginData) << c.name;
    }
}

TEST(DashboardTrendCharts, LabelsFollowTheLongerSeriesThenTheRest)
{
    const auto t =
        prepareTrendData({{"202405", 1}, {"202406", 2}}, {{"202404", 5}, {"202405", 6}, {"202407", 7}});
    ASSERT_TRUE(t);
    // Purchases have three labels against two for sales, so theirs come first, and 202406, known
    // only to sales, is added at the end even though it is earlier than 202407. The sales values
    // follow that order, with 0 where a month has none.
    EXPECT_EQ(t->sortedLabels, (QStringList{"202404", "202405", "202407", "202406"}));
    EXPECT_EQ(t->salesY, (QList<double>{0, 1, 0, 2}));
    // A gap keeps its sign in the combined card, while the bars draw its size.
    const auto combined = prepareCombinedTrend({{"202404", 100}}, {{"202404", -300}}, {});
    ASSERT_TRUE(combined);
    // The purchase of -300 is read by its size, so the gap is 100 - 300 = -200; with its sign kept
    // it would come out as 400.
    EXPECT_EQ(combined->gaps, (QList<double>{-200}));
}

// Qt's spline through a nil month dipped below the axis: each span of the drawn lines stays between
// the two months it joins, and passes through each month's value.
TEST(DashboardTrendCharts, TheCombinedLinesNeverOvershootAMonthNorDipBelowANilOne)
{
    DashboardTrendCharts t;
    t.setSales(DashboardTrendCharts::toVariant(
        {{"202404", 500000}, {"202405", 0}, {"202406", 600000}, {"202407", 50000}}));
    t.setPurchase(
        DashboardTrendCharts::toVariant({{"202404", 0}, {"202405", 700000}, {"202406", 0}, {"202407", 0}}));
    const QVariantMap c = t.combined();
    for (const char *key : {"salesCurve", "purchaseCurve"}) {
        SCOPED_TRACE(key);
        const QVariantList values =
            c.value(QString::fromLatin1(key) == QLatin1String("salesCurve") ? QStringLiteral("sales")
                                                                            : QStringLiteral("purchase"))
                .toList();
        const QVariantList points = c.value(QLatin1String(key)).toList();
        // There must be more curve points than months. A curve that held just the months would
        // pass the checks below without testing anything between them.
        ASSERT_GT(points.size(), values.size());
        for (const QVariant &v : points) {
            const double x = v.toMap().value(QStringLiteral("x")).toDouble();
            const double y = v.toMap().value(QStringLiteral("y")).toDouble();
            // The whole part of x names the month on the left: x = 1.4 lies between months 1 and
            // 2, so the sales curve must stay between 0 and 600000. At the last month both
            // neighbours are the last value.
            const int left = std::clamp(int(std::floor(x)), 0, int(values.size()) - 1);
            const int right = std::min(left + 1, int(values.size()) - 1);
            const double a = values[left].toDouble(), b = values[right].toDouble();
            EXPECT_GE(y, std::min(a, b) - 1e-6) << "at x " << x;
            EXPECT_LE(y, std::max(a, b) + 1e-6) << "at x " << x;
            // At a whole x the curve has to meet the month's own value; staying between two
            // neighbours would not be enough there.
            if (std::abs(x - std::round(x)) < 1e-9)
                EXPECT_NEAR(y, values[int(std::round(x))].toDouble(), 1e-6);
        }
    }
}

TEST(DashboardTrendCharts, RangeLabelOfASinglePoint)
{
    // A range from January to December takes its single year, while one from April to March takes
    // both years, the second with two digits.
    EXPECT_EQ(rangeTrendLabel(QDate(2024, 1, 1), QDate(2024, 12, 31)), "2024");
    EXPECT_EQ(rangeTrendLabel(QDate(2024, 4, 1), QDate(2025, 3, 31)), "2024-25");
}

// Three months: sales 10 L, 20 L, 15 L against purchases 6 L, 25 L, 10 L.
class DashboardTrendTouch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem {\n"
                         "DashboardTrendCharts { id: t; objectName: \"trends\" }\n"
                         "Column { width: 380\n"
                         "CombinedTrendChart { width: 380; trend: t.combined }\n"
                         "GapAreaChart { width: 380; trend: t.gap }\n"
                         "ProfitMarginChart { width: 380; trend: t.margin } } }"),
                  nullptr);
        h.root()->window()->resize(420, 1400); // all three cards on screen
        QObject *trends = h.find("trends");
        // The series are set after loading, so the cards are tested through their bindings to the
        // trend object, and the pointer tests start once these have settled.
        trends->setProperty("sales", DashboardTrendCharts::toVariant(
                                         {{"202404", 1000000}, {"202405", 2000000}, {"202406", 1500000}}));
        trends->setProperty("purchase", DashboardTrendCharts::toVariant(
                                            {{"202404", 600000}, {"202405", 2500000}, {"202406", 1000000}}));
        h.settle(200);
    }
    // Presses the card's plot area at label position x and value y, in its axis units.
    QStringList pressAt(const char *touch, double x, double y)
    {
        // The plot area and the axis limits are read from the card itself, so a press aims at a
        // figure and not at fixed pixels, and still hits when the layout changes.
        QQuickItem *area = h.item(touch);
        const QRectF plot = area->property("plotArea").toRectF();
        const double xMin = area->property("xMin").toDouble(), xMax = area->property("xMax").toDouble();
        const double yMin = area->property("yMin").toDouble(), yMax = area->property("yMax").toDouble();
        // Turns axis units into pixels. The vertical part is flipped because screen y grows
        // downwards: the value yMin lands on the bottom edge of the plot and yMax on the top edge.
        const QPointF local(plot.x() + plot.width() * (x - xMin) / (xMax - xMin),
                            plot.y() + plot.height() * (1 - (y - yMin) / (yMax - yMin)));
        // The point is kept so that release() and a slide can start from where the press was;
        // neither makes sense before a pressAt().
        last = area->mapToScene(local).toPoint();
        QTest::mousePress(area->window(), Qt::LeftButton, {}, last);
        h.settle(20);
        return tooltip(touch);
    }
    QStringList tooltip(const char *touch)
    {
        QStringList out;
        // A card without a tooltip gives a null pointer from value(0), and a hidden box counts the
        // same, so both come back as an empty list.
        QQuickItem *box = h.items("chartTooltip", h.item(touch)).value(0);
        if (!box || !box->isVisible())
            return out;
        // Hidden text items are skipped, as an item can stay in the box with its old text after it
        // is no longer shown.
        for (QQuickItem *text : h.items("chartTooltipText", box))
            if (text->isVisible())
                out << text->property("text").toString();
        return out;
    }
    void release(const char *touch)
    {
        QTest::mouseRelease(h.item(touch)->window(), Qt::LeftButton, {}, last);
        h.settle(20);
    }
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    QPoint last;
};

TEST_F(DashboardTrendTouch, AFingerOnAPointOrABarShowsItsPeriodAndFigures)
{
    // Low inside April's bar (a 4 L gap): the bar's profit.
    EXPECT_EQ(pressAt("combinedTouch", 0, 200000), QStringList{"Apr-24\nProfit: 4.00 L"});
    release("combinedTouch");
    EXPECT_TRUE(tooltip("combinedTouch").isEmpty()) << "the box goes with the finger";
    // Above May's bar: both lines' points, each in its series' colour.
    EXPECT_EQ(pressAt("combinedTouch", 1, 2800000),
              (QStringList{"May-24\nSales: 20.00 L", "May-24\nPurchase: 25.00 L"}));
    // The first text belongs to sales, so its colour has to be the one of the sales line.
    QQuickItem *first = h.items("chartTooltipText", h.item("combinedTouch")).value(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->property("color").value<QColor>(), QColor("#2D8BE0"));
    // Sliding along the axis moves to the next period.
    QTest::mouseMove(h.item("combinedTouch")->window(), last + QPoint(60, 0));
    h.settle(20);
    // The button is still down during the move, so the box must follow the pointer without a new
    // press; only its first text is checked.
    EXPECT_EQ(tooltip("combinedTouch").value(0), "Jun-24\nSales: 15.00 L");
    release("combinedTouch");

    // April sold 10 L and bought 6 L, which leaves a profit of 4 L. It stands with the sales in
    // the first text, while purchases have a text of their own.
    EXPECT_EQ(pressAt("gapTouch", 0, 1000000),
              (QStringList{"Apr-24\nSales: 10.00 L\nProfit: 4.00 L", "Purchase: 6.00 L"}));
    release("gapTouch");
    // June's margin is (15 - 10) / 15 = 33.3 percent, and the press at 30 only has to come near
    // that point.
    EXPECT_EQ(pressAt("marginTouch", 2, 30), QStringList{"Jun-24\nMargin: 33.3%\nProfit: 5.00 L"});
    release("marginTouch");
    // May bought more than it sold: its profit reads as a loss, not as a profit of the same size.
    EXPECT_EQ(pressAt("gapTouch", 1, 2000000),
              (QStringList{"May-24\nSales: 20.00 L\nProfit: -5.00 L", "Purchase: 25.00 L"}));
    release("gapTouch");
    // May gives (20 - 25) / 20 = -25 percent, so the press goes below the zero line.
    EXPECT_EQ(pressAt("marginTouch", 1, -25), QStringList{"May-24\nMargin: -25.0%\nProfit: -5.00 L"});
    release("marginTouch");
}

TEST_F(DashboardTrendTouch, GridLinesAreDashedAtEveryIntervalBetweenTheAxisEnds)
{
    // Largest value 25 L: lines at 10 L, 20 L and 30 L under a top of 31.5 L.
    const QList<QQuickItem *> lines = h.items("gridLine", h.item("combinedTrendChart"));
    ASSERT_EQ(lines.size(), 3);
    for (QQuickItem *line : lines) {
        // The path is a plain child object of the line and not a visual item, so it is searched
        // for among all descendants by its class name.
        QObject *path = nullptr;
        for (QObject *child : line->findChildren<QObject *>())
            if (QByteArray(child->metaObject()->className()).contains("ShapePath"))
                path = child;
        ASSERT_TRUE(path);
        EXPECT_EQ(path->property("strokeStyle").toInt(), int(Qt::DashLine));
        const QVariantList dashes = path->property("dashPattern").toList();
        const double width = path->property("strokeWidth").toDouble();
        ASSERT_EQ(dashes.size(), 2);
        // Qt gives dash lengths in multiples of the stroke width, so they are multiplied by it to
        // get 4 units on and 4 off, whatever the width of the line.
        EXPECT_DOUBLE_EQ(dashes[0].toDouble() * width, 4);
        EXPECT_DOUBLE_EQ(dashes[1].toDouble() * width, 4);
    }
    // The margin card's lines follow its own axis: margins 40, -25 and 33.3 give -30 to 50 in
    // steps of 20, so lines at -20, 0, 20 and 40.
    EXPECT_EQ(h.items("gridLine", h.item("profitMarginChart")).size(), 4);
}

TEST(ChartPeriodGrouping, GroupsAndMergesMonthsToFitAPhone)
{
    // The last count of each period is tested with the one after it: 16 months are still monthly
    // and 48 still quarterly.
    EXPECT_EQ(autoSelectPeriod(16), ChartPeriod::monthly);
    EXPECT_EQ(autoSelectPeriod(17), ChartPeriod::quarterly);
    EXPECT_EQ(autoSelectPeriod(48), ChartPeriod::quarterly);
    EXPECT_EQ(autoSelectPeriod(49), ChartPeriod::yearly);

    const auto labels = [](const QList<ChartDataPoint> &points) {
        QStringList out;
        for (const auto &p : points)
            out << p.label;
        return out;
    };
    ReportChartData year;
    year.points = trendMonths(12, 1);
    // Quarters follow a year that starts in April, so January to March 2025 is Q4'24 and not the
    // first quarter of 2025.
    EXPECT_EQ(labels(aggregateChartData(year, ChartPeriod::quarterly).points),
              (QStringList{"Q1'24", "Q2'24", "Q3'24", "Q4'24"}));
    ReportChartData three;
    three.points = trendMonths(36, 1, 2023, 1);
    // The 36 months run from January 2023 to December 2025. The first three belong to the year
    // that began in April 2022, so three calendar years touch four financial ones.
    EXPECT_EQ(labels(aggregateChartData(three, ChartPeriod::yearly).points),
              (QStringList{"FY22", "FY23", "FY24", "FY25"}));
    ReportChartData long36;
    long36.points = trendMonths(36, 1);
    // Thirty-six months are too many for a monthly axis, so they are merged by threes into twelve
    // points. The values are added up, 1 + 1 + 1 = 3, and the label names the first and last
    // month.
    const auto merged = aggregateChartData(long36, ChartPeriod::monthly).points;
    ASSERT_EQ(merged.size(), 12);
    EXPECT_EQ(merged[0].label, "Apr-Jun-24");
    EXPECT_EQ(merged[3].label, "Jan-Mar-25");
    EXPECT_DOUBLE_EQ(merged[0].value, 3);
    ReportChartData thirteen;
    thirteen.points = trendMonths(13, 1);
    // Thirteen months are merged by twos, which makes six pairs and a last month on its own, seven
    // points in all.
    EXPECT_EQ(aggregateChartData(thirteen, ChartPeriod::monthly).points.size(), 7);
    // A name is no period: quarters and years leave it out.
    ReportChartData named;
    named.points = {{"Acme Traders", 5}};
    EXPECT_TRUE(aggregateChartData(named, ChartPeriod::quarterly).points.isEmpty());
    // The monthly view has no need to read a date from the label, so a named point passes through
    // there.
    EXPECT_EQ(aggregateChartData(named, ChartPeriod::monthly).points.size(), 1);

    // The part that both ends share is written once: FY in the first case and the year in the
    // second. Quarters of different years share nothing that can go, so the label stays whole.
    EXPECT_EQ(_shortenMergedLabel("FY22-FY24"), "FY22-24");
    EXPECT_EQ(_shortenMergedLabel("Q1'24-Q2'24"), "Q1-Q2'24");
    EXPECT_EQ(_shortenMergedLabel("Q4'23-Q1'24"), "Q4'23-Q1'24");
    EXPECT_EQ(formatChartLabel("202404"), "Apr-24");
    // Sixteen characters are the limit. A longer text keeps its first 14 and gets two dots, which
    // makes 16 again; a label in the form yyyyMM is turned into a month name instead.
    EXPECT_EQ(formatChartLabel("Sixteen chars ok"), "Sixteen chars ok");
    EXPECT_EQ(formatChartLabel("Seventeen chars x"), "Seventeen char..");
}

} // namespace
