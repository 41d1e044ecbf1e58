// The pie, range line and candlestick pictures of the report chart.

#include "utils/amount_formatter.h"
#include "widgets/charts/report_chart_model.h"

#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

// Labels are P0, P1 and so on by position, so the legend and tooltip texts expected below show
// which point they came from.
ReportChartData kindSeries(const QList<double> &values, ReportChartType type)
{
    ReportChartData d;
    d.chartType = type;
    for (qsizetype i = 0; i < values.size(); ++i)
        d.points.append({QString("P%1").arg(i), values[i]});
    return d;
}

// The values add up to 100, so each one is its own percentage. The 5% slice loses its text but is
// still drawn and keeps its legend entry. The radius is a quarter of the height: 220 / 4 = 55.
TEST(PieRangeCandleModel, PieSharesAndSmallSlicesWithoutText)
{
    const ChartScene s =
        ReportChartModel::build(kindSeries({50, 30, 15, 5}, ReportChartType::pie), 220, false);
    ASSERT_EQ(s.kind, ChartSceneKind::pie);
    QStringList shares;
    for (const ChartSlice &sl : s.slices)
        shares << sl.share;
    EXPECT_EQ(shares, (QStringList{"50.0%", "30.0%", "15.0%", ""}));
    EXPECT_DOUBLE_EQ(s.pieRadius, 55);
    ASSERT_EQ(s.legend.size(), 4);
    EXPECT_EQ(s.legend[3].text, "P3 " + AmountFormatter::shortText(5));
}

// The thirteenth slice takes the first slice's colour again, so the palette holds twelve. A slice
// cannot have a negative size, so -40 is drawn as 40 while the legend keeps the sign.
TEST(PieRangeCandleModel, PiePaletteWrapsAndNegativesDrawTheirMagnitude)
{
    QList<double> thirteen(13, 10);
    thirteen[1] = -40;
    const ChartScene s = ReportChartModel::build(kindSeries(thirteen, ReportChartType::pie), 200, false);
    ASSERT_EQ(s.slices.size(), 13);
    EXPECT_EQ(s.slices[12].color, s.slices[0].color);
    EXPECT_EQ(s.slices[0].color, QColor(0x2D8BE0));
    EXPECT_EQ(s.slices[11].color, QColor(0x795548));
    EXPECT_DOUBLE_EQ(s.slices[1].value, 40);
    EXPECT_EQ(s.legend[1].text, "P1 -40"); // the value, sign and all
    EXPECT_DOUBLE_EQ(s.pieRadius, 50);
}

// With 100 as the largest value the bands meet at 66 and 33, so 100 is high, 50 is in the middle
// and 10 is low. The stretch colours fit the mean of the two ends: 100 and 50 give 75, green; 50
// and 10 give 30, red. Neither stretch takes the amber of the point they share.
TEST(PieRangeCandleModel, RangeLineColoursDotsAndStretchesByBand)
{
    const ChartScene s =
        ReportChartModel::build(kindSeries({100, 50, 10}, ReportChartType::rangeLine), 200, false);
    const QColor green(0x16A34A), amber(0xF59E0B), red(0xEF4444);
    ASSERT_EQ(s.dots.size(), 3);
    EXPECT_EQ(s.dots[0].fill, green);
    EXPECT_EQ(s.dots[1].fill, amber);
    EXPECT_EQ(s.dots[2].fill, red);
    ASSERT_EQ(s.lines.size(), 3); // two stretches, then the carrier of the fill
    EXPECT_EQ(s.lines[0].color, green);
    EXPECT_EQ(s.lines[1].color, red);
    // The last line has no width, so it is not seen as a stroke. It also holds the tooltips for
    // the points, which is why tips are read from it.
    EXPECT_DOUBLE_EQ(s.lines[2].width, 0);
    ASSERT_EQ(s.references.size(), 2);
    EXPECT_DOUBLE_EQ(s.references[0].at, 66);
    EXPECT_EQ(s.references[0].label, "High");
    EXPECT_DOUBLE_EQ(s.references[1].at, 33);
    EXPECT_EQ(s.lines[2].tips[0], "P0\n" + AmountFormatter::shortSpaced(100) + " (High)");
}

TEST(PieRangeCandleModel, RangeLineOfOnePointHasNoStretch)
{
    const ChartScene s =
        ReportChartModel::build(kindSeries({125000}, ReportChartType::rangeLine), 200, false);
    // The line left over is the invisible carrier: a stretch needs two points, but the fill and
    // the tooltip do not.
    ASSERT_EQ(s.lines.size(), 1);
    EXPECT_EQ(s.dots.size(), 1);
    EXPECT_EQ(s.references.size(), 2);
    ASSERT_EQ(s.legend.size(), 3);
    EXPECT_EQ(s.legend[2].text, "Low");
    EXPECT_TRUE(s.legend[0].dot);
    EXPECT_EQ(s.lines[0].tips[0], "P0\n1.25 L (High)");
}

// A candle opens at the previous close, and its wick runs past the body by 30% of the body's
// height at both ends. The second goes from 100 to 120, so 0.3 * 20 = 6 gives 94 to 126; the third
// falls from 120 to 90, so 9 gives 81 to 129.
TEST(PieRangeCandleModel, CandlesOpenAtThePreviousCloseWithThirtyPercentWicks)
{
    const ChartScene s =
        ReportChartModel::build(kindSeries({100, 120, 90}, ReportChartType::candlestick), 200, false);
    ASSERT_EQ(s.bars.size(), 6); // wick, body per candle
    struct Expect
    {
        double low, high, bodyFrom, bodyTo;
        QColor color;
    } expect[] = {{100, 100, 100, 100, QColor(0x16A34A)},
                  {94, 126, 100, 120, QColor(0x16A34A)},
                  {81, 129, 90, 120, QColor(0xEF4444)}};
    // The highest wick of 129 leads to an upper end of 153, so the minimum body is 0.015 * 153 =
    // 2.295.
    const double minBody = 0.015 * s.upper;
    EXPECT_DOUBLE_EQ(s.upper, 153);
    for (int i = 0; i < 3; ++i) {
        // Wick and body alternate in the list, so candle i has its wick at 2i and its body at 2i +
        // 1.
        const ChartBar &wick = s.bars[2 * i], &body = s.bars[2 * i + 1];
        EXPECT_NEAR(wick.from, expect[i].low, 1e-9) << i;
        EXPECT_NEAR(wick.to, expect[i].high, 1e-9) << i;
        EXPECT_EQ(body.color, expect[i].color) << i;
        EXPECT_DOUBLE_EQ(wick.opacity, 0.6);
        EXPECT_TRUE(wick.tooltip.isEmpty());
        // The first candle has no previous close and opens at its own, which leaves a body of no
        // height. Its minimum body is checked after the loop instead.
        if (i > 0) {
            EXPECT_DOUBLE_EQ(body.from, expect[i].bodyFrom) << i;
            EXPECT_DOUBLE_EQ(body.to, expect[i].bodyTo) << i;
        }
    }
    // The first candle has the minimum body centred on its close.
    EXPECT_NEAR(s.bars[1].from, 100 - minBody / 2, 1e-9);
    EXPECT_NEAR(s.bars[1].to, 100 + minBody / 2, 1e-9);
    EXPECT_EQ(s.bars[5].tooltip, "P2\n" + AmountFormatter::shortSpaced(90));
    EXPECT_EQ(s.legend[0].text, "Up");
    EXPECT_EQ(s.legend[1].text, "Down");
}

// A single close has no predecessor to open from. The scene is empty with its own text, which
// differs from the one for a period without data.
TEST(PieRangeCandleModel, OneCandleIsNotEnough)
{
    const ChartScene s = ReportChartModel::build(kindSeries({100}, ReportChartType::candlestick), 200, false);
    EXPECT_EQ(s.kind, ChartSceneKind::empty);
    EXPECT_EQ(s.emptyText, "Not enough data for candlestick");
}

} // namespace
} // namespace zuvo::test
