// The desktop and mobile shells: their tabs, the no-company state, the Ask button, and pictures
// of them (and of the recovery screen) when ZUVO_SCREENSHOT_DIR names a folder.

#include "database/database_helper.h"
#include "database/local_database.h"
#include "decks/onb_deck_launcher.h"
#include "platform/app_brightness.h"
#include "platform/preferences_store.h"
#include "screens/main/app_navigator.h"
#include "screens/main/app_shell_state.h"
#include "screens/main/app_startup.h"
#include "screens/mobile/mobile_profile_tab_state.h"
#include "screens/mobile/profile_tab_parts.h"
#include "screens/theme/theme_mode_notifier.h"
#include "services/session/demo_mode.h"
#include "services/session/secure_storage.h"
#include "state/app_state.h"
#include "support/fast_animations.h"
#include "support/qml_harness.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace zuvo;

namespace {

// `screen` inside the theme the root application gives every route.
QByteArray themed(const QByteArray &screen, bool dark)
{
    // Imports are written first, so the screen text must be a bare object with no import of its
    // own. It lands inside the wrapping Item, which is why a screen can anchor to its parent. The
    // theme chosen here is the Material one alone; AppBrightness is a separate setting that a
    // caller has to keep in step.
    return QByteArray("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                      "Item { Material.theme: ") +
           (dark ? "Material.Dark" : "Material.Light") +
           "; Material.primary: Material.Blue; Material.accent: \"#1A6FD8\"\n" + screen + " }";
}

// The object name given here is the one the fixture's state() looks up. The face is written into
// the document, so a test picks desktop or phone when it loads, not later.
QByteArray shellDocument(bool mobile, bool dark)
{
    return themed(QByteArray("AppShell { objectName: \"shell\"; anchors.fill: parent; isMobile: ") +
                      (mobile ? "true" : "false") + " }",
                  dark);
}

// Every company made here has the same name, so tests tell two of them apart by guid alone.
Company company(const char *guid)
{
    Company c;
    c.company_guid = QString::fromUtf8(guid);
    c.company_name = QStringLiteral("Sharma Traders");
    return c;
}

// The phone's Profile tab fills the application state from the local store as it opens; a test
// sets its own company only after that.
void waitForProfileLoad(test::QmlHarness &h)
{
    // The tab is looked up again on each poll and counts as not loaded while it cannot be found,
    // so this may be called straight after load().
    const bool loaded = test::waitUntil(
        [&] {
            QObject *tab = h.find(QStringLiteral("mobileProfileTab"));
            return tab && !tab->property("profileState").value<QObject *>()->property("loading").toBool();
        },
        std::chrono::seconds(60));
    // Settling comes before the verdict, so the page has also caught up with the loaded data. A
    // timeout records a failure and returns; the calling test then carries on.
    h.settle();
    if (!loaded)
        ADD_FAILURE() << "the profile tab did not load";
}

// The application state, theme, brightness, demo mode and database are shared by the whole process
// and outlive a single test. SetUp clears just the selected company; the rest is put back by
// TearDown, so a test that changes further shared state must restore it as well.
class Shells : public ::testing::Test
{
protected:
    // No document is loaded yet at this point, so each shell is built with no company selected
    // unless its test says otherwise.
    void SetUp() override { AppState::setSelectedCompany(std::nullopt); }
    void TearDown() override
    {
        // The harness is a member and is destroyed only after TearDown, so a loaded shell is still
        // alive and reacts to these resets. The database goes last, and the close is waited for so
        // that it is finished before the next test begins.
        AppBrightness::set(AppBrightness::Light);
        ThemeModeNotifier::instance()->resetForTest();
        DemoMode::resetForTest();
        AppState::setCompanies({});
        AppState::setSelectedCompany(std::nullopt);
        zuvo::waitFor(DatabaseHelper::instance().closeDatabase());
    }
    // Works only after a shell document has been loaded, and the pointer belongs to that shell.
    AppShellState *state() { return h.find("shell")->property("shellState").value<AppShellState *>(); }
    // The screen built in a tab at this moment.
    QObject *tabScreen(const char *label)
    {
        // Tests compare these pointers before and after a change: a different address means the
        // tab's screen was built again, the same one means it was kept. Fetch it anew after each
        // change, since a replaced screen's pointer must not be used.
        return h.find(QStringLiteral("tabSlot_") + label)->property("item").value<QObject *>();
    }
    // The tips' and pages' transitions, which the checks wait out, on a faster clock.
    test::FastAnimations fast;
    // Declared after the animation clock on purpose: members are built in order and destroyed in
    // reverse, so the faster clock is in place before the engine starts and stays until the engine
    // is gone.
    test::QmlHarness h{test::QmlHarness::Engine::Program};
};

TEST_F(Shells, DesktopShowsItsThreeTabs)
{
    ASSERT_NE(h.load(shellDocument(false, false)), nullptr);
    h.settle();
    const QStringList texts = h.visibleTexts();
    for (const char *label : {"Home", "Analytics", "Settings"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(label))) << label;
    EXPECT_FALSE(texts.contains(QStringLiteral("Profile")));
    // The button exists on the desktop face too, merely hidden, so the check is on visibility and
    // not on whether it can be found.
    EXPECT_FALSE(h.item("askZuvoButton")->isVisible());

    // Icons come from the Material Icons font; every one the tabs name is in it.
    const QFont icons(QStringLiteral("Material Icons"));
    // QFontInfo reports the font actually matched. Qt quietly substitutes another family when one
    // is missing, and the glyph checks below would then be asking the wrong font.
    ASSERT_EQ(QFontInfo(icons).family(), QStringLiteral("Material Icons"))
        << "scripts/setup installs the font";
    const QFontMetrics metrics(icons);
    std::vector<QQuickItem *> found;
    // A std::function, because the lambda has to call itself by name. It walks the visual tree and
    // goes on below hidden items, but collects only icons that are visible.
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (item->objectName() == QLatin1String("materialIcon") && item->isVisible())
            found.push_back(item);
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(h.root());
    // At least one icon for each of the three tabs; the open page may add more.
    EXPECT_GE(found.size(), 3u);
    for (QQuickItem *icon : found) {
        const QString glyph = icon->property("text").toString();
        // The emptiness check has to stop the test, because front() below needs at least one
        // character.
        ASSERT_FALSE(glyph.isEmpty()) << icon->property("name").toString().toStdString();
        // Converting to UCS-4 gives the whole code point even where the glyph takes two UTF-16
        // units, so half a surrogate pair is never looked up.
        EXPECT_TRUE(metrics.inFontUcs4(glyph.toUcs4().front()))
            << icon->property("name").toString().toStdString();
    }

    // Selecting a tab turns its label bold without moving any tab.
    const auto rightEdges = [this] {
        // The right edge is position plus width: a tab at x 80 that is 100 wide gives 180. If a
        // bold label widened its tab, that edge would move even though the left one stayed put.
        std::vector<double> x;
        for (const char *label : {"Home", "Analytics", "Settings"}) {
            QQuickItem *tab = h.item(QStringLiteral("tab_") + QString::fromUtf8(label));
            x.push_back(tab->mapToScene(QPointF(0, 0)).x() + tab->width());
        }
        return x;
    };
    // Measured before the selection changes and again after settling, with exact equality, so even
    // a shift of part of a pixel fails.
    const std::vector<double> before = rightEdges();
    state()->setCurrentIndex(1);
    h.settle();
    EXPECT_EQ(rightEdges(), before);
}

// A tab's tip stands in the bar's free room: it covers no tab, and nothing of the sync strip or the
// page below the bar.
TEST_F(Shells, ATabsTipCoversNoTabNorTheSyncStrip)
{
    ASSERT_NE(h.load(shellDocument(false, false)), nullptr);
    h.settle();
    // The bar is taken as the parent of a tab, and its rectangle is in scene coordinates so that
    // it can be compared with items elsewhere in the tree.
    QQuickItem *bar = h.item("tab_Home")->parentItem();
    const QRectF barRect(bar->mapToScene({0, 0}), bar->size());
    for (const char *label : {"Home", "Analytics", "Settings"}) {
        // A popup is no item: it is found under the tab that holds it.
        QObject *tip = h.item(QStringLiteral("tab_") + QString::fromUtf8(label))
                           ->findChild<QObject *>(QStringLiteral("tabTip_") + QString::fromUtf8(label));
        ASSERT_NE(tip, nullptr) << label;
        // Opened by a direct call, so the test depends on no pointer movement or hover delay.
        QMetaObject::invokeMethod(tip, "open");
        // The opened property turns true only when the enter transition has ended, so the box is
        // measured in its final place.
        ASSERT_TRUE(
            test::waitUntil([&] { return tip->property("opened").toBool(); }, std::chrono::seconds(10)))
            << label;
        // The popup has no scene position of its own to map; its background is the item that shows
        // the box's true extent.
        auto *box = tip->property("background").value<QQuickItem *>();
        const QRectF shown(box->mapToScene({0, 0}), box->size());
        EXPECT_GE(shown.left(), barRect.right()) << label << ": over a tab";
        QQuickItem *strip = h.item("syncProgressStripSlot");
        // The top of the strip's slot is the limit. With the strip at y 56, a tip ending at 56
        // passes and one ending at 57 fails.
        EXPECT_LE(shown.bottom(), strip->mapToScene({0, 0}).y()) << label << ": below the bar";
        // Each tip is closed before the next opens. The wait is on visible, not opened, because
        // opened turns false as soon as the exit transition starts, while the box is still on
        // screen.
        QMetaObject::invokeMethod(tip, "close");
        ASSERT_TRUE(
            test::waitUntil([&] { return !tip->property("visible").toBool(); }, std::chrono::seconds(10)))
            << label;
    }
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
    // Home is showing here, so it is the missing company that hides the button, not the tab.
    EXPECT_FALSE(h.item("askZuvoButton")->isVisible());

    state()->setCurrentIndex(3); // Profile needs no company
    h.settle();
    EXPECT_FALSE(h.visibleTexts().contains(QStringLiteral("No company selected")));
}

TEST_F(Shells, AskButtonOnlyOnHomeWithACompany)
{
    ASSERT_NE(h.load(shellDocument(true, false)), nullptr);
    waitForProfileLoad(h);
    AppState::setSelectedCompany(company("g-1"));
    h.settle();
    EXPECT_TRUE(h.item("askZuvoButton")->isVisible());
    state()->setCurrentIndex(1);
    h.settle();
    EXPECT_FALSE(h.item("askZuvoButton")->isVisible());
    // Going back to Home shows that the button is hidden and shown with the tab, not lost after
    // the first switch.
    state()->setCurrentIndex(0);
    h.settle();
    EXPECT_TRUE(h.item("askZuvoButton")->isVisible());
}

TEST_F(Shells, MobileCompanyTabsStartAfreshForAnotherCompanyAndProfileKeepsItsState)
{
    ASSERT_NE(h.load(shellDocument(true, false)), nullptr);
    waitForProfileLoad(h);
    AppState::setSelectedCompany(company("g-1"));
    h.settle();
    EXPECT_FALSE(h.visibleTexts().contains(QStringLiteral("No company selected")));
    // Both pointers are taken while g-1 is selected, as the baseline for the switch to g-2: Home
    // has to change and Profile has to stay the same object.
    QObject *home = tabScreen("Home");
    QObject *profile = tabScreen("Profile");
    ASSERT_NE(home, nullptr);

    AppState::setSelectedCompany(company("g-2"));
    h.settle();
    EXPECT_NE(tabScreen("Home"), home);
    EXPECT_EQ(tabScreen("Profile"), profile);
    EXPECT_EQ(state()->companyKey(), "g-2");

    AppState::setSelectedCompany(std::nullopt);
    h.settle();
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("No company selected")));
    // Having no company has a key of its own, so clearing the selection counts as a change just as
    // a switch from g-1 to g-2 does.
    EXPECT_EQ(state()->companyKey(), "none");
}

TEST_F(Shells, AnActiveSampleCompanyBecomesTheSelectedOneOnThePhone)
{
    LocalDatabase::setDatabasesPath(QString());
    zuvo::waitFor(DatabaseHelper::instance().database());
    ASSERT_NE(h.load(shellDocument(true, false)), nullptr);
    // An ordinary company is selected first, so the wait below starts from a filled selection and
    // ends only when its guid becomes the sample's.
    AppState::setSelectedCompany(company("g-1"));
    h.settle();
    const DemoCompany sample = DemoCompany::all().first();
    DemoMode::isActiveNotifier().setValue(sample);
    (void)test::waitUntil([&] { return AppState::selectedCompany()->company_guid == sample.companyGuid; },
                          std::chrono::seconds(60));
    h.settle();
    EXPECT_EQ(AppState::selectedCompany()->company_guid, sample.companyGuid);
    EXPECT_EQ(state()->companyKey(), sample.companyGuid);
}

TEST_F(Shells, EveryRouteShowsTheSampleDataStripWhileASampleCompanyIsActive)
{
    // The scope is loaded with a plain screen and no shell, which shows that the strip comes from
    // the scope itself.
    ASSERT_NE(h.load(themed("DemoModeScope { anchors.fill: parent; screen: Component { PlaceholderScreen { "
                            "heading: \"Home\" } } }",
                            false)),
              nullptr);
    h.settle();
    EXPECT_FALSE(h.item("sampleDataStrip")->isVisible());
    DemoMode::isActiveNotifier().setValue(DemoCompany::all().first());
    h.settle();
    EXPECT_TRUE(h.item("sampleDataStrip")->isVisible());
    EXPECT_TRUE(h.visibleTexts().contains(DemoMode::bannerText()));
    // The screen's own heading is still visible, so the strip is added to the screen and does not
    // replace it.
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("Home")));
}

TEST_F(Shells, DesktopTabsStartAfreshOnAThemeChangeOnTheSameTab)
{
    ASSERT_NE(h.load(shellDocument(false, false)), nullptr);
    state()->goToTab("Settings");
    h.settle();
    QObject *settings = tabScreen("Settings");
    // The mode change is asynchronous and is waited for, so the new theme is set before the page
    // settles.
    zuvo::waitFor(ThemeModeNotifier::instance()->setMode(ThemeModeNotifier::Dark));
    h.settle();
    EXPECT_NE(tabScreen("Settings"), settings);
    // Index 2 is Settings on the desktop: the screen was rebuilt, yet the user was not sent back
    // to Home.
    EXPECT_EQ(state()->currentIndex(), 2);
}

TEST_F(Shells, FetchedCompaniesReachTheMobileShell)
{
    // Close, set the path, then open: the handle used below is then one opened after the path was
    // set. The row is inserted before the shell loads, so it is already there when the shell
    // reads.
    zuvo::waitFor(DatabaseHelper::instance().closeDatabase());
    LocalDatabase::setDatabasesPath(QString());
    auto db = zuvo::waitFor(DatabaseHelper::instance().database());
    zuvo::waitFor(db->execute(QStringLiteral("INSERT INTO companies (company_guid, master_id, company_name, "
                                             "starting_from, ending_at) VALUES ('g-9', 1, 'Gupta & Sons', "
                                             "'20240401', '20250331')")));
    ASSERT_NE(h.load(shellDocument(true, false)), nullptr);
    waitForProfileLoad(h); // it selects the stored row itself; the fetch path starts from none
    AppState::setSelectedCompany(std::nullopt);
    h.settle();
    QObject *noCompany = h.find("noCompanyState");
    ASSERT_NE(noCompany, nullptr);
    // What the company fetch does once it has stored the workspace's companies.
    QMetaObject::invokeMethod(noCompany, "companiesChanged");
    (void)test::waitUntil([&] { return AppState::selectedCompany().has_value(); }, std::chrono::seconds(60));
    h.settle();
    // This has to stop the test when nothing was selected, because the next line reads through the
    // optional.
    ASSERT_TRUE(AppState::selectedCompany());
    EXPECT_EQ(AppState::selectedCompany()->company_guid, "g-9");
    h.settle();
    EXPECT_FALSE(h.visibleTexts().contains(QStringLiteral("No company selected")));
    EXPECT_TRUE(h.item("askZuvoButton")->isVisible());
}

// The phone's first "Fetch Companies from Cloud" brings two companies and none is saved: the shell's
// reload and the Profile tab both hear of it, yet one company is selected (the first by name, which
// the application's rule names and saves, not the newest that the Profile card lists first) and only
// its first-time deck opens.
TEST_F(Shells, AFetchOfTwoCompaniesWithNoneSavedSelectsOneAndOpensOneDeck)
{
    zuvo::waitFor(DatabaseHelper::instance().closeDatabase());
    LocalDatabase::setDatabasesPath(QString());
    auto db = zuvo::waitFor(DatabaseHelper::instance().database());
    zuvo::waitFor(SecureStorage::saveCompanyGuid(QString()));
    // Emptying the record of opened decks lets a first-time deck open whichever company is chosen,
    // whatever earlier tests left there.
    PreferencesStore::instance().setValue(OnbDeckLauncher::kOpenedKey, QStringList());
    ASSERT_NE(h.load(shellDocument(true, false)), nullptr);
    waitForProfileLoad(h);
    // Starting from no selection means that whatever is recorded below was caused by the fetch.
    ASSERT_FALSE(AppState::selectedCompany());

    // Records every announced selection and not just the last, so a company that is selected
    // briefly and then replaced still shows up. Clearing the selection is not recorded.
    QStringList selections;
    const QMetaObject::Connection chosen =
        QObject::connect(&AppState::selectedCompanyNotifier(), &ValueNotifierBase::changed, [&] {
            if (AppState::selectedCompany())
                selections << AppState::selectedCompany()->company_guid;
        });
    QStringList decks;
    const QMetaObject::Connection pushed =
        QObject::connect(AppNavigator::instance(), &AppNavigator::pushRequested,
                         [&](const QString &route, const QVariantMap &p) {
                             // Other routes may be pushed as well; only deck requests count, each
                             // noted by its company.
                             if (route == QLatin1String("insightDecks"))
                                 decks << p.value(QStringLiteral("companyGuid")).toString();
                         });

    // What the fetch stores: the newer company sorts last by name.
    zuvo::waitFor(db->execute(QStringLiteral(
        "INSERT INTO companies (company_guid, master_id, company_name, starting_from, ending_at, created_at) "
        "VALUES ('g-old', 1, 'Agarwal Traders', '20240401', '20250331', '2026-01-05 10:00:00'), "
        "('g-new', 2, 'Zenith Foods', '20240401', '20250331', '2026-06-05 10:00:00')")));
    // The two announcements follow each other with no settling between them, so the reactions of
    // the tab and the shell can overlap.
    SecureStorage::bumpCompaniesListVersion();
    QMetaObject::invokeMethod(h.find("noCompanyState"), "companiesChanged");

    QObject *profile =
        h.find(QStringLiteral("mobileProfileTab"))->property("profileState").value<QObject *>();
    auto *tab = qobject_cast<MobileProfileTabState *>(profile);
    ASSERT_NE(tab, nullptr);
    // Waits until a deck was requested, the tab is idle, a guid is saved and the card agrees with
    // it; stopping at the deck alone could miss a late second selection. No particular guid is
    // asked for, so a wrong choice also settles and is then named by the expectations below
    // instead of ending as a timeout.
    const bool settled = test::waitUntil(
        [&] {
            const QString saved = zuvo::waitFor(SecureStorage::getSelectedCompanyGuid()).value_or(QString());
            return !decks.isEmpty() && tab->idle() && !saved.isEmpty() &&
                   tab->companyCards()->selectedCompanyGuid() == saved;
        },
        std::chrono::seconds(60));
    h.settle();
    // The lambdas refer to local lists while their senders outlive this test, so both must be
    // disconnected before the function returns. That is why this comes ahead of the assertions,
    // which can return early.
    QObject::disconnect(chosen);
    QObject::disconnect(pushed);
    if (!decks.isEmpty())
        AppNavigator::instance()->pop(); // the deck's finish; it ends every deck that waits
    h.settle();
    ASSERT_TRUE(settled) << "selected in turn: " << selections.join(", ").toStdString();
    // Comparing the joined list checks number and identity together: a second selection would read
    // g-old, g-new, and even a repeat of the right one would fail.
    EXPECT_EQ(selections.join(", ").toStdString(), "g-old") << "companies selected in turn";
    EXPECT_EQ(decks.join(", ").toStdString(), "g-old") << "decks opened";
    EXPECT_EQ(zuvo::waitFor(SecureStorage::getSelectedCompanyGuid()).value_or(QString()), "g-old");
    EXPECT_EQ(tab->companyCards()->selectedCompanyGuid(), "g-old");
}

TEST(ShellState, GoToTabFindsLabelsOfItsOwnFaceOnly)
{
    struct Case
    {
        bool mobile;
        const char *label;
        bool found;
        int index;
    };
    // The same index means different tabs on the two faces: 2 is Settings on the desktop and
    // Reports on the phone. A label from the other face gives false and leaves the index at 0.
    const Case cases[] = {
        {false, "Settings", true, 2}, {false, "Analytics", true, 1}, {false, "Profile", false, 0},
        {true, "Settings", false, 0}, {true, "Profile", true, 3},    {true, "Reports", true, 2},
    };
    for (const Case &c : cases) {
        // A new state for every case, so an index of 0 after a failed lookup means it never moved
        // and is not left over from the case before.
        AppShellState state;
        state.setIsMobile(c.mobile);
        EXPECT_EQ(state.goToTab(QString::fromUtf8(c.label)), c.found) << c.label;
        EXPECT_EQ(state.currentIndex(), c.index) << c.label;
    }
}

TEST(ShellPictures, RecoveryDesktopLightAndDarkAndMobile)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    // The dark flag drives AppBrightness only; the theme inside the document is set by
    // shellDocument, so a dark shot has to ask for both.
    struct Shot
    {
        const char *file;
        QByteArray qml;
        bool dark;
        int width;
        bool withCompany;
    };
    const Shot shots[] = {
        {"recovery.png", "import Zuvo\nDbCorruptScreen {}", false, 1024, false},
        {"error-screen.png", "import Zuvo\nAppErrorScreen {}", false, 1024, false},
        {"desktop-light.png", shellDocument(false, false), false, 1024, false},
        {"desktop-dark.png", shellDocument(false, true), true, 1024, false},
        {"mobile.png", shellDocument(true, false), false, 400, false},
        {"mobile-company.png", shellDocument(true, false), false, 400, true},
    };
    for (const Shot &shot : shots) {
        // Brightness and company are set before the harness is built, so the screen starts with
        // them and does not change over midway.
        AppBrightness::set(shot.dark ? AppBrightness::Dark : AppBrightness::Light);
        AppState::setSelectedCompany(shot.withCompany ? std::optional<Company>(company("g-1"))
                                                      : std::nullopt);
        // A harness for each shot, destroyed at the end of the pass, so no picture carries
        // anything over from the previous document.
        test::QmlHarness h{test::QmlHarness::Engine::Program};
        QQuickItem *root = h.load(shot.qml);
        ASSERT_NE(root, nullptr);
        // The root is narrowed to the shot's width and the grab is cut to the same width, so a
        // phone picture comes out at 400 by 768 with no empty margin.
        root->setWidth(shot.width);
        h.settle(600);
        const QImage picture = h.grab().copy(0, 0, shot.width, 768);
        EXPECT_TRUE(picture.save(dir + '/' + QString::fromUtf8(shot.file))) << shot.file;
    }
    // This test does not use the Shells fixture, so no TearDown does this for it.
    AppState::setSelectedCompany(std::nullopt);
    AppBrightness::set(AppBrightness::Light);
}

} // namespace
