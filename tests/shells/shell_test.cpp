// The desktop and mobile shells: their tabs, the no-company state, the Ask button, and pictures
// of them (and of the recovery screen) when ZUVO_SCREENSHOT_DIR names a folder.

#include "screens/main/app_shell_state.h"
#include "screens/main/app_startup.h"
#include "screens/theme/app_brightness.h"
#include "support/qml_harness.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// The leading QByteArray makes each + join text; two plain literals could not be added. The dark
// flag sets only the Material theme in the document, so a caller that wants the app's own colours
// dark must set AppBrightness as well.
QByteArray shellDocument(bool mobile, bool dark)
{
    return QByteArray("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                      "Item { Material.theme: ") +
           (dark ? "Material.Dark" : "Material.Light") +
           " ; Material.accent: \"#1A6FD8\"\n AppShell { objectName: \"shell\"; anchors.fill: parent; "
           "isMobile: " +
           (mobile ? "true" : "false") + " } }";
}

class Shells : public ::testing::Test
{
protected:
    // The brightness is set through a static call and would outlast the test, so it is put back to
    // light for the next one.
    void TearDown() override { AppBrightness::set(AppBrightness::Light); }
    // Usable only after a successful load, since the shell is looked up by its object name and
    // used without a null check.
    AppShellState *state() { return h.find("shell")->property("shellState").value<AppShellState *>(); }
    test::QmlHarness h;
};

TEST_F(Shells, DesktopShowsItsThreeTabs)
{
    ASSERT_NE(h.load(shellDocument(false, false)), nullptr);
    h.settle();
    const QStringList texts = h.visibleTexts();
    for (const char *label : {"Home", "Analytics", "Settings"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(label))) << label;
    EXPECT_FALSE(texts.contains(QStringLiteral("Profile")));
    // The button is part of the desktop shell as well; it is hidden, not absent.
    EXPECT_FALSE(h.item("askZuvoButton")->isVisible());
}

TEST_F(Shells, MobileWithoutACompanyShowsTheNoCompanyStateAndNoAskButton)
{
    ASSERT_NE(h.load(shellDocument(true, false)), nullptr);
    h.settle();
    QStringList texts = h.visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("No company selected")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Dashboard")));
    for (const char *label : {"Home", "Analytics", "Reports", "Profile"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(label))) << label;
    EXPECT_FALSE(h.item("askZuvoButton")->isVisible());

    // Tabs are numbered from 0 in the order Home, Analytics, Reports, Profile. The texts read
    // earlier are a snapshot, so they are read again after the switch.
    state()->setCurrentIndex(3); // Profile needs no company
    h.settle();
    EXPECT_FALSE(h.visibleTexts().contains(QStringLiteral("No company selected")));
}

// Goes from Home to tab 1 and back with a company set, which shows that the button follows the
// current tab both ways and is not just hidden once.
TEST_F(Shells, AskButtonOnlyOnHomeWithACompany)
{
    ASSERT_NE(h.load(shellDocument(true, false)), nullptr);
    state()->setHasCompany(true);
    h.settle();
    EXPECT_TRUE(h.item("askZuvoButton")->isVisible());
    state()->setCurrentIndex(1);
    h.settle();
    EXPECT_FALSE(h.item("askZuvoButton")->isVisible());
    state()->setCurrentIndex(0);
    h.settle();
    EXPECT_TRUE(h.item("askZuvoButton")->isVisible());
}

// The same label can exist on one face only: "Settings" is tab 2 on the desktop, but on mobile
// goToTab() returns false and the index stays 0.
TEST(ShellState, GoToTabFindsLabelsOfItsOwnFaceOnly)
{
    struct Case
    {
        bool mobile;
        const char *label;
        bool found;
        int index;
    };
    const Case cases[] = {
        {false, "Settings", true, 2}, {false, "Analytics", true, 1}, {false, "Profile", false, 0},
        {true, "Settings", false, 0}, {true, "Profile", true, 3},    {true, "Reports", true, 2},
    };
    for (const Case &c : cases) {
        // A new state for each case, so that an index left by an earlier one cannot pass for a
        // result.
        AppShellState state;
        state.setIsMobile(c.mobile);
        EXPECT_EQ(state.goToTab(QString::fromUtf8(c.label)), c.found) << c.label;
        EXPECT_EQ(state.currentIndex(), c.index) << c.label;
    }
}

TEST(ShellPictures, RecoveryDesktopLightAndDarkAndMobile)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    // Without the folder the test is reported as skipped, not passed.
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    struct Shot
    {
        const char *file;
        QByteArray qml;
        bool dark;
        int width;
    };
    const Shot shots[] = {
        {"recovery.png", "import Zuvo\nDbCorruptScreen {}", false, 1024},
        {"desktop-light.png", shellDocument(false, false), false, 1024},
        {"desktop-dark.png", shellDocument(false, true), true, 1024},
        {"mobile.png", shellDocument(true, false), false, 400},
    };
    for (const Shot &shot : shots) {
        // Set before the document is loaded, so the page is built in the right brightness from the
        // start.
        AppBrightness::set(shot.dark ? AppBrightness::Dark : AppBrightness::Light);
        test::QmlHarness h;
        QQuickItem *root = h.load(shot.qml);
        ASSERT_NE(root, nullptr);
        root->setWidth(shot.width);
        h.settle(600);
        // The grab is cut to the shot's own width, 400 for mobile and 1024 for the others.
        const QImage picture = h.grab().copy(0, 0, shot.width, 768);
        EXPECT_TRUE(picture.save(dir + '/' + QString::fromUtf8(shot.file))) << shot.file;
    }
    // This test has no fixture whose TearDown would restore the brightness.
    AppBrightness::set(AppBrightness::Light);
}

} // namespace
