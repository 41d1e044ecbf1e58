// The report chart's picture computed without a window: scales, label rules, marks and empty states.

#include "utils/amount_formatter.h"
#include "widgets/charts/report_chart_model.h"

#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

// Labels run from 202401 to 202409 and then start again, so a tenth point repeats the first label.
// Tests with more than nine points must tell them apart by position and not by label.
ReportChartData series(const QList<double> &values, ReportChartType type, const QList<quint32> &legend = {})
{
    ReportChartData d;
    d.chartType = type;
    for (qsizetype i = 0; i < values.size(); ++i)
        d.points.append({QString("2024%1").arg(i % 9 + 1, 2, 10, QLatin1Char('0')), values[i]});
    for (quint32 c : legend)
        d.legend.append({"item", c});
    return d;
}

QList<double> labelsAt(const QList<ChartLabel> &labels)
{
    QList<double> out;
    for (const ChartLabel &l : labels)
        out << l.at;
    return out;
}

// The largest magnitude, 400, gives steps of 100. The minimum of -250 moves down to the next whole
// step, -300. Headroom of 2% of the top, 8, is then added at both ends, giving 408 and -308.
// Labels stop at the whole steps and leave the headroom bare.
TEST(ReportChartModel, SignedBarsHangBelowZeroWithRuleALabels)
{
    const ChartScene s = ReportChartModel::build(series({100, -250, 400}, ReportChartType::bar), 200, false);
    EXPECT_DOUBLE_EQ(s.interval, 100);
    EXPECT_DOUBLE_EQ(s.top, 400);
    EXPECT_DOUBLE_EQ(s.upper, 408);
    EXPECT_DOUBLE_EQ(s.adjustedMin, -300);
    EXPECT_DOUBLE_EQ(s.lower, -308);
    EXPECT_EQ(labelsAt(s.valueLabels), (QList<double>{-300, -200, -100, 0, 100, 200, 300, 400}));
    // Below zero the positions read as negative amounts.
    EXPECT_EQ(s.valueLabels[0].text, "-300");
    EXPECT_EQ(s.valueLabels[3].text, AmountFormatter::shortText(0));
    EXPECT_EQ(s.valueLabels[7].text, "400");
    ASSERT_EQ(s.bars.size(), 3);
    EXPECT_EQ(s.bars[1].color, QColor(0xEF4444));
    // The bar ends at its signed value and is rounded at the end away from zero, which is the
    // bottom for a negative one.
    EXPECT_DOUBLE_EQ(s.bars[1].to, -250);
    EXPECT_TRUE(s.bars[1].roundBottom);
    EXPECT_FALSE(s.bars[1].roundTop);
    EXPECT_TRUE(s.bars[0].roundTop);
    EXPECT_EQ(s.bars[0].color, QColor(0x2D8BE0));
    // Without negatives rule A leaves 0 out.
    const ChartScene up = ReportChartModel::build(series({100, 250, 400}, ReportChartType::bar), 200, false);
    EXPECT_EQ(labelsAt(up.valueLabels), (QList<double>{100, 200, 300, 400}));
    EXPECT_DOUBLE_EQ(up.lower, 0);
}

// This kind draws magnitudes: -250 becomes a bar up to 250 without the red used for negatives in
// plain bars, and the scale starts at 0.
TEST(ReportChartModel, GradientBarsStandUpwardsInTheirColour)
{
    const ChartScene s =
        ReportChartModel::build(series({100, -250, 400}, ReportChartType::gradientBar), 200, false);
    ASSERT_EQ(s.bars.size(), 3);
    QList<double> heights;
    for (const ChartBar &b : s.bars) {
        heights << b.to;
        EXPECT_NE(b.color, QColor(0xEF4444));
        EXPECT_DOUBLE_EQ(b.gradientBottomOpacity, 0.3);
    }
    EXPECT_EQ(heights, (QList<double>{100, 250, 400}));
    EXPECT_DOUBLE_EQ(s.lower, 0);
    EXPECT_FALSE(labelsAt(s.valueLabels).contains(0)); // rule B
}

struct IntervalCase
{
    // The largest value is the input; the other three are the scale expected from it.
    double largest, interval, top, upper;
};
class NiceInterval : public ::testing::TestWithParam<IntervalCase>
{
};
TEST_P(NiceInterval, AboutFourStepsAndTwoPercentHeadroom)
{
    const IntervalCase c = GetParam();
    // The first value is half the second, so the second alone decides the scale.
    const ChartScene s =
        ReportChartModel::build(series({c.largest / 2, c.largest}, ReportChartType::bar), 200, false);
    EXPECT_DOUBLE_EQ(s.interval, c.interval);
    EXPECT_DOUBLE_EQ(s.top, c.top);
    EXPECT_NEAR(s.upper, c.upper, 1e-9);
}
// A quarter of the largest is taken up to a round step: 123456 / 4 = 30864 gives 50000, the top is
// the next whole step, 150000, and 2% more gives 153000. For 0.5 the step is 1 and not a fraction,
// so the top is 1 and the upper end 1.02.
INSTANTIATE_TEST_SUITE_P(ReportChartModel, NiceInterval,
                         ::testing::Values(IntervalCase{123456, 50000, 150000, 153000},
                                           IntervalCase{0.5, 1, 1, 1.02}, IntervalCase{800, 200, 800, 816},
                                           IntervalCase{400, 100, 400, 408}));

struct ThinningCase
{
    ReportChartType type;
    bool thinned;
};
class CategoryThinning : public ::testing::TestWithParam<ThinningCase>
{
};
TEST_P(CategoryThinning, ElevenPointsLabelEvenOnesOrAll)
{
    const ChartScene s =
        ReportChartModel::build(series({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, GetParam().type), 200, false);
    // Labels are compared by position on the axis. A thinned axis starts at 0 and, with eleven
    // points, also keeps the last one, 10.
    const QList<double> even{0, 2, 4, 6, 8, 10}, all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(labelsAt(s.categoryLabels), GetParam().thinned ? even : all);
}
// Thinning depends on the kind of chart as well as the number of points: the same eleven points
// lose every other label in five of these kinds and keep them all in the other four.
INSTANTIATE_TEST_SUITE_P(ReportChartModel, CategoryThinning,
                         ::testing::Values(ThinningCase{ReportChartType::bar, true},
                                           ThinningCase{ReportChartType::gradientBar, true},
                                           ThinningCase{ReportChartType::lollipop, true},
                                           ThinningCase{ReportChartType::line, true},
                                           ThinningCase{ReportChartType::candlestick, true},
                                           ThinningCase{ReportChartType::area, false},
                                           ThinningCase{ReportChartType::stepLine, false},
                                           ThinningCase{ReportChartType::scatter, false},
                                           ThinningCase{ReportChartType::horizontalBar, false}));

// Two legend entries for two points are matched by position. With three points the match is
// dropped for the whole chart, and all bars take the first legend colour, including the second,
// which has an entry of its own.
TEST(ReportChartModel, LegendColoursBarsOnlyWhenItMatchesThePoints)
{
    const ChartScene two =
        ReportChartModel::build(series({10, 20}, ReportChartType::bar, {0xFF16A34A, 0xFF8B5CF6}), 200, false);
    EXPECT_EQ(two.bars[0].color, QColor(0x16A34A));
    EXPECT_EQ(two.bars[1].color, QColor(0x8B5CF6));
    const ChartScene three = ReportChartModel::build(
        series({10, 20, 30}, ReportChartType::bar, {0xFF16A34A, 0xFF8B5CF6}), 200, false);
    for (const ChartBar &b : three.bars)
        EXPECT_EQ(b.color, QColor(0x16A34A));
}

// The label must come through uncut, because any shortening in the model would also reach the
// tooltip built from the same name.
TEST(ReportChartModel, LongNamesReachTheAxisWholeAndTooltipsCarryLabelAndAmount)
{
    ReportChartData d;
    d.chartType = ReportChartType::bar;
    d.points = {{"Sharma Traders Private", 125000}};
    const ChartScene s = ReportChartModel::build(d, 200, false);
    ASSERT_EQ(s.categoryLabels.size(), 1); // one point still gets a full scale and a label
    EXPECT_EQ(s.categoryLabels[0].text, "Sharma Traders Private");
    EXPECT_EQ(s.bars[0].tooltip, "Sharma Traders Private\n" + AmountFormatter::shortSpaced(125000));
    EXPECT_GT(s.top, 0);
}

// The radius follows the size and not the sign: -40 is the largest magnitude and gets 16, while
// 10, a quarter of it, gets 7. The negative point is also placed at +40. The x range leaves half a
// slot beside the first and last positions, 0 and 1.
TEST(ReportChartModel, ScatterDotsGrowWithTheMagnitude)
{
    const ChartScene s = ReportChartModel::build(series({10, -40}, ReportChartType::scatter), 200, false);
    ASSERT_EQ(s.dots.size(), 2);
    EXPECT_DOUBLE_EQ(s.dots[0].radius, 7);
    EXPECT_DOUBLE_EQ(s.dots[1].radius, 16);
    EXPECT_DOUBLE_EQ(s.dots[1].y, 40);
    EXPECT_DOUBLE_EQ(s.xMin, -0.5);
    EXPECT_DOUBLE_EQ(s.xMax, 1.5);
}

// Each point adds two bars, stem then head, so the second point's head is bars[3]. The head covers
// 3% of the upper end, 0.03 * 408 = 12.24, down from the value: 400 - 12.24 = 387.76. For the
// value 5 that would reach -7.24, so it is held at 0.
TEST(ReportChartModel, LollipopStemAndHeadStandSideBySide)
{
    const ChartScene s = ReportChartModel::build(series({400, 5}, ReportChartType::lollipop), 200, false);
    ASSERT_EQ(s.bars.size(), 4);
    const ChartBar &stem = s.bars[0], &head = s.bars[1];
    EXPECT_DOUBLE_EQ(stem.width, 2);
    EXPECT_DOUBLE_EQ(stem.opacity, 0.5);
    EXPECT_DOUBLE_EQ(head.width, 14);
    EXPECT_DOUBLE_EQ(head.offset - stem.offset, 1 + 2 + 7); // half the stem, the gap, half the head
    EXPECT_NEAR(head.from, 400 - 0.03 * 408, 1e-9);
    EXPECT_DOUBLE_EQ(s.bars[3].from, 0); // a head below 3 % starts at 0
}

TEST(ReportChartModel, ZerosOrNoPointsShowTheEmptyTextForEveryKind)
{
    // Looping over the full list of kinds brings a newly listed one under this rule too.
    // Candlestick is included: with no points or only zeros it shows this general text and not its
    // own message about too little data.
    for (ReportChartType type : allReportChartTypes()) {
        for (const QList<double> &values : {QList<double>{}, QList<double>{0, 0, 0}}) {
            const ChartScene s = ReportChartModel::build(series(values, type), 200, true);
            EXPECT_EQ(s.kind, ChartSceneKind::empty) << reportChartTypeName(type).toStdString();
            EXPECT_EQ(s.emptyText, "No data for selected period") << reportChartTypeName(type).toStdString();
            EXPECT_EQ(s.mutedColor, QColor(0x8A8A9A));
            // The requested height survives in an empty scene, so the chart keeps its place when
            // there is nothing to draw.
            EXPECT_DOUBLE_EQ(s.height, 200);
        }
    }
}

} // namespace
} // namespace zuvo::test
