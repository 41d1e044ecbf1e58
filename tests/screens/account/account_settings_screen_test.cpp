// "Team & Roles" over the backend stand-in: what each role sees, which rows offer which actions,
// and the invitation e-mail sentences.

#include "screens/account/account_settings_screen_state.h"
#include "services/api/account_service.h"
#include "team_fixture.h"
#include "utils/log.h"

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Each test seeds its rows and signs in before calling show(), because the screen starts loading
// its members as it opens and show() only waits for that load to end.
class AccountSettingsScreen : public TeamScreenTest
{
protected:
    // Returns null when the QML does not load, so callers assert on it before using the state. A
    // load that outlasts the wait is recorded as a failure, but the state is still returned.
    AccountSettingsScreenState *show()
    {
        QQuickItem *root = open("AccountSettingsScreen { anchors.fill: parent }");
        if (!root)
            return nullptr;
        auto *state = root->property("screenState").value<AccountSettingsScreenState *>();
        until([&] { return !state->loading(); }, "the member load");
        h.settle();
        return state;
    }
    // A row carries the member's full address in its object name. find() skips invisible items, so
    // null means either that the member is not listed or that the row is hidden.
    QQuickItem *rowOf(const QString &memberEmail) { return find(QStringLiteral("member_") + memberEmail); }
};

// The viewer's membership is real and selected, so what hides the team controls is the role and
// not a missing account.
TEST_F(AccountSettingsScreen, AViewerSeesTheRestrictionAndTheViewerGuideAndNoMemberRequestGoes)
{
    const QString me = email("viewer");
    const QString ws = workspace(QStringLiteral("Alpha"), email("owner"));
    member(ws, me, QStringLiteral("viewer"));
    signInAs(me, ws);
    // The count is taken after sign-in and before the screen opens. Comparing it with the count at
    // the end therefore isolates what the screen itself asked for.
    const int before = served("listAccountMembers");
    AccountSettingsScreenState *state = show();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(find("headerName")->property("text").toString(), "Alpha");
    EXPECT_EQ(
        find("sectionMessageText")->property("text").toString(),
        "Viewer cannot manage team access in this account.\nAsk an Owner or Admin if your role needs to "
        "change.");
    EXPECT_TRUE(shows("guide_viewer"));
    EXPECT_EQ(state->roleGuide().size(), 1);
    EXPECT_FALSE(shows("addMemberButton"));
    // served() sends a marker call of its own and reads the log up to it, so a request the screen
    // had already sent could not be missed here.
    EXPECT_EQ(served("listAccountMembers"), before);
}

TEST_F(AccountSettingsScreen, WithoutAWorkspaceTheScreenSaysChooseOne)
{
    // Called without a workspace, signInAs() stores the user and the token but loads no accounts.
    // The screen therefore opens with nothing selected, and its loading flag must still drop for
    // show() to finish.
    signInAs(email("nobody"));
    AccountSettingsScreenState *state = show();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(find("headerName")->property("text").toString(), "No account selected");
    EXPECT_EQ(find("headerRole")->property("text").toString(), "Choose an account first");
    EXPECT_EQ(find("sectionMessageText")->property("text").toString(),
              "Choose an account before managing team access.");
}

// Each listed row as the current user sees it: may it be edited, may it be removed.
struct RowCase
{
    // The current user's role and stored permissions. For "owner" the permissions text is not
    // passed on; the row is written with the defaults of member().
    const char *viewerRole;
    const char *viewerPermissions;
    const char *member; // local part; "me" is the current user's own row
    // Whether the row's editButton and removeButton are visible to the current user.
    bool canEdit, canRemove;
};

class AccountSettingsRows : public AccountSettingsScreen, public ::testing::WithParamInterface<RowCase>
{
};

// Every case seeds the same team and varies only the current user and the row looked at. With an
// owner as current user there are three active owners: first-owner, second-owner and "me".
TEST_P(AccountSettingsRows, OfferOnlyTheActionsTheRoleMayTake)
{
    const RowCase &c = GetParam();
    // Two active owners, a pending owner, an admin and a custom member who may delete the workspace.
    const QString ws = workspace(QStringLiteral("Alpha"), email("first-owner"));
    // These two statuses are stored as "Active" and "PENDING", so the screen has to work with
    // spellings other than the lowercase ones used elsewhere.
    member(ws, email("second-owner"), QStringLiteral("owner"), QStringLiteral("Active"));
    member(ws, email("invited-owner"), QStringLiteral("owner"), QStringLiteral("PENDING"));
    member(ws, email("admin"), QStringLiteral("admin"));
    member(ws, email("deleter"), QStringLiteral("custom"), QStringLiteral("active"),
           QStringLiteral(R"({"delete_workspace":true})"));
    const QString me = email("me");
    if (QByteArray(c.viewerRole) == "owner")
        member(ws, me, QStringLiteral("owner"));
    else
        member(ws, me, QString::fromLatin1(c.viewerRole), QStringLiteral("active"),
               QString::fromLatin1(c.viewerPermissions));
    signInAs(me, ws);
    ASSERT_NE(show(), nullptr);
    QQuickItem *row = rowOf(email(c.member));
    // A null row would make shows() search the whole window, where another row's button could
    // answer. The assert rules that out.
    ASSERT_NE(row, nullptr) << c.member;
    EXPECT_EQ(shows("editButton", row), c.canEdit) << c.viewerRole << " on " << c.member;
    EXPECT_EQ(shows("removeButton", row), c.canRemove) << c.viewerRole << " on " << c.member;
}

// The rows follow what the current user could give. An admin gets neither button on "deleter", who
// holds delete_workspace, while an owner gets both. An owner's row offers no edit in these cases,
// and neither does one's own row.
INSTANTIATE_TEST_SUITE_P(
    AccountSettingsScreen, AccountSettingsRows,
    ::testing::Values(
        RowCase{"owner", "{}", "me", false, false},
        RowCase{"owner", "{}", "second-owner", false, true}, // three active owners
        RowCase{"owner", "{}", "invited-owner", false, true}, RowCase{"owner", "{}", "deleter", true, true},
        RowCase{"admin", "{}", "me", false, false}, RowCase{"admin", "{}", "second-owner", false, false},
        RowCase{"admin", "{}", "admin", true, true}, RowCase{"admin", "{}", "deleter", false, false},
        // The team right alone does not reach an admin's row far enough to remove it.
        RowCase{"custom", R"({"manage_team":true})", "admin", true, false}));

// Three owner rows exist but only one is active. Removing the pending owner leaves that count
// alone, so the button shows. The disabled owner is not pending, so the rule about active owners
// applies to that row and the button stays away.
TEST_F(AccountSettingsScreen, TheLastActiveOwnerCannotBeRemovedButAPendingOneCan)
{
    const QString me = email("me");
    const QString ws = workspace(QStringLiteral("Alpha"), me);
    member(ws, email("invited-owner"), QStringLiteral("owner"), QStringLiteral("pending"));
    member(ws, email("idle-owner"), QStringLiteral("owner"), QStringLiteral("disabled"));
    signInAs(me, ws);
    ASSERT_NE(show(), nullptr);
    EXPECT_TRUE(shows("removeButton", rowOf(email("invited-owner"))));
    EXPECT_FALSE(shows("removeButton", rowOf(email("idle-owner")))) << "one owner is active";
}

TEST_F(AccountSettingsScreen, EachInvitationOutcomeHasItsSentenceAndColour)
{
    struct Case
    {
        // The status also serves as the local part of the member's address, so email(c.status)
        // finds the row that belongs to the case.
        const char *status;
        const char *sentence;
        AccountSettingsScreenState::Tone tone;
    };
    const Case cases[] = {
        {"sent", "Invite email sent. Waiting for acceptance.", AccountSettingsScreenState::SuccessTone},
        {"not_configured",
         "Invite saved. We could not email them — send them the app link yourself, and they will see the "
         "invite "
         "after they sign in.",
         AccountSettingsScreenState::WarningTone},
        {"failed", "Invite saved, but the email did not go out. Try resend.",
         AccountSettingsScreenState::DangerTone},
        {"not_sent", "Invite saved. Waiting for acceptance.", AccountSettingsScreenState::MutedTone},
    };
    const QString me = email("me");
    const QString ws = workspace(QStringLiteral("Alpha"), me);
    for (const Case &c : cases)
        member(ws, email(c.status), QStringLiteral("viewer"), QStringLiteral("pending"), QStringLiteral("{}"),
               QString::fromLatin1(c.status));
    signInAs(me, ws);
    QStringList lines;
    // The sink has to be in place before the screen loads, since loading is when stored errors are
    // logged. It refers to a local list, so it is taken out again right after show(), before an
    // assert can leave the test.
    log::setSink([&lines](const QString &line) { lines << line; });
    AccountSettingsScreenState *state = show();
    log::setSink(nullptr);
    ASSERT_NE(state, nullptr);
    for (const Case &c : cases) {
        QQuickItem *row = rowOf(email(c.status));
        ASSERT_NE(row, nullptr) << c.status;
        // The sentence is decoded as UTF-8 because one of them contains a dash outside Latin-1.
        EXPECT_EQ(find("inviteStatus", row)->property("text").toString(), QString::fromUtf8(c.sentence));
        EXPECT_EQ(find("roleLine", row)->property("text").toString(), "Viewer - Pending");
        // The tone is asked of the static function directly; the colour painted on the row is not
        // examined.
        EXPECT_EQ(AccountSettingsScreenState::inviteEmailStatusTone(QString::fromLatin1(c.status)), c.tone);
    }
    EXPECT_TRUE(lines.filter(QStringLiteral("[Invite] ")).isEmpty()) << "no error was stored";
}

TEST_F(AccountSettingsScreen, AStoredInvitationErrorIsLoggedWithTheAddressAndStatus)
{
    const QString me = email("me");
    const QString ws = workspace(QStringLiteral("Alpha"), me);
    // The stand-in has no mail service; the test writes what a failed delivery leaves in the row.
    member(ws, email("bounced"), QStringLiteral("viewer"), QStringLiteral("pending"), QStringLiteral("{}"),
           QStringLiteral("failed"));
    // The update reaches every row of the workspace, the owner's included. The check below
    // therefore looks for the full line with the invited address and does not just count
    // "[Invite]" lines.
    exec(QStringLiteral("UPDATE user_data.account_members SET invitation_email_error = 'mailbox full' WHERE "
                        "account_id = $1"),
         {ws});
    signInAs(me, ws);
    QStringList lines;
    log::setSink([&lines](const QString &line) { lines << line; });
    AccountSettingsScreenState *state = show();
    log::setSink(nullptr);
    ASSERT_NE(state, nullptr);
    // Exactly one match is expected, so logging the same error twice during a single load would
    // fail here as well.
    EXPECT_EQ(lines.filter(QStringLiteral("[Invite] %1 (failed): mailbox full").arg(email("bounced"))).size(),
              1)
        << lines.join('\n').toStdString();
}

} // namespace
