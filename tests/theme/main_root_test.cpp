/*
 * Loads the application's Main QML in a harness and checks that stored appearance settings reach
 * the notifiers, the brightness flag and the page's colour, and that a success message shows up on
 * screen. The notifiers and AppBrightness are process-wide, so the fixture resets them around the
 * tests.
 */
#include "screens/theme/app_brightness.h"
#include "screens/theme/font_scale_notifier.h"
#include "screens/theme/theme_mode_notifier.h"
#include "services/platform/preferences_store.h"
#include "support/qml_harness.h"
#include "utils/message_helper.h"
#include "utils/wait_for.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {
class MainRoot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ThemeModeNotifier::instance()->resetForTest();
        FontScaleNotifier::instance()->resetForTest();
        AppBrightness::set(AppBrightness::Light);
    }
    // Runs while the harness member, and any QML it loaded, still exists.
    void TearDown() override
    {
        ThemeModeNotifier::instance()->resetForTest();
        AppBrightness::set(AppBrightness::Light);
    }
    QColor pageColour()
    {
        // Needs Main to be loaded first.
        return h.item(QStringLiteral("placeholderPage"))->property("color").value<QColor>();
    }
    test::QmlHarness h;
};
} // namespace

TEST_F(MainRoot, FollowsTheStoredThemeAndItsLaterChanges)
{
    // Stored before the load, because Main has to come up with these values.
    PreferencesStore::instance().setValue(QStringLiteral("app_theme_mode"), QStringLiteral("dark"));
    PreferencesStore::instance().setValue(QStringLiteral("app_font_scale"), 1.151);
    ASSERT_NE(h.load("import Zuvo\nMain {}"), nullptr);
    EXPECT_EQ(ThemeModeNotifier::instance()->mode(), ThemeModeNotifier::Dark);
    // The stored 1.151 comes back as 1.15, so the scale is normalised on reading.
    EXPECT_DOUBLE_EQ(FontScaleNotifier::instance()->scale(), 1.15);
    EXPECT_TRUE(AppBrightness::isDark());
    EXPECT_EQ(pageColour(), QColor::fromRgba(0xFF121218));

    // Waits for the asynchronous change, then settles the scene before the colour is read.
    zuvo::waitFor(ThemeModeNotifier::instance()->setMode(ThemeModeNotifier::Light));
    h.settle();
    EXPECT_FALSE(AppBrightness::isDark());
    EXPECT_EQ(pageColour(), QColor::fromRgba(0xFFF7F8FA));
}

TEST_F(MainRoot, HoldsTheSnackBarHost)
{
    ASSERT_NE(h.load("import Zuvo\nMain {}"), nullptr);
    MessageHelper::showSuccess(QStringLiteral("Company type saved"));
    h.settle();
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("Company type saved")));
}
