// Pictures of the workspace screens when ZUVO_SCREENSHOT_DIR names a folder (scripts/screenshots),
// over scripted backend replies.

#include "config/deployment_settings.h"
#include "platform/preferences_store.h"
#include "screens/account/account_settings_screen_state.h"
#include "services/api/account_service.h"
#include "services/api/session_port.h"
#include "support/qml_harness.h"
#include "support/scripted_http_server.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// One member for each row the team picture should show: an owner, an admin, a custom role holding
// two of its own permissions, and a pending auditor whose invitation email was not configured. The
// text is a complete reply body with its own ok and data envelope, so it goes through reply, while
// the invitations further down go through replyOk as bare data.
const QByteArray kPictureMembers =
    R"({"ok":true,"data":{"members":[)"
    R"({"user_email":"asha@firm.example","role":"owner","status":"active"},)"
    R"({"user_email":"ravi@firm.example","role":"admin","status":"active"},)"
    R"({"user_email":"meena@firm.example","role":"custom","status":"active","permissions":{"sync_data":true,"review_data":true}},)"
    R"({"user_email":"kiran@firm.example","role":"auditor","status":"pending","invitation_email_status":"not_configured"}]}})";

// Wraps the screen in a themed Item and loads it, handing back whatever the harness returned, so a
// failed load reaches the caller as null. Window and root are both resized, because the screens
// anchor to the root and the picture is grabbed from the harness.
QQuickItem *place(test::QmlHarness &h, const QByteArray &screen)
{
    QQuickItem *root = h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\nItem { "
                              "Material.theme: Material.Light; Material.primary: Material.Blue; "
                              "Material.accent: \"#1A6FD8\"\n" +
                              screen + " }");
    if (root) {
        root->window()->resize(1100, 900);
        root->setSize(QSizeF(1100, 900));
    }
    return root;
}

TEST(AccountPictures, SelectionTeamAndMemberDialog)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    // The skip comes before the first change to shared settings, so a run without the variable
    // leaves the preferences, the session port and the selected account as they were.
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    test::ScriptedHttpServer scripted;
    DeploymentSettings::setOverride(settings::kBackendUrl, scripted.origin());
    PreferencesStore::instance().setValue(QStringLiteral("user_data"),
                                          QStringLiteral(R"({"email":"asha@firm.example"})"));
    // Supplies a token without any sign-in. The port is process-wide, which is why the end of the
    // test resets it.
    SessionPort::instance().freshAccessToken = []() -> QCoro::Task<std::optional<QString>> {
        co_return QStringLiteral("picture-token");
    };
    AccountMembership owner = AccountMembership::fromJson(Json::parse(
        R"({"account_id":"w-1","account_name":"Mehta & Associates","user_email":"asha@firm.example","role":"owner","status":"active"})"));
    // Waits for the selection to finish, so that the screens below open with an owner's workspace
    // already selected.
    zuvo::waitFor(AccountService::instance().selectAccount(owner));

    // Queued before the screen exists, because the screen asks for invitations as it loads. The
    // workspaces themselves are passed in as a property and need no reply.
    scripted.replyOk(
        R"({"invitations":[{"account_id":"w-9","account_name":"Ravi Traders","role":"auditor","status":"pending"}]})");
    {
        // The block ends the harness before the members reply is queued, so the first screen
        // cannot use up a reply meant for the second.
        test::QmlHarness h{test::QmlHarness::Engine::Program};
        QQuickItem *root = place(h, R"(AccountSelectionScreen { anchors.fill: parent; accounts: [
            {"account_id": "w-1", "account_name": "Mehta & Associates", "role": "owner"},
            {"account_id": "w-2", "account_name": "Client Group North", "role": "data_operator"}] })");
        ASSERT_NE(root, nullptr);
        h.settle(800);
        EXPECT_TRUE(h.grab().save(dir + QStringLiteral("/workspace-selection.png")));
    }
    scripted.reply({200, kPictureMembers});
    {
        test::QmlHarness h{test::QmlHarness::Engine::Program};
        QQuickItem *root = place(h, "AccountSettingsScreen { anchors.fill: parent }");
        ASSERT_NE(root, nullptr);
        h.settle(800);
        EXPECT_TRUE(h.grab().save(dir + QStringLiteral("/team-and-roles.png")));
        // The dialog is filled through the screen's state object instead of simulated typing. The
        // role is set to custom first and two permissions are then ticked, so the picture shows
        // both the role choice and the permission choices.
        auto *team = h.find(QStringLiteral("accountSettingsScreen"))
                         ->property("screenState")
                         .value<AccountSettingsScreenState *>();
        ASSERT_NE(team, nullptr);
        team->addMember();
        team->dialog()->setEmail(QStringLiteral("neha@firm.example"));
        team->dialog()->selectRole(QStringLiteral("custom"));
        team->dialog()->setPermission(QStringLiteral("sync_data"), true);
        team->dialog()->setPermission(QStringLiteral("delete_workspace"), true);
        h.settle(800);
        EXPECT_TRUE(h.grab().save(dir + QStringLiteral("/member-dialog.png")));
    }
    // The selected account and the session port outlive the harnesses, so both are put back for
    // the tests that follow.
    zuvo::waitFor(AccountService::instance().clearSelectedAccount());
    SessionPort::reset();
}

} // namespace
