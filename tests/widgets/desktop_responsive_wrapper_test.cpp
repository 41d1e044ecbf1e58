// The responsive wrapper: full width in narrow windows, at most 1400 and centred in wide ones.

#include "support/qml_harness.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Loads the wrapper at three window widths and measures a column that fills it, so the numbers
// show the room its content really gets.
TEST(DesktopResponsiveWrapper, ContentWidthAndMarginsByWindowWidth)
{
    // At 2000 the content stops at 1400, and the 600 left over are split into 300 on each side.
    const std::vector<std::tuple<int, double, double>> cases = {
        {1000, 1000, 0}, {1400, 1400, 0}, {2000, 1400, 300}};
    for (const auto &[window, width, margin] : cases) {
        test::QmlHarness h{test::QmlHarness::Engine::Program};
        const QByteArray qml = "import QtQuick\nimport Zuvo\nItem { DesktopResponsiveWrapper { width: " +
                               QByteArray::number(window) +
                               "; height: 600\n Flickable { objectName: \"column\"; anchors.fill: parent; "
                               "contentHeight: 2000 } } }";
        ASSERT_NE(h.load(qml), nullptr);
        h.settle();
        const QQuickItem *column = h.item("column");
        EXPECT_DOUBLE_EQ(column->width(), width) << window;
        // Mapped to the root, because the column's own x is relative to its parent and would hide
        // the margin.
        EXPECT_DOUBLE_EQ(column->mapToItem(h.root(), QPointF(0, 0)).x(), margin) << window;
        EXPECT_DOUBLE_EQ(column->height(), 600) << window;
    }
}

} // namespace
