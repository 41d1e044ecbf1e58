// The stand-in enforces the team rules itself: a screen working from a stale membership, or a
// client that skips the screens, is refused and nothing changes.

#include "screens/account/account_selection_screen_state.h"
#include "screens/account/account_settings_screen_state.h"
#include "screens/main/workspace_entry.h"
#include "services/api/account_service.h"
#include "services/api/api_exception.h"
#include "team_fixture.h"
#include "utils/wait_for.h"

using namespace zuvo;
using namespace zuvo::test;

namespace {

// The whole recorded snack: its kind, a colon and the sentence. A refused edit from the dialog
// ends in this same "add" wording, so the edit tests compare against it too.
const QString kForbiddenAdd = QStringLiteral(
    "error: Couldn’t add member. Your role does not allow this action in the selected account.");

// The rules are tried in two ways. believe() and saveFromDialog() go through a screen that works
// from a chosen membership, while inviteCode() and removeCode() call the service directly.
// Afterwards the tests read the database with row(), so a refusal is judged by the stored data and
// not by what a screen displays.
class BackendTeamRules : public TeamScreenTest
{
protected:
    // Opens a new screen each time, so a membership changed by believe() has to be in place before
    // this call.
    AccountSettingsScreenState *showTeam()
    {
        QQuickItem *root = open("AccountSettingsScreen { anchors.fill: parent }");
        if (!root)
            return nullptr;
        auto *team = root->property("screenState").value<AccountSettingsScreenState *>();
        until([&] { return !team->loading(); }, "the member load");
        h.settle();
        return team;
    }
    // The membership this device keeps, made to claim `role` while the stand-in knows another.
    void believe(const QString &role, const char *permissions = "{}")
    {
        AccountMembership stale = *AccountService::instance().selectedAccount();
        stale.role = role;
        stale.permissions = AccountMembership::_parsePermissions(Json::parse(permissions));
        zuvo::waitFor(AccountService::instance().selectAccount(stale));
    }
    void saveFromDialog(AccountSettingsScreenState *team, const QString &memberEmail,
                        const std::function<void(MemberAccessDialogState *)> &choose)
    {
        // Older snacks are dropped first; otherwise the wait at the end would be met at once by
        // the outcome of an earlier save.
        snacks->shown.clear();
        press("editButton", find(QStringLiteral("member_") + memberEmail));
        h.settle();
        // The choice is made on the state of the open dialog, between opening it and confirming.
        choose(team->dialog());
        press("memberConfirm");
        // Any snack ends the wait, success or error, so the caller has to compare the text.
        until([&] { return !snacks->shown.isEmpty(); }, "the outcome");
    }
    // The error code of an invitation sent past the screens.
    QString inviteCode(const QString &who, const char *role, Json permissions = Json::object())
    {
        // Only ApiException becomes a code; another exception passes through and fails the test.
        // The angle brackets keep the "<saved>" result apart from real codes such as "forbidden".
        try {
            zuvo::waitFor(
                AccountService::instance().inviteMember(who, QString::fromLatin1(role), permissions));
        } catch (const ApiException &e) {
            return e.code();
        }
        return QStringLiteral("<saved>");
    }
    // Works like inviteCode(): it acts as whoever signed in last, in the workspace selected then,
    // and turns a refusal into its code.
    QString removeCode(const QString &who)
    {
        try {
            zuvo::waitFor(AccountService::instance().removeMember(who));
        } catch (const ApiException &e) {
            return e.code();
        }
        return QStringLiteral("<removed>");
    }
};

TEST_F(BackendTeamRules, ACustomManagerCannotGiveAdminOrDeleteWorkspace)
{
    const QString me = email("manager");
    const QString ws = workspace(QStringLiteral("Alpha"), email("owner"));
    member(ws, me, QStringLiteral("custom"), QStringLiteral("active"),
           QStringLiteral(R"({"manage_team":true,"sync_data":true})"));
    const QString them = email("clerk");
    member(ws, them, QStringLiteral("viewer"));
    signInAs(me, ws);
    struct Case
    {
        const char *believed;
        std::function<void(MemberAccessDialogState *)> choose;
    };
    // Believing "admin" puts the admin role within the dialog's reach; believing "owner" does the
    // same for the delete_workspace permission.
    const Case cases[] = {
        {"admin", [](MemberAccessDialogState *d) { d->selectRole(QStringLiteral("admin")); }},
        {"owner",
         [](MemberAccessDialogState *d) {
             d->selectRole(QStringLiteral("custom"));
             d->setPermission(QStringLiteral("delete_workspace"), true);
         }},
    };
    for (const Case &c : cases) {
        believe(QString::fromLatin1(c.believed));
        AccountSettingsScreenState *team = showTeam();
        ASSERT_NE(team, nullptr);
        saveFromDialog(team, them, c.choose);
        EXPECT_EQ(snacks->shown, QStringList{kForbiddenAdd}) << c.believed;
        // The clerk must still be a viewer with empty permissions after each round, which also
        // gives the second round the same start as the first.
        EXPECT_EQ(row(ws, them)["role"], "viewer") << c.believed;
        EXPECT_EQ(row(ws, them)["permissions"], "{}") << c.believed;
    }
}

// No stale membership is needed here. The manager has review_data but not sync_data, so auditor
// can be given and Data Operator cannot. Confirming the dialog unchanged would turn the operator
// into an auditor, and that is what must be refused.
TEST_F(BackendTeamRules, AnEditThatWouldLowerAStrongerMemberIsRefused)
{
    const QString me = email("manager");
    const QString ws = workspace(QStringLiteral("Alpha"), email("owner"));
    member(ws, me, QStringLiteral("custom"), QStringLiteral("active"),
           QStringLiteral(R"({"manage_team":true,"review_data":true})"));
    const QString them = email("operator");
    member(ws, them, QStringLiteral("data_operator"));
    signInAs(me, ws);
    AccountSettingsScreenState *team = showTeam();
    ASSERT_NE(team, nullptr);
    // Data Operator is not the manager's to give, so the dialog starts on the first role offered.
    saveFromDialog(team, them, [](MemberAccessDialogState *d) { EXPECT_EQ(d->selectedRole(), "auditor"); });
    EXPECT_EQ(snacks->shown, QStringList{kForbiddenAdd});
    EXPECT_EQ(row(ws, them)["role"], "data_operator");
}

// The order matters: the owner's calls first change the clerk's access, and the admin's calls
// afterwards depend on that change.
TEST_F(BackendTeamRules, InvitationsPastTheScreensStayWithinTheCallersReach)
{
    const QString me = email("owner");
    const QString ws = workspace(QStringLiteral("Alpha"), me);
    const QString co = email("co-owner");
    const QString admin = email("admin");
    member(ws, co, QStringLiteral("owner"));
    member(ws, admin, QStringLiteral("admin"));
    const QString clerk = email("clerk");
    member(ws, clerk, QStringLiteral("viewer"));
    signInAs(me, ws);
    EXPECT_EQ(inviteCode(me, "viewer"), "forbidden") << "the caller's own row";
    EXPECT_EQ(inviteCode(co, "viewer"), "forbidden") << "an owner's row";
    EXPECT_EQ(inviteCode(email("new-owner"), "owner"), "<saved>") << "an owner gives owner";
    EXPECT_EQ(row(ws, email("new-owner"))["status"], "pending");
    // An invitation to someone who is already a member replaces the role and permissions but
    // leaves the status active. Holding delete_workspace from here on puts the clerk beyond the
    // admin.
    EXPECT_EQ(inviteCode(clerk, "custom", {{"sync_data", true}, {"delete_workspace", true}}), "<saved>");
    EXPECT_EQ(row(ws, clerk)["role"], "custom") << "an existing member's access changes";
    EXPECT_EQ(row(ws, clerk)["status"], "active");

    // Signing in again switches the caller for every call that follows.
    signInAs(admin, ws);
    EXPECT_EQ(inviteCode(email("another"), "owner"), "forbidden");
    EXPECT_EQ(inviteCode(email("another"), "custom", {{"delete_workspace", true}}), "forbidden");
    EXPECT_EQ(inviteCode(clerk, "viewer"), "forbidden") << "the clerk may delete the workspace now";
    // The same address was refused twice above and is accepted now, so the refusals came from the
    // access asked for and not from the person.
    EXPECT_EQ(inviteCode(email("another"), "admin"), "<saved>");
    // A role that does not exist is a malformed request and not a matter of rights, hence the
    // different code.
    EXPECT_EQ(inviteCode(email("stranger"), "superuser"), "bad_request");
}

// The steps run down the number of active owners. It starts at two, with one owner pending, and
// falls to one when the co-owner goes.
TEST_F(BackendTeamRules, OwnersGoOnlyWhilePendingOrWhileAnotherStaysActive)
{
    const QString me = email("owner");
    const QString ws = workspace(QStringLiteral("Alpha"), me);
    const QString co = email("co-owner");
    const QString invited = email("invited-owner");
    const QString admin = email("admin");
    member(ws, co, QStringLiteral("owner"));
    member(ws, invited, QStringLiteral("owner"), QStringLiteral("pending"));
    member(ws, admin, QStringLiteral("admin"));

    signInAs(admin, ws);
    EXPECT_EQ(removeCode(invited), "forbidden") << "only an owner removes an owner";
    signInAs(me, ws);
    // Two owners are active at this point, so the count cannot be the reason; only the rule about
    // one's own row can refuse.
    EXPECT_EQ(removeCode(me), "forbidden") << "not one's own row";
    EXPECT_EQ(removeCode(co), "<removed>") << "two owners were active";
    // Just one active owner is left, yet the removal passes, because a pending owner does not
    // count towards the active ones.
    EXPECT_EQ(removeCode(invited), "<removed>") << "pending";
    EXPECT_EQ(removeCode(email("nobody")), "member_not_found");
    EXPECT_EQ(removeCode(admin), "<removed>");
    EXPECT_EQ(removeCode(me), "forbidden") << "the last active owner";
    EXPECT_FALSE(row(ws, me).is_null());
}

TEST_F(BackendTeamRules, TheOnlyWorkspaceIsNeverDeletedEvenWhenTheScreensCountIsOutOfDate)
{
    const QString me = email("owner");
    const QString kept = workspace(QStringLiteral("Alpha"), me);
    const QString gone = workspace(QStringLiteral("Beta"), me);
    signInAs(me, kept);
    // The list is fetched while both workspaces exist and handed to the screen as a property. That
    // is how the screen comes to hold an outdated count of two.
    const QVariantList listed =
        WorkspaceEntry::membershipList(zuvo::waitFor(AccountService::instance().loadAccounts()));
    // Replaces what the screen would run to open a workspace with two coroutines that do nothing,
    // so the test stays on this screen.
    AccountSelectionScreenState::setOpenerForTest(AccountSelectionScreenState::Opener{
        [](AccountMembership) -> QCoro::Task<> { co_return; }, []() -> QCoro::Task<> { co_return; }});
    QQuickItem *root = open("AccountSelectionScreen { anchors.fill: parent }", {{"accounts", listed}});
    ASSERT_NE(root, nullptr);
    auto *state = root->property("screenState").value<AccountSelectionScreenState *>();
    until([&] { return !state->loading(); }, "the first load");
    h.settle();
    // Another device deletes Beta meanwhile; this screen still lists two.
    exec(QStringLiteral("DELETE FROM user_data.account_members WHERE account_id = $1"), {gone});
    press("deleteButton", find(QStringLiteral("workspace_") + kept));
    h.settle();
    press("confirmAction");
    until([&] { return !snacks->shown.isEmpty(); }, "the outcome");
    // The opener is set on the class and not on this screen, so it would carry over into later
    // tests if it were not cleared.
    AccountSelectionScreenState::setOpenerForTest(std::nullopt);
    EXPECT_EQ(snacks->shown,
              QStringList{"error: Couldn’t delete workspace. Keep at least one workspace. Create "
                          "another workspace before deleting this one."});
    // Read from the accounts table itself, which shows that the refused deletion left the
    // workspace in place.
    EXPECT_EQ(accountName(kept), "Alpha");
}

} // namespace
