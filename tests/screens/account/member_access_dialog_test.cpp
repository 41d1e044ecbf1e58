// The member dialog inside "Team & Roles": the roles and permissions it offers, the request it
// sends, the e-mail check, and an edit reaching the stand-in.

#include "config/deployment_settings.h"
#include "screens/account/account_settings_screen_state.h"
#include "services/api/account_service.h"
#include "support/test_env.h"
#include "team_fixture.h"
#include "utils/wait_for.h"

using namespace zuvo;
using namespace zuvo::test;

namespace {

class MemberAccessDialog : public TeamScreenTest
{
protected:
    AccountSettingsScreenState *show()
    {
        QQuickItem *root = open("AccountSettingsScreen { anchors.fill: parent }");
        if (!root)
            return nullptr;
        // Kept in a member so that openDialog() can reach the dialog state. Each call replaces it
        // with the state of the newly opened screen.
        team = root->property("screenState").value<AccountSettingsScreenState *>();
        until([&] { return !team->loading(); }, "the member load");
        h.settle();
        return team;
    }
    // Opens the dialog from "Add Member", or from a row's "Edit access".
    MemberAccessDialogState *openDialog(const QString &memberEmail = {})
    {
        // An empty address means adding someone new; any other must belong to a listed row whose
        // edit button is visible and enabled, or press() fails.
        if (memberEmail.isEmpty())
            press("addMemberButton");
        else
            press("editButton", find(QStringLiteral("member_") + memberEmail));
        h.settle();
        // An EXPECT and not an ASSERT, because the fatal form cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(shows("memberAccessDialog"));
        return team->dialog();
    }
    void confirm()
    {
        press("memberConfirm");
        // This waits for the dialog to close, not for the request to be answered. A test that
        // needs the outcome waits for its snack as well.
        until([&] { return !shows("memberAccessDialog"); }, "the dialog to close");
    }
    // Keeps the dialog's order, so comparing the result with a list checks the sequence as well as
    // the contents.
    QStringList offeredRoles(MemberAccessDialogState *dialog)
    {
        QStringList keys;
        for (const QVariant &r : dialog->roles())
            keys << r.toMap().value("key").toString();
        return keys;
    }
    AccountSettingsScreenState *team = nullptr;
};

// The roles offered shrink to what the current user could give. With manage_team alone they are
// viewer and custom; adding sync_data puts data_operator in front and makes it the starting role.
// The owner case shows that the start is not simply the first entry: "owner" leads the list, but
// the dialog starts on auditor.
TEST_F(MemberAccessDialog, AnOwnerStartsOnAuditorAndAManagerWithoutReviewOrSyncOnViewer)
{
    struct Case
    {
        const char *role, *permissions;
        QStringList offered;
        const char *starts;
    };
    const Case cases[] = {
        {"owner", "{}", {"owner", "admin", "auditor", "data_operator", "viewer", "custom"}, "auditor"},
        {"custom", R"({"manage_team":true})", {"viewer", "custom"}, "viewer"},
        {"custom",
         R"({"manage_team":true,"sync_data":true})",
         {"data_operator", "viewer", "custom"},
         "data_operator"},
    };
    int n = 0;
    for (const Case &c : cases) {
        // All rounds share one test suffix, so the number keeps their addresses apart: manager1
        // with founder1, then manager2 with founder2.
        const QString me = email(QByteArray("manager" + QByteArray::number(++n)).constData());
        const QString ws = workspace(QStringLiteral("Alpha"),
                                     email(QByteArray("founder" + QByteArray::number(n)).constData()));
        member(ws, me, QString::fromLatin1(c.role), QStringLiteral("active"),
               QString::fromLatin1(c.permissions));
        signInAs(me, ws);
        ASSERT_NE(show(), nullptr);
        MemberAccessDialogState *dialog = openDialog();
        EXPECT_EQ(offeredRoles(dialog), c.offered) << c.permissions;
        EXPECT_EQ(dialog->selectedRole(), c.starts) << c.permissions;
        EXPECT_TRUE(shows(QStringLiteral("role_") + c.starts));
        EXPECT_EQ(find("memberConfirm")->property("text").toString(), "Send Invite");
        press("memberCancel");
        until([&] { return !shows("memberAccessDialog"); }, "the dialog to close");
    }
    // Counts over all three rounds, since their addresses carry the same suffix.
    EXPECT_EQ(served("inviteAccountMember"), 0) << "\"Cancel\" sends nothing";
}

// The request each choice sends, pinned as it goes over the wire.
struct BodyCase
{
    const char *role, *permissions; // the current user
    const char *chosen;
    // Permission keys toggled under "Custom" before the final role is chosen, and the name of the
    // file under "account/" that holds the expected body.
    QStringList ticked;
    const char *golden;
};

class MemberAccessBodies : public MemberAccessDialog, public ::testing::WithParamInterface<BodyCase>
{
};

TEST_P(MemberAccessBodies, MatchTheGoldenRequest)
{
    const BodyCase &c = GetParam();
    ScriptedHttpServer scripted;
    DeploymentSettings::setOverride(settings::kBackendUrl, scripted.origin());
    // The answers stand in the order the screen is expected to ask: the first member list, the
    // invitation, then the list again after saving.
    scripted.script(
        {{200, R"({"ok":true,"data":{"members":[]}})"},
         {200, R"({"ok":true,"data":{"member":{"user_email":"asha@firm.example","status":"pending",)"
               R"("invitation_email_status":"not_configured"}}})"},
         {200, R"({"ok":true,"data":{"members":[]}})"}});
    const QString me = email("manager");
    // No workspace is passed, because signInAs() would then load accounts and send a request that
    // the script has no answer for. The membership is built by hand below and selected directly.
    signInAs(me);
    AccountMembership mine;
    mine.accountId = QStringLiteral("w-1");
    mine.accountName = QStringLiteral("Alpha");
    mine.userEmail = me;
    mine.role = QString::fromLatin1(c.role);
    mine.permissions = AccountMembership::_parsePermissions(Json::parse(c.permissions));
    zuvo::waitFor(AccountService::instance().selectAccount(mine));
    ASSERT_NE(show(), nullptr);
    MemberAccessDialogState *dialog = openDialog();
    // The address is typed with outer spaces and capitals, so the golden body also pins the form
    // in which it is sent.
    dialog->setEmail(QStringLiteral("  Asha@Firm.Example "));
    // Ticks made under "Custom" stay in the dialog; they go only with the final role "custom".
    dialog->selectRole(QStringLiteral("custom"));
    h.settle();
    ASSERT_TRUE(shows("customPermissionPanel"));
    for (const QString &key : c.ticked)
        dialog->togglePermission(key);
    dialog->selectRole(QString::fromLatin1(c.chosen));
    confirm();
    until(
        [&] {
            // This sentence follows from the "not_configured" e-mail status in the scripted
            // answer.
            return snacks->saw("success: Invitation saved. We could not email them — send them the app link "
                               "yourself.");
        },
        "the invitation");
    // Stays empty when no invitation was sent, so the comparison below fails in that case too.
    QByteArray sent;
    for (const RecordedRequest &r : scripted.requests())
        if (r.path == "/v1/rpc/inviteAccountMember")
            sent = r.body;
    // The bodies are compared byte for byte, so key order and spacing count. Only whitespace
    // around the fixture's text is trimmed away.
    EXPECT_EQ(sent, readFixture(QStringLiteral("account/") + c.golden).trimmed());
}

// In the first case permissions are ticked but the final role is auditor. In the second the
// manager also ticks two permissions that are not among the manager's own, and the golden file
// fixes what is sent of them.
INSTANTIATE_TEST_SUITE_P(
    MemberAccessDialog, MemberAccessBodies,
    ::testing::Values(
        BodyCase{"owner", "{}", "auditor", {"sync_data", "delete_workspace"}, "invite_auditor_by_owner.json"},
        BodyCase{"custom",
                 R"({"manage_team":true,"sync_data":true,"review_data":true})",
                 "custom",
                 {"sync_data", "manage_team", "delete_workspace", "manage_workspace"},
                 "invite_custom_by_manager.json"}));

TEST_F(MemberAccessDialog, AnAddressThatIsNotAnEmailIsRefusedBeforeAnythingIsSent)
{
    const QString me = email("owner");
    const QString ws = workspace(QStringLiteral("Alpha"), me);
    signInAs(me, ws);
    ASSERT_NE(show(), nullptr);
    // One input for each kind of mistake: a domain without a dot, a space inside, two @ signs, and
    // nothing but spaces.
    for (const char *typed : {"bad@mail", "a b@c.d", "a@b@c.d", "   "}) {
        snacks->shown.clear();
        openDialog()->setEmail(QString::fromLatin1(typed));
        confirm();
        h.settle();
        EXPECT_EQ(snacks->shown, QStringList{"error: Enter a valid email address."}) << typed;
        // The dialog closes on a refusal too, which is why each round opens it anew.
        EXPECT_FALSE(shows("memberAccessDialog")) << "not reopened";
    }
    EXPECT_EQ(served("inviteAccountMember"), 0);
}

TEST_F(MemberAccessDialog, SavingAnEditChangesTheMembersRow)
{
    const QString me = email("owner");
    const QString ws = workspace(QStringLiteral("Alpha"), me);
    const QString them = email("clerk");
    member(ws, them, QStringLiteral("custom"), QStringLiteral("active"),
           QStringLiteral(R"({"review_data":true})"));
    signInAs(me, ws);
    ASSERT_NE(show(), nullptr);
    MemberAccessDialogState *dialog = openDialog(them);
    // The dialog is a popup and not an item, so find() would not return it; it is looked up among
    // the QObject children instead.
    QObject *shown = h.root()->findChild<QObject *>(QStringLiteral("memberAccessDialog"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->property("title").toString(), "Edit Member Access");
    EXPECT_FALSE(find("memberEmailField")->isEnabled());
    EXPECT_EQ(dialog->selectedRole(), "custom");
    // Position 1 in the options is review_data, the permission the row was seeded with.
    EXPECT_TRUE(dialog->permissionOptions().value(1).toMap().value("checked").toBool()) << "review_data kept";
    dialog->togglePermission(QStringLiteral("sync_data"));
    confirm();
    // The success snack marks the point at which the row may be read; the dialog closing alone
    // does not mean the save has finished.
    until([&] { return snacks->saw("success: Member access saved."); }, "the save");
    const Json stored = row(ws, them);
    EXPECT_EQ(stored["role"], "custom");
    // row() returns every column as text, so the permissions have to be parsed before single keys
    // can be compared.
    const Json permissions = Json::parse(stored["permissions"].get<std::string>());
    EXPECT_EQ(permissions["sync_data"], true);
    EXPECT_EQ(permissions["review_data"], true);
    // Editing an active member must not turn the row back into a pending invitation.
    EXPECT_EQ(stored["status"], "active");
}

} // namespace
