// The desktop Home tab over the stored session: the banner, the no-company page, the quick actions'
// refusals and routes.

#include "screens/desktop/home_screen_state.h"
#include "screens/main/app_navigator.h"
#include "services/session/secure_storage.h"
#include "support/qml_harness.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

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
        zuvo::waitFor(SecureStorage::clearSession());
        zuvo::waitFor(SecureStorage::clearFederatedSession());
        zuvo::waitFor(SecureStorage::saveCompanyGuid(""));
    }
    HomeScreenState *load()
    {
        EXPECT_NE(h.load("import Zuvo\nHomeScreen { openSettings: function() { settingsOpened = true }\n"
                         "property bool settingsOpened: false }"),
                  nullptr);
        auto *s = h.root()->property("homeState").value<HomeScreenState *>();
        for (int i = 0; i < 100 && s->loading(); ++i)
            h.settle(10);
        h.settle();
        return s;
    }
    bool shows(const char *text) { return h.visibleTexts().contains(QString::fromUtf8(text)); }
    test::QmlHarness h;
};

TEST_F(DesktopHomeScreen, BannerForAnUnverifiedPasswordUserNeverForAHostedSignIn)
{
    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-1"));
    zuvo::waitFor(SecureStorage::saveUser(R"({"user_id": 7, "email": "a@b.in", "full_name": "A"})"));
    load();
    EXPECT_TRUE(shows("Email Not Verified"));

    zuvo::waitFor(
        SecureStorage::saveFederatedSession(QDateTime::currentDateTime().addDays(1), "google", "r"));
    zuvo::waitFor(SecureStorage::saveUser(R"({"user_id": 7, "email": "a@b.in", "is_verified": false})"));
    load();
    EXPECT_FALSE(shows("Email Not Verified"));
}

TEST_F(DesktopHomeScreen, NoCompanySendsToSettingsAndAChosenCompanyShowsTheMainPage)
{
    zuvo::waitFor(SecureStorage::saveUser(R"({"user_id": 7, "email": "a@b.in"})"));
    HomeScreenState *s = load();
    EXPECT_TRUE(shows("No company yet"));
    EXPECT_TRUE(shows("Sync your data from the desktop app, then choose a company in Settings to see your "
                      "reports here."));
    EXPECT_FALSE(h.item("homeAskZuvo")->isVisible());
    EXPECT_FALSE(shows("Email Not Verified"));
    EXPECT_FALSE(shows("Add Voucher"));
    QMetaObject::invokeMethod(h.item("goToSettings"), "clicked");
    EXPECT_TRUE(h.root()->property("settingsOpened").toBool());

    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-1"));
    h.settle(100);
    EXPECT_EQ(h.root()->property("homeState").value<HomeScreenState *>(), s) << "the tab is not rebuilt";
    EXPECT_TRUE(h.item("homeAskZuvo")->isVisible());
    EXPECT_TRUE(shows("Quick Actions"));
}

TEST_F(DesktopHomeScreen, VoucherCardsReadTheCompanyAtTapTimeAndActionsOpenTheirRoutes)
{
    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-1"));
    HomeScreenState *s = load();
    QStringList pushed;
    QObject::connect(AppNavigator::instance(), &AppNavigator::pushRequested,
                     [&](const QString &route, const QVariantMap &) { pushed << route; });
    s->run("pendingVouchers"); // no user record was stored
    s->run("questionBank");
    s->run("askZuvo");
    s->run("addVoucher");
    s->run("addVoucherWizard");
    h.settle();
    EXPECT_EQ(pushed, (QStringList{"questionBank", "askRouter", "addVoucher", "addVoucherWizard"}));

    pushed.clear();
    SecureStorage::selectedCompanyGuidNotifier().blockSignals(true); // the page still shows
    zuvo::waitFor(SecureStorage::saveCompanyGuid(""));
    SecureStorage::selectedCompanyGuidNotifier().blockSignals(false);
    s->run("addVoucher");
    h.settle();
    EXPECT_TRUE(pushed.isEmpty());
}

TEST_F(DesktopHomeScreen, AnUnreadableUserRecordCountsAsNoUser)
{
    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-1"));
    zuvo::waitFor(SecureStorage::saveUser("{not json"));
    HomeScreenState *s = load();
    EXPECT_FALSE(s->loading());
    EXPECT_FALSE(s->user());
    EXPECT_FALSE(shows("Email Not Verified"));
}

} // namespace
