// The desktop Home tab over the stored session: the banner, the no-company page and the shell's
// Settings tab, the quick actions' refusals, and the routes they open in the application.

#include "desktop_app.h"
#include "screens/desktop/analytics_dashboard_state.h"
#include "screens/desktop/home_screen_state.h"
#include "screens/main/app_navigator.h"
#include "services/session/secure_storage.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/wait_until.h"
#include "utils/clock.h"
#include "utils/wait_for.h"
#include "widgets/snack_bar_queue.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// A complete stored user record; `extra` is spliced in (for example the verified flag).
QString userRecord(const char *extra = "")
{
    // `extra` lands just before the closing brace, so it must bring its own leading comma: `,
    // "is_verified": false` completes the object, and an empty text leaves the flag out.
    return QStringLiteral(R"({"user_id": 7, "email": "a@b.in", "full_name": "A Owner",)"
                          R"( "created_at": "2024-05-01T10:00:00Z"%1})")
        .arg(QString::fromUtf8(extra));
}

// Every snack bar shown while it lives, closed at once so the next one shows.
struct Snacks
{
    Snacks()
    {
        // Hiding a message can change the current one again and re-enter this handler; the
        // showing() guard ends that round, and a queued message gets its own turn. The text is
        // copied before the hide. The queue is also the connection's context, so the handler ends
        // with it.
        QObject::connect(&queue, &SnackBarQueue::currentChanged, &queue, [this] {
            if (!queue.showing())
                return;
            shown << queue.text();
            queue.hideCurrent();
        });
    }
    SnackBarQueue queue; // registered last, so it takes the messages
    QStringList shown;
};

// Every test starts and ends with no user, no hosted session and no chosen company, since that
// storage outlives the fixture; each test stores just what it needs.
class DesktopHomeScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zuvo::waitFor(SecureStorage::clearSession());
        zuvo::waitFor(SecureStorage::clearFederatedSession());
        zuvo::waitFor(SecureStorage::saveCompanyGuid(""));
        AppNavigator::instance()->resetForTest();
    }
    void TearDown() override
    {
        // The page goes first, so no Home screen reacts to the session being cleared below.
        h.load("import QtQuick\nItem {}");
        AnalyticsDashboardState::setPortsForTest(std::nullopt);
        zuvo::waitFor(SecureStorage::clearSession());
        zuvo::waitFor(SecureStorage::clearFederatedSession());
        zuvo::waitFor(SecureStorage::saveCompanyGuid(""));
        // Drops the fixed clock that the card-routes test installs, so later tests do not run at a
        // frozen time.
        Clock::setInstance(nullptr);
    }
    // Shows HomeScreen on its own, without the shell: openSettings only sets a flag on the root,
    // so a test can see the request without a Settings tab. Each call builds a new page, so a
    // state from an earlier call must not be used after it.
    HomeScreenState *load()
    {
        EXPECT_NE(h.load("import Zuvo\nHomeScreen { openSettings: function() { settingsOpened = true }\n"
                         "property bool settingsOpened: false }"),
                  nullptr);
        auto *s = h.root()->property("homeState").value<HomeScreenState *>();
        waitLoaded(s);
        return s;
    }
    // The result of the wait is not checked here, so a load still running after 60 seconds shows
    // up only in the caller's expectations.
    void waitLoaded(HomeScreenState *s)
    {
        (void)zuvo::test::waitUntil([&] { return !s->loading(); }, std::chrono::seconds(60));
        h.settle();
        h.settle();
    }
    bool shows(const char *text) { return h.visibleTexts().contains(QString::fromUtf8(text)); }
    test::QmlHarness h{test::QmlHarness::Engine::Program};
};

struct BannerCase
{
    const char *flag; // spliced into the user record
    bool hosted;      // a hosted sign-in session is stored
    bool banner;
};

class DesktopHomeBanner : public DesktopHomeScreen, public ::testing::WithParamInterface<BannerCase>
{
};

TEST_P(DesktopHomeBanner, ForAnUnverifiedPasswordUserNeverForAHostedSignIn)
{
    const BannerCase &c = GetParam();
    // Needed in every case: without a company Home shows the no-company page, where the banner
    // text is absent whatever the flag says.
    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-1"));
    zuvo::waitFor(SecureStorage::saveUser(userRecord(c.flag)));
    if (c.hosted)
        zuvo::waitFor(
            SecureStorage::saveFederatedSession(QDateTime::currentDateTime().addDays(1), "google", "r"));
    HomeScreenState *s = load();
    // Rules out an empty pass: a record that cannot be read hides the banner as well.
    ASSERT_TRUE(s->user()) << "the record is readable";
    if (c.banner) // the banner fades in
        EXPECT_TRUE(
            zuvo::test::waitUntil([&] { return shows("Email Not Verified"); }, std::chrono::seconds(60)));
    else
        EXPECT_FALSE(shows("Email Not Verified"));
    EXPECT_EQ(h.item("verificationBanner")->isVisible(), c.banner);
}

// A missing flag counts as unverified, just like false; only true hides the banner for a password
// user. With a hosted session it stays hidden even for false.
INSTANTIATE_TEST_SUITE_P(Sessions, DesktopHomeBanner,
                         ::testing::Values(BannerCase{"", false, true},
                                           BannerCase{R"(, "is_verified": false)", false, true},
                                           BannerCase{R"(, "is_verified": true)", false, false},
                                           BannerCase{"", true, false},
                                           BannerCase{R"(, "is_verified": false)", true, false}));

TEST_F(DesktopHomeScreen, NoCompanySendsToSettingsAndAChosenCompanyShowsTheMainPage)
{
    zuvo::waitFor(SecureStorage::saveUser(userRecord()));
    HomeScreenState *s = load();
    EXPECT_TRUE(shows("No company yet"));
    EXPECT_TRUE(shows("Sync your data from the desktop app, then choose a company in Settings to see your "
                      "reports here."));
    EXPECT_FALSE(h.item("homeAskZuvo")->isVisible());
    EXPECT_FALSE(shows("Email Not Verified")) << "an unverified user, but no company";
    EXPECT_FALSE(shows("Add Voucher"));
    EXPECT_FALSE(shows("Quick Actions"));
    QMetaObject::invokeMethod(h.item("goToSettings"), "clicked");
    EXPECT_TRUE(h.root()->property("settingsOpened").toBool());

    // Saving the GUID is enough: the page that is already open follows the stored choice, and the
    // unchanged state pointer below shows that it switched without a reload.
    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-1"));
    h.settle(100);
    EXPECT_EQ(h.root()->property("homeState").value<HomeScreenState *>(), s) << "the tab is not rebuilt";
    EXPECT_TRUE(h.item("homeAskZuvo")->isVisible());
    EXPECT_TRUE(shows("Quick Actions"));
    EXPECT_TRUE(shows("Email Not Verified"));
}

TEST_F(DesktopHomeScreen, InTheShellGoToSettingsSwitchesTabsAndHomeFollowsTheChosenCompany)
{
    zuvo::waitFor(SecureStorage::saveUser(userRecord()));
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem { AppShell { objectName: \"shell\"; "
                     "anchors.fill: parent; isMobile: false } }"),
              nullptr);
    QObject *shell = h.find("shell")->property("shellState").value<QObject *>();
    ASSERT_NE(shell, nullptr);
    auto *home = h.find("homeScreen");
    ASSERT_NE(home, nullptr);
    waitLoaded(home->property("homeState").value<HomeScreenState *>());
    EXPECT_EQ(shell->property("currentIndex").toInt(), 0);
    QMetaObject::invokeMethod(h.item("goToSettings"), "clicked");
    h.settle();
    // Index 2 is the Settings tab; its slot must also have become visible, which the index alone
    // would not show.
    EXPECT_EQ(shell->property("currentIndex").toInt(), 2);
    EXPECT_TRUE(h.item("tabSlot_Settings")->isVisible());

    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-1")); // as the Settings tab does
    QMetaObject::invokeMethod(h.find("tab_Home"), "clicked");
    h.settle(100);
    EXPECT_EQ(h.find("homeScreen"), home) << "the tab is not rebuilt";
    EXPECT_TRUE(h.item("homeMainPage")->isVisible());
    EXPECT_FALSE(h.item("homeNoCompany")->isVisible());
}

// The state keeps the company it last heard of, while run() looks at the stored one again. The
// test drives the two apart: hasCompany() still says yes, the stored GUID is empty, and the cards
// must refuse. No user is stored either, so these two actions need only a company.
TEST_F(DesktopHomeScreen, VoucherCardsReadTheCompanyAtTapTime)
{
    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-1"));
    HomeScreenState *s = load();
    Snacks snacks;
    QStringList pushed;
    QObject::connect(AppNavigator::instance(), &AppNavigator::pushRequested,
                     &snacks.queue, // gone with the test
                     [&](const QString &route, const QVariantMap &) { pushed << route; });
    s->run("addVoucher");
    s->run("addVoucherWizard");
    h.settle();
    EXPECT_EQ(pushed, (QStringList{"addVoucher", "addVoucherWizard"}));
    EXPECT_TRUE(snacks.shown.isEmpty()) << snacks.shown.join('|').toStdString();

    pushed.clear();
    // Blocking the notifier keeps the change from reaching the open page. It is released right
    // after the save because the notifier is shared with everything else that follows the company.
    SecureStorage::selectedCompanyGuidNotifier().blockSignals(true); // the main page still shows
    zuvo::waitFor(SecureStorage::saveCompanyGuid(""));
    SecureStorage::selectedCompanyGuidNotifier().blockSignals(false);
    ASSERT_TRUE(s->hasCompany());
    s->run("addVoucher");
    s->run("addVoucherWizard");
    h.settle();
    EXPECT_TRUE(pushed.isEmpty());
    // Two equal messages are expected, one per tap: Snacks closes each at once, so the second is
    // not held back behind the first.
    EXPECT_EQ(snacks.shown, (QStringList{"Please select a company first from Settings",
                                         "Please select a company first from Settings"}));
}

TEST_F(DesktopHomeScreen, AnUnreadableUserRecordCountsAsNoUser)
{
    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-1"));
    // The first text is not JSON; the second parses but has no full_name or created_at. Both must
    // let the loading end and leave no user.
    for (const char *record : {"{not json", R"({"user_id": 7, "email": "a@b.in"})"}) {
        zuvo::waitFor(SecureStorage::saveUser(QString::fromUtf8(record)));
        HomeScreenState *s = load();
        EXPECT_FALSE(s->loading()) << record;
        EXPECT_FALSE(s->user()) << record;
        EXPECT_FALSE(shows("Email Not Verified")) << record;
        Snacks snacks;
        QStringList pushed;
        // There is no context object here, so the handle is kept: the handler refers to `pushed`,
        // which ends with each round, and must be disconnected before that.
        auto c = QObject::connect(AppNavigator::instance(), &AppNavigator::pushRequested,
                                  [&](const QString &route, const QVariantMap &) { pushed << route; });
        s->run("pendingVouchers");
        h.settle();
        QObject::disconnect(c);
        EXPECT_TRUE(pushed.isEmpty()) << record;
        EXPECT_EQ(snacks.shown, QStringList{"Please log in first."}) << record;
    }
}

// The whole application with the splash held (a fixed clock), then the desktop shell: what each card
// of Home opens, as the stand-in pages record it.
TEST_F(DesktopHomeScreen, EachCardAndAskZuvoOpensItsRoute)
{
    test::installFakeClock(QDateTime(QDate(2025, 1, 15), QTime(10, 0)));
    zuvo::waitFor(SecureStorage::saveUser(userRecord()));
    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-1"));
    // Both dates are null and the figures an empty object: a company with nothing to report, which
    // must not keep the cards from showing.
    AnalyticsDashboardState::setPortsForTest(AnalyticsDashboardState::Ports{
        []() -> QCoro::Task<std::optional<SqlRow>> {
            co_return SqlRow{{"company_guid", "g-1"},
                             {"company_name", "Alpha Traders"},
                             {"starting_from", QVariant()},
                             {"ending_at", QVariant()}};
        },
        [](QString, QString, QString) -> QCoro::Task<Json> { co_return Json::object(); }});
    ASSERT_TRUE(test::openDesktopShell(h));
    // find() is asked before item(), so visibility is read only on items that exist. The Stock
    // Calculation card is awaited too, so the tapping starts with the reports already in place.
    ASSERT_TRUE(test::settleUntil(h, [&] {
        return h.find("homeMainPage") && h.item("homeMainPage")->isVisible() &&
               h.find("report_Stock Calculation") && h.item("report_Stock Calculation")->isVisible();
    }));
    test::expectOpensScreen(h, "quickAction_addVoucher", "addVoucher", "addVoucherScreen");
    test::expectOpensScreen(h, "quickAction_addVoucherWizard", "addVoucherWizard", "addVoucherWizardScreen");
    test::expectOpensScreen(h, "quickAction_pendingVouchers", "voucherInbox", "voucherInboxScreen");
    test::expectOpensScreen(h, "quickAction_questionBank", "questionBank", "ravOzeScreen");
    test::expectOpensScreen(h, "report_Profit & Loss A/c", "profitLoss", "profitLossScreen");
    // Balance Sheet and Trial Balance open the same route and screen, so these two lines show that
    // a report opens, not which one.
    test::expectOpensScreen(h, "report_Balance Sheet", "reportView", "reportViewScreen");
    test::expectOpensScreen(h, "report_Trial Balance", "reportView", "reportViewScreen");
    test::expectOpensScreen(h, "report_Stock Calculation", "stockCalculation", "stockCalculationScreen");

    test::expectOpensScreen(h, "homeAskZuvo", "askRouter", "askZuvoRouterScreen");
}

} // namespace

namespace {

struct PartialCase
{
    const char *meta;
    const char *notice;
};

// Needs no page or session: partialNoticeFor() is called on the parsed record alone.
class DesktopHomePartialNotice : public ::testing::TestWithParam<PartialCase>
{
};

TEST_P(DesktopHomePartialNotice, OnlyAnUnfinishedSyncSaysTheFiguresArePartialAndSinceWhen)
{
    EXPECT_EQ(HomeScreenState::partialNoticeFor(json::parse(GetParam().meta)),
              QString::fromUtf8(GetParam().notice));
}

// Only in_progress gives a notice. The time is cut to minutes and the day loses its leading zero:
// 2026-12-16 09:05:33.418 becomes 16 Dec 2026, 09:05, and 2026-03-01T18:40:00 becomes 1 Mar 2026,
// 18:40. An empty name turns into "this company". A null company, an array at the top or a number
// for sync_process gives an empty notice.
INSTANTIATE_TEST_SUITE_P(
    SyncStates, DesktopHomePartialNotice,
    ::testing::Values(
        PartialCase{R"({"company":{"company_name":"Sharma Traders","sync_process":"complete"}})", ""},
        PartialCase{R"({"company":{"company_name":"Sharma Traders","sync_process":"not_start"}})", ""},
        PartialCase{R"({"company":{"company_name":"Sharma Traders","sync_process":"in_progress",
                     "updated_at":"2026-12-16 09:05:33.418"}})",
                    "These figures may be partial: the last sync of Sharma Traders did not finish (since 16 "
                    "Dec 2026, 09:05). Sync again to complete them."},
        // The ISO form, and a company without a name.
        PartialCase{
            R"({"company":{"company_name":"","sync_process":"in_progress","updated_at":"2026-03-01T18:40:00"}})",
            "These figures may be partial: the last sync of this company did not finish (since 1 Mar "
            "2026, 18:40). Sync again to complete them."},
        // No date to tell: the notice without it.
        PartialCase{
            R"({"company":{"company_name":"Gupta & Sons","sync_process":"in_progress","updated_at":null}})",
            "These figures may be partial: the last sync of Gupta & Sons did not finish. Sync again to "
            "complete them."},
        // A record of another shape tells nothing.
        PartialCase{R"({"company":null})", ""}, PartialCase{R"([])", ""},
        PartialCase{R"({"company":{"sync_process":7}})", ""}));

} // namespace
