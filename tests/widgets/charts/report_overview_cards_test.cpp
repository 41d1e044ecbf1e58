// The Reports tab's card and row: an empty unit leaves no gap and a long value shrinks; all-zero
// points show only the empty text; a failed chart shows its two lines even with points.

#include "support/qml_harness.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

// The given properties join the fixed ones inside the same object. QML refuses a property that is
// assigned twice, so the argument must not repeat title, valueText, unitText, caption or
// emptyText.
QByteArray tile(const QByteArray &properties)
{
    return "import QtQuick\nimport Zuvo\nItem { width: 360; height: 600\n"
           "ReportMetricListTile { objectName: 'tile'; width: 360; title: 'Net Sales'; valueText: '10.16'; "
           "unitText: 'L'; caption: 'Month by month'; emptyText: 'No movement in this period'; " +
           properties + " } }";
}

TEST(ReportOverviewCards, AnEmptyUnitLeavesNoGapAndALongValueShrinks)
{
    QmlHarness h{QmlHarness::Engine::Program};
    h.load("import QtQuick\nimport Zuvo\nItem { width: 400; height: 300\n"
           "ReportMetricCard { objectName: 'plain'; width: 170; title: 'Receipts'; valueText: '950'; "
           "unitText: '' }\n"
           "ReportMetricCard { objectName: 'long'; y: 150; width: 170; title: 'Stock'; "
           "valueText: '12345678901234567890'; unitText: 'Cr' } }");
    h.settle();
    const QList<QQuickItem *> values = h.items("cardValue");
    ASSERT_EQ(values.size(), 2);
    QQuickItem *row = values[0]->parentItem();
    EXPECT_DOUBLE_EQ(row->implicitWidth(), values[0]->implicitWidth()); // no gap after the value
    QQuickItem *longRow = values[1]->parentItem();
    EXPECT_LT(longRow->scale(), 1.0);
    // implicitWidth does not include the scale, so the product is the width as drawn. The card
    // leaves 170 - 32 = 138 for the row, and 0.5 allows for rounding.
    EXPECT_LE(longRow->implicitWidth() * longRow->scale(), 170 - 32 + 0.5);
    EXPECT_EQ(values[1]->property("text").toString(), "12345678901234567890"); // shrunk, not cut
}

TEST(ReportOverviewCards, AllZeroPointsShowOnlyTheEmptyText)
{
    QmlHarness h{QmlHarness::Engine::Program};
    h.load(tile("pointsReady: true; points: [{label: '202404', value: 0}, {label: '202405', value: 0}]"));
    h.settle();
    // The caption was given as "Month by month" and must be replaced by the empty text. The points
    // are ready, so the skeleton has to be gone as well as the chart.
    EXPECT_EQ(h.item("tileCaption")->property("text").toString(), "No movement in this period");
    EXPECT_FALSE(h.item("tileChart")->isVisible());
    EXPECT_FALSE(h.item("miniChartSkeleton")->isVisible());
}

TEST(ReportOverviewCards, AFailedChartShowsItsTwoLinesEvenWithPoints)
{
    QmlHarness h{QmlHarness::Engine::Program};
    // The value 5 alone would be enough to draw a chart, as the ranking case below shows, so
    // chartFailed has to win over ready points.
    h.load(tile("pointsReady: true; chartFailed: true; points: [{label: '202404', value: 5}]"));
    h.settle();
    const QStringList texts = h.visibleTexts();
    EXPECT_TRUE(texts.contains("Couldn't load the chart"));
    EXPECT_TRUE(texts.contains("Tap the row to open the full report"));
    EXPECT_FALSE(h.item("tileChart")->isVisible());
}

TEST(ReportOverviewCards, PointsWithAValueDrawTheChartAndNoneYetThePlaceholder)
{
    QmlHarness drawn{QmlHarness::Engine::Program};
    drawn.load(tile("pointsReady: true; shape: 'ranking'; points: [{label: 'A', value: 5}]"));
    drawn.settle();
    EXPECT_TRUE(drawn.item("tileChart")->isVisible());
    EXPECT_EQ(drawn.item("tileChart")->property("shape").toString(), "ranking");
    QmlHarness waiting{QmlHarness::Engine::Program};
    // Points that are not ready are unlike points that are all zero: the tile shows the skeleton
    // and keeps its own caption, because it cannot yet say that nothing moved.
    waiting.load(tile("pointsReady: false"));
    waiting.settle();
    EXPECT_TRUE(waiting.item("miniChartSkeleton")->isVisible());
    EXPECT_EQ(waiting.item("tileCaption")->property("text").toString(), "Month by month");
}

} // namespace
} // namespace zuvo::test
