#include "support/qml_harness.h"

#include <gtest/gtest.h>

using namespace zuvo;

// Screens reach the formatters through the Format singleton.
TEST(FormatSingleton, ScreensCallTheFormatters)
{
    test::QmlHarness harness;
    QQuickItem *root = harness.load(R"(
        import QtQuick
        import Zuvo
        Item {
            property string indian: Format.formatIndian(12345678901)
            property string unit: Format.format(99999).unit
            property string compact: Format.compactIndianNumber(12500000, "₹")
            property string period: Format.formatPeriodLabel("2024-04")
            property string month: Format.formatMonthLabel(null)
            property string date: Format.formatDisplayDate(new Date(2024, 3, 5, 9, 7))
        })");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("indian").toString(), QStringLiteral("12,34,56,78,901.00"));
    EXPECT_EQ(root->property("unit").toString(), QStringLiteral("K"));
    EXPECT_EQ(root->property("compact").toString(), QStringLiteral("₹1.25 Cr"));
    EXPECT_EQ(root->property("period").toString(), QStringLiteral("Apr-24"));
    EXPECT_EQ(root->property("month").toString(), QString());
    EXPECT_EQ(root->property("date").toString(), QStringLiteral("05-Apr-2024"));
}
