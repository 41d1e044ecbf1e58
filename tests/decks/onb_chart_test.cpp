// The deck chart's model: which kind draws a series, the labels under it, which bars are dimmed,
// where a pace outline stands, what a tap selects, and the readout of a bucket.
#include "decks/onb_chart.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace onb_chart_test {

// Builds chart models from short point lists and checks the geometry, colours and texts they work
// out, without drawing anything. The helper series() makes n points whose values rise by one from
// a start value, and model() turns points into a chart 96 high in the income colour. The tests
// then ask that model for labels, bars or the result of a tap. A tap returns the new selection and
// leaves the model unchanged, so a different selection means building another model.
QList<OnbPoint> series(int n, double value = 100)
{
    QList<OnbPoint> out;
    for (int i = 0; i < n; ++i)
        out.append({QStringLiteral("k%1").arg(i), QStringLiteral("L%1").arg(i), value + i});
    return out;
}

// Fails the test when no chart can be built, then goes on with an empty model so that the optional
// is not read while it is empty. The false is the switch that, when true, draws even two points as
// a line.
OnbChartModel model(QList<OnbPoint> points, QList<OnbPoint> compare = {}, std::optional<int> selected = {})
{
    const auto m =
        OnbChartModel::build(std::move(points), std::move(compare), false, OnbFamily::income, 96, selected);
    EXPECT_TRUE(m.has_value());
    return m.value_or(OnbChartModel());
}

// Bars go up to 14 points, or 8 when each slot must hold a pair. An empty list gives no chart, and
// neither does a list holding nothing but a zero.
TEST(OnbChart, ShortSeriesAreBarsAndLongOnesALine)
{
    EXPECT_EQ(model(series(14)).kind, OnbChartKind::bars);
    EXPECT_EQ(model(series(15)).kind, OnbChartKind::line);
    EXPECT_EQ(model(series(8), series(8)).kind, OnbChartKind::bars);
    EXPECT_EQ(model(series(9), series(9)).kind, OnbChartKind::line);
    EXPECT_EQ(OnbChartModel::build(series(2), {}, true, OnbFamily::income, 96, {})->kind, OnbChartKind::line);
    EXPECT_FALSE(OnbChartModel::build({}, {}, false, OnbFamily::income, 96, {}).has_value());
    EXPECT_FALSE(
        OnbChartModel::build(series(5, 0).mid(0, 1), {}, false, OnbFamily::income, 96, {}).has_value());
}

// A line of 20 points labels every fourth one and also the last, 19, which the step would miss.
// Bars keep an entry for each slot and blank the text of every second one, so entry 5 is still
// found at position 5. Being selected, it shows its text even though its turn is blank.
TEST(OnbChart, AxisLabelsThinOutByKind)
{
    QList<int> shown;
    for (const OnbChartLabel &l : model(series(20)).axisLabels())
        shown << l.index;
    EXPECT_EQ(shown, (QList<int>{0, 4, 8, 12, 16, 19}));

    shown.clear();
    for (const OnbChartLabel &l : model(series(12), {}, 5).axisLabels())
        if (!l.text.isEmpty())
            shown << l.index;
    EXPECT_EQ(shown, (QList<int>{0, 2, 4, 5, 6, 8, 10}));
    EXPECT_TRUE(model(series(12), {}, 5).axisLabels()[5].selected);
}

TEST(OnbChart, OnlyTheLargestBarIsAtFullColourWithoutASelection)
{
    const QList<OnbPoint> points{{"a", "A", 40}, {"b", "B", 90}, {"c", "C", 0}};
    const OnbChartModel m = model(points);
    const QColor full = OnbTheme::base(OnbFamily::income);
    EXPECT_EQ(m.barsOf(1, 20)[0].color, full);
    EXPECT_LT(m.barsOf(0, 20)[0].color.alphaF(), 0.5);
    EXPECT_DOUBLE_EQ(m.barsOf(2, 20)[0].box.height(), 2); // a zero still shows
    const OnbChartModel picked = model(points, {}, 0);
    EXPECT_EQ(picked.barsOf(0, 20)[0].color, full);
    EXPECT_LT(picked.barsOf(1, 20)[0].color.alphaF(), 0.5);
    // With a comparison no bar is dimmed and each slot pairs the muted comparison with the point.
    const OnbChartModel paired = model(points, points);
    const QList<OnbChartBar> slot = paired.barsOf(0, 20);
    ASSERT_EQ(slot.size(), 2);
    // A slot of 20 holds two bars of 9 with a gap of 2, so the second bar starts at 11.
    EXPECT_DOUBLE_EQ(slot[0].box.width(), 9);
    EXPECT_DOUBLE_EQ(slot[1].box.left(), 11);
    EXPECT_NEAR(slot[0].color.alphaF(), 0.2, 1e-3);
    EXPECT_EQ(slot[1].color, full);
}

// The point has reached 30 and is heading for 60, so on a scale of 100 the outline is 57.6 high
// and stands on the zero line. A projection equal to the value adds nothing and gets no outline.
TEST(OnbChart, APaceOutlineStandsOnlyAboveTheValue)
{
    QList<OnbPoint> points{{"a", "A", 100}, {"b", "B", 30}};
    points[1].projected = 60;
    const OnbChartModel m = model(points);
    const auto outline = m.barsOf(1, 20)[0].paceOutline;
    ASSERT_TRUE(outline.has_value());
    EXPECT_DOUBLE_EQ(outline->height(), 60.0 / 100 * 96);
    EXPECT_DOUBLE_EQ(outline->bottom(), m.zeroY());
    points[1].projected = 30;
    EXPECT_FALSE(model(points).barsOf(1, 20)[0].paceOutline.has_value());
    // The projection raises the scale even when a line does not draw it.
    points[1].projected = 200;
    EXPECT_DOUBLE_EQ(model(points).top, 200);
}

TEST(OnbChart, NegativeBarsHangBelowTheZeroLineInTheExpenseColour)
{
    const OnbChartModel m = model({{"a", "A", 75}, {"b", "B", -25}});
    // The scale runs from 75 down to -25, a span of 100, so zero lies at 75 / 100 × 96 = 72 from
    // the top.
    EXPECT_DOUBLE_EQ(m.zeroY(), 72);
    const OnbChartBar bar = m.barsOf(1, 20)[0];
    EXPECT_DOUBLE_EQ(bar.box.top(), 72);
    EXPECT_EQ(bar.outlineColor, OnbTheme::base(OnbFamily::expense));
    // A line with a single point has no steps to divide the width by; the point must land on the
    // left edge.
    EXPECT_DOUBLE_EQ(m.lineAt(0, 1, 75, 300).x(), 0);
}

TEST(OnbChart, TappingTheSelectedPointClearsIt)
{
    const OnbChartModel m = model(series(20), {}, 4);
    EXPECT_EQ(m.tapSlot(3), 3);
    EXPECT_EQ(m.tapSlot(4), std::nullopt);
    // Twenty points across 190 stand 10 apart, so 95 is 9.5 steps and rounds up to 10. A tap left
    // of the chart counts as the first point.
    EXPECT_EQ(m.tapLineAt(95, 190), 10);
    EXPECT_EQ(m.tapLineAt(-50, 190), 0);
    EXPECT_EQ(m.tapLineAt(40, 190), std::nullopt); // 40 / 190 * 19 = 4
}

// The change is 150000 against 100000, or +50.0%. It is left out when the comparison is zero,
// since there is nothing to divide by, and when there is no comparison. An index outside the
// points gives an empty text.
TEST(OnbChart, TheReadoutNamesTheBucketAndItsChange)
{
    const QList<OnbPoint> points{{"a", "Apr", 150000}, {"b", "May", 5000}};
    const QList<OnbPoint> compare{{"a", "Apr", 100000}, {"b", "May", 0}};
    EXPECT_EQ(onbChartReadout(points, compare, 0), QStringLiteral("Apr · ₹1.50 L · +50.0%"));
    EXPECT_EQ(onbChartReadout(points, compare, 1), QStringLiteral("May · ₹5 K"));
    EXPECT_EQ(onbChartReadout(points, {}, 0), QStringLiteral("Apr · ₹1.50 L"));
    EXPECT_EQ(onbChartReadout(points, compare, 2), QString());
    EXPECT_EQ(onbChartReadout(points, compare, -1), QString());
}

// A day whose returns outweigh its sales reads as a negative sale, never as a debit balance.
TEST(OnbChart, TheReadoutOfANegativeSalesPointHasNoDr)
{
    const QList<OnbPoint> points{{"20260526", "26 May", -1810}};
    EXPECT_EQ(onbChartReadout(points, {}, 0), QStringLiteral("26 May · −₹1.81 K"));
}

} // namespace onb_chart_test
