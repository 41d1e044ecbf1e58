/*
 * Checks that the two colour sets offered to QML agree with the palette's own table, then reads
 * them through bindings. The first test walks Palette::entries() and compares both sets entry by
 * entry. The second loads one small item whose properties are bound to a role in different ways,
 * changes one input at a time and watches which bindings move. Both start and end in the light
 * brightness, which the whole process shares.
 */
#include "platform/app_brightness.h"
#include "platform/palette.h"
#include "screens/theme/app_colors.h"
#include "support/qml_harness.h"

#include <QQmlPropertyMap>
#include <QSet>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {
class PaletteSets : public ::testing::Test
{
protected:
    void SetUp() override { AppBrightness::set(AppBrightness::Light); }
    void TearDown() override { AppBrightness::set(AppBrightness::Light); }
};

// A property that does not exist gives an invalid variant and so an invalid colour, which makes a
// misspelt name fail the comparison.
QColor colourOf(QQuickItem *item, const char *name)
{
    return item->property(name).value<QColor>();
}
} // namespace

TEST_F(PaletteSets, EachSetHoldsEveryRoleOnceInItsOwnLook)
{
    const auto *light = qobject_cast<QQmlPropertyMap *>(AppColors::instance()->lightSet());
    const auto *dark = qobject_cast<QQmlPropertyMap *>(AppColors::instance()->darkSet());
    ASSERT_TRUE(light && dark);
    QSet<QString> names;
    for (const Palette::Entry &entry : Palette::entries()) {
        names.insert(QString::fromLatin1(entry.name));
        EXPECT_EQ(light->value(QString::fromLatin1(entry.name)).value<QColor>(), entry.light) << entry.name;
        EXPECT_EQ(dark->value(QString::fromLatin1(entry.name)).value<QColor>(), entry.dark) << entry.name;
    }
    EXPECT_EQ(names.size(), int(Palette::entries().size())); // no role named twice
    // Equal counts rule out an extra role in a set, which the loop above would not notice.
    EXPECT_EQ(light->count(), names.size());
    EXPECT_EQ(dark->count(), names.size());
}

// QML reads a role from the set of the application brightness, of a brightness it names, or of one
// look; a role written as Qt.rgba() keeps the exact value QML gives it, so no picture moves.
TEST_F(PaletteSets, QmlReadsTheRoleOfTheLookItAsksFor)
{
    test::QmlHarness h;
    QQuickItem *item = h.load("import QtQuick\nimport Zuvo\nItem {\n"
                              "    property bool dark: false\n"
                              "    property color followed: AppColors.current.answerMuted\n"
                              "    property color named: AppColors.of(dark).answerMuted\n"
                              "    property color lightOnly: AppColors.light.answerRule\n"
                              "    property color darkOnly: AppColors.dark.answerRule\n"
                              "    property color asWritten: Qt.rgba(1, 1, 1, 0.14)\n"
                              "    property color hex: \"#9CA3AF\"\n"
                              "}");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(colourOf(item, "followed"), Palette::light(Palette::Role::answerMuted));
    EXPECT_EQ(colourOf(item, "named"), Palette::light(Palette::Role::answerMuted));
    EXPECT_EQ(colourOf(item, "lightOnly"), QColor::fromRgba(0xFFE5E7EB));
    EXPECT_EQ(colourOf(item, "darkOnly"), colourOf(item, "asWritten"));

    // Only the binding that names its brightness through the item's own property may move; the one
    // following the application must stay light.
    item->setProperty("dark", true);
    EXPECT_EQ(colourOf(item, "named"), colourOf(item, "hex"));
    EXPECT_EQ(colourOf(item, "followed"), Palette::light(Palette::Role::answerMuted));
    // Now the application itself turns dark, and the binding on the current set must be evaluated
    // again without a reload.
    AppBrightness::syncBrightness(true);
    EXPECT_EQ(colourOf(item, "followed"), colourOf(item, "hex"));
}
