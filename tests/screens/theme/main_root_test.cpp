/*
 * Loads the application's root QML element and checks that it follows the stored preferences and
 * shows snack messages. The preferences have to be written before loadMain(), because the start-up
 * reads them on the way to its root phase. The notifiers, the brightness and the start-up object
 * are shared by the whole process, so the fixture resets them around the tests.
 */
#include "platform/app_brightness.h"
#include "platform/preferences_store.h"
#include "screens/main/app_startup.h"
#include "screens/theme/font_scale_notifier.h"
#include "screens/theme/theme_mode_notifier.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"
#include "widgets/message_helper.h"

#include <QColor>
#include <QTest>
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
        AppStartup::instance()->resetForTest();
        test::installFakeClock(); // keeps the splash on screen
    }
    void TearDown() override
    {
        ThemeModeNotifier::instance()->resetForTest();
        AppBrightness::set(AppBrightness::Light);
    }
    QColor pageColour() { return h.item(QStringLiteral("appPage"))->property("color").value<QColor>(); }
    // The root application appears once the start-up has checked the database.
    QQuickItem *loadMain()
    {
        QQuickItem *root = h.load("import Zuvo\nMain {}");
        (void)zuvo::test::waitUntil([&] { return AppStartup::instance()->phase() == AppStartup::Root; },
                                    std::chrono::seconds(60));
        // Reaching the root phase comes before the page is drawn, so the view gets two more rounds
        // to build and take its colours.
        h.settle();
        h.settle();
        return root;
    }
    test::QmlHarness h;
};
} // namespace

TEST_F(MainRoot, FollowsTheStoredThemeAndItsLaterChanges)
{
    PreferencesStore::instance().setValue(QStringLiteral("app_theme_mode"), QStringLiteral("dark"));
    // 1.151 is no offered scale; it lies 0.001 from 1.15, and the load below snaps it there.
    PreferencesStore::instance().setValue(QStringLiteral("app_font_scale"), 1.151);
    ASSERT_NE(loadMain(), nullptr);
    EXPECT_EQ(ThemeModeNotifier::instance()->mode(), ThemeModeNotifier::Dark);
    EXPECT_DOUBLE_EQ(FontScaleNotifier::instance()->scale(), 1.15);
    EXPECT_TRUE(AppBrightness::isDark());
    EXPECT_EQ(pageColour(), QColor::fromRgba(0xFF121218));

    zuvo::waitFor(ThemeModeNotifier::instance()->setMode(ThemeModeNotifier::Light));
    // setMode() only stores and publishes the mode. The brightness changes when the root view
    // reacts to it, which takes this round of the event loop.
    h.settle();
    EXPECT_FALSE(AppBrightness::isDark());
    EXPECT_EQ(pageColour(), QColor::fromRgba(0xFFF7F8FA));
}

TEST_F(MainRoot, HoldsTheSnackBarHost)
{
    ASSERT_NE(loadMain(), nullptr);
    MessageHelper::showSuccess(QStringLiteral("Company type saved"));
    h.settle();
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("Company type saved")));
}
