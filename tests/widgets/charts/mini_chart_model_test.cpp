// The metric mini chart: about three steps, the signed bars, the ranked rows and the tick texts.

#include "widgets/charts/chart_scene_painter.h"
#include "widgets/charts/metric_mini_chart_model.h"

#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

// Gives the values consecutive months from April 2024 as yyyyMM labels. Index 4 is therefore
// 202408, which a test below expects to read as "Aug-24", and index 9 rolls over to 202501.
QList<ChartDataPoint> miniPoints(const QList<double> &values)
{
    QList<ChartDataPoint> out;
    QDate m(2024, 4, 1);
    for (double v : values) {
        out.append({m.toString("yyyyMM"), v});
        m = m.addMonths(1);
    }
    return out;
}

// QColor made from a plain RGB number is fully opaque, so it compares equal to a scene colour only
// if that one is opaque too.
const QColor kMiniBlue(0x2D8BE0);

QList<double> miniTicks(const ChartScene &s)
{
    QList<double> out;
    for (const ChartLabel &l : s.valueLabels)
        out << l.at;
    return out;
}

// One value has no span of its own, so it is widened to 1000 ± 250, that is 750 to 1250. A span of
// 500 gives steps of 200, and rounding the ends outwards to whole steps gives 600 and 1400.
TEST(MiniChartModel, LineOfOnePointIsWidenedByAQuarter)
{
    const ChartScene s =
        MetricMiniChartModel::build(miniPoints({1000}), MetricChartShape::trend, kMiniBlue, false);
    EXPECT_DOUBLE_EQ(s.lower, 600);
    EXPECT_DOUBLE_EQ(s.upper, 1400);
    EXPECT_DOUBLE_EQ(s.interval, 200);
    EXPECT_EQ(miniTicks(s), (QList<double>{600, 800, 1000, 1200, 1400}));
    EXPECT_DOUBLE_EQ(s.lines[0].smoothness, 0.25);
}

// Pins both sides of the limit: 15 points draw no dots and 14 draw them all.
TEST(MiniChartModel, DotsOnlyUpToFourteenPoints)
{
    EXPECT_TRUE(MetricMiniChartModel::build(miniPoints(QList<double>(15, 5)), MetricChartShape::trend,
                                            kMiniBlue, false)
                    .dots.isEmpty());
    const ChartScene s = MetricMiniChartModel::build(miniPoints(QList<double>(14, 5)),
                                                     MetricChartShape::trend, kMiniBlue, true);
    ASSERT_EQ(s.dots.size(), 14);
    EXPECT_EQ(s.dots[0].fill, QColor(0x1E1E2A));
    EXPECT_DOUBLE_EQ(s.dots[0].radius, 2.5);
}

TEST(MiniChartModel, SignedBarsStartFromAVisibleZero)
{
    const ChartScene s =
        MetricMiniChartModel::build(miniPoints({-200, 800}), MetricChartShape::signedTrend, kMiniBlue, false);
    // The span of 1000 gives steps of 500. The lower end moves out from -200 to -500 and the upper
    // from 800 to 1000, which keeps 0 on a tick for the bars to start from.
    EXPECT_EQ(miniTicks(s), (QList<double>{-500, 0, 500, 1000}));
    EXPECT_EQ(s.bars[0].color, QColor(0xEF4444));
    EXPECT_TRUE(s.bars[0].roundBottom);
    EXPECT_EQ(s.bars[1].color, kMiniBlue);
    EXPECT_TRUE(s.bars[1].roundTop);
    EXPECT_DOUBLE_EQ(s.bars[0].width, 14);

    // With all values zero there is no span, so the scale falls back to 0 to 1 in steps of 0.5.
    // Zero is then the lowest grid line, which is why grid[0] is the solid one.
    const ChartScene zeros =
        MetricMiniChartModel::build(miniPoints({0, 0, 0}), MetricChartShape::signedTrend, kMiniBlue, false);
    EXPECT_EQ(miniTicks(zeros), (QList<double>{0, 0.5, 1}));
    ASSERT_FALSE(zeros.grid.isEmpty());
    EXPECT_TRUE(zeros.grid[0].dashes.isEmpty()); // the zero line is solid
    EXPECT_DOUBLE_EQ(zeros.grid[0].width, 1);
    EXPECT_FALSE(zeros.grid[1].dashes.isEmpty());
    for (const ChartBar &b : zeros.bars)
        EXPECT_DOUBLE_EQ(b.to, 0);
}

TEST(MiniChartModel, BarWidthAndBottomLabelsFollowTheCount)
{
    const ChartScene thirteen = MetricMiniChartModel::build(miniPoints(QList<double>(13, 5)),
                                                            MetricChartShape::signedTrend, kMiniBlue, false);
    // Bars get narrower as points are added: 5 wide for thirteen points, against 14 for the two
    // bars in the test above.
    EXPECT_DOUBLE_EQ(thirteen.bars[0].width, 5);
    QList<double> at;
    for (const ChartLabel &l : thirteen.categoryLabels)
        at << l.at;
    // Thirteen months label every fourth one, starting from the first; the four points further
    // down keep all their labels.
    EXPECT_EQ(at, (QList<double>{0, 4, 8, 12}));
    EXPECT_EQ(thirteen.categoryLabels[1].text, "Aug-24");
    EXPECT_EQ(MetricMiniChartModel::build(miniPoints({1, 2, 3, 4}), MetricChartShape::trend, kMiniBlue, false)
                  .categoryLabels.size(),
              4);
}

// A line runs edge to edge, so its first and last month's labels would hang over the card's sides.
TEST(MiniChartModel, BottomLabelsStayInsideTheChart)
{
    // Two months leave only edge labels, so this count skips the middle-label check below.
    for (const int months : {2, 3, 4, 12}) {
        SCOPED_TRACE(months);
        const ChartScene s = MetricMiniChartModel::build(miniPoints(QList<double>(months, 8000)),
                                                         MetricChartShape::trend, kMiniBlue, false);
        const ChartGeometry g(s, QSizeF(340, MetricMiniChartModel::kHeight));
        for (const ChartLabel &l : s.categoryLabels) {
            // The box asked for is 38 by 12 on a chart 340 wide. Near an edge it must be moved
            // inwards and not squeezed, hence the separate check that its width stays at least 38.
            const QRectF box = g.uprightLabelBox(l.at, 38, 12);
            EXPECT_GE(box.left(), 0) << l.text.toStdString();
            EXPECT_LE(box.right(), 340) << l.text.toStdString();
            EXPECT_GE(box.width(), 38);
            EXPECT_GE(box.top(), g.plot().bottom());
        }
        // The middle labels stay centred on their month.
        if (s.categoryLabels.size() > 2) {
            const ChartLabel &mid = s.categoryLabels[1];
            EXPECT_NEAR(g.uprightLabelBox(mid.at, 38, 12).center().x(), g.at(mid.at, 0).x(), 0.01);
        }
    }
}

// The fraction is the value over the largest: 250 / 500 = 0.5. A zero among non-zero rows still
// gets a sliver of 0.02, but when the largest is itself zero the fraction stays 0.
TEST(MiniChartModel, RankedRowsFillTheirShareOfTheLargest)
{
    QList<ChartDataPoint> ranked{{"Sharma Traders", 500}, {"", 250}, {"Nil", 0}};
    const ChartScene s = MetricMiniChartModel::build(ranked, MetricChartShape::ranking, kMiniBlue, false);
    ASSERT_EQ(s.ranks.size(), 3);
    EXPECT_DOUBLE_EQ(s.ranks[0].fraction, 1);
    EXPECT_DOUBLE_EQ(s.ranks[1].fraction, 0.5);
    EXPECT_DOUBLE_EQ(s.ranks[2].fraction, 0.02);
    EXPECT_DOUBLE_EQ(s.ranks[0].opacity, 1);
    EXPECT_DOUBLE_EQ(s.ranks[1].opacity, 0.55);
    // A point with an empty label shows a dash, so its row still has a name.
    EXPECT_EQ(s.ranks[1].label, "—");
    // All zero: every bar empty.
    const ChartScene zero =
        MetricMiniChartModel::build({{"A", 0}}, MetricChartShape::ranking, kMiniBlue, false);
    EXPECT_DOUBLE_EQ(zero.ranks[0].fraction, 0);
}

TEST(MiniChartModel, TicksReadShortAndSignedAndBadValuesFallBack)
{
    const ChartScene s = MetricMiniChartModel::build(miniPoints({-150000, 0}), MetricChartShape::signedTrend,
                                                     kMiniBlue, false);
    QStringList texts;
    for (const ChartLabel &l : s.valueLabels)
        texts << l.text;
    EXPECT_TRUE(texts.contains("-1.50 L")) << texts.join(", ").toStdString();
    EXPECT_TRUE(texts.contains("0"));

    // An infinite value allows no finite step, so the whole scale falls back to 0 to 1 and the
    // valid value 1 beside it is not used for a range.
    const MiniScale bad = MiniScale::of({1, std::numeric_limits<double>::infinity()}, false);
    EXPECT_DOUBLE_EQ(bad.min, 0);
    EXPECT_DOUBLE_EQ(bad.max, 1);
    EXPECT_DOUBLE_EQ(bad.interval, 1);
    // The results match a third of the span taken up to the next 1, 2 or 5 times a power of ten:
    // 1234567 / 3 is about 411522, giving 500000; 500 / 3 is about 167, giving 200; 1 / 3 gives
    // 0.5.
    EXPECT_DOUBLE_EQ(MiniScale::niceInterval(1234567), 500000);
    EXPECT_DOUBLE_EQ(MiniScale::niceInterval(500), 200);
    EXPECT_DOUBLE_EQ(MiniScale::niceInterval(1), 0.5);
}

} // namespace
} // namespace zuvo::test
