// The phone's workspace and invite-team steps against the backend stand-in: naming and creating a
// first workspace, a creation answered without a workspace, who uploads, invitations addressed to
// someone else, and inviting members (the roles a membership may give, bad and repeated addresses,
// a refused invite, and a viewer's invite straight to the stand-in).

#include "config/deployment_settings.h"
#include "onboarding_fixture.h"
#include "screens/onboarding/mobile/mobile_onboarding_flow_state.h"
#include "screens/onboarding/mobile/steps/mob_invite_team_step_state.h"
#include "screens/onboarding/mobile/steps/mob_workspace_step_state.h"
#include "services/api/account_service.h"
#include "support/scripted_http_server.h"
#include "support/standin_fixture.h"
#include "utils/wait_for.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

QString mobEmail(const char *local)
{
    return QStringLiteral("%1-%2@example.test")
        .arg(QString::fromLatin1(local), QString::number(QRandomGenerator::global()->generate(), 16));
}

// Emits the button's clicked(), as a tap does, once it is enabled.
void tap(QmlHarness &h, const QString &name)
{
    QQuickItem *button = itemOnceMade(h, name);
    // A failed ASSERT leaves this helper but not the test that called it, which goes on to its
    // next line.
    ASSERT_NE(button, nullptr) << name.toStdString();
    ASSERT_TRUE(button->isEnabled()) << name.toStdString() << " is disabled";
    // Emitting the signal passes by the hit test and the enabled check that a real tap goes
    // through, which is why isEnabled() is asserted first.
    QMetaObject::invokeMethod(button, "clicked");
}

class MobileSetupStandin : public StandinTest
{
protected:
    void TearDown() override
    {
        h.load("import QtQuick\nItem {}");
        StandinTest::TearDown();
    }
    // The phone flow on `step`, loaded for whoever actAs named.
    QObject *open(int step, const QString &name)
    {
        // The step goes in as a number through initialStep, so the flow starts right there without
        // passing the tour.
        if (!h.load(
                "import QtQuick\nimport Zuvo\nMobileOnboardingFlow { width: 400; height: 860; initialStep: " +
                QByteArray::number(step) + " }"))
            return nullptr;
        // Read anew on each open(): pointers to the flow or to a step's state from an earlier load
        // are stale after it.
        flow = h.root()->property("flow").value<MobileOnboardingFlowState *>();
        QObject *page = h.find(name);
        // Null when the page is not found or has no state, which callers assert on.
        return page ? page->property("stepState").value<QObject *>() : nullptr;
    }
    MobWorkspaceStepState *openWorkspace()
    {
        auto *state = qobject_cast<MobWorkspaceStepState *>(
            open(MobileOnboardingFlowState::Workspace, "mobWorkspaceStep"));
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method has one to
        // return.
        if (state)
            EXPECT_TRUE(settleUntil(h, [&] { return !state->loading(); }));
        return state;
    }
    QString newWorkspace(const QString &owner, const QString &name)
    {
        return QString::fromStdString(call(owner, "", "createAccount",
                                           Json{{"accountName", name.toStdString()}})["account"]["account_id"]
                                          .get<std::string>());
    }
    // Goes around the page, so a test can invite in the name of someone who is not signed in to
    // the app.
    void invite(const QString &owner, const QString &account, const QString &email, const char *role)
    {
        call(owner, account, "inviteAccountMember",
             Json{{"email", email.toStdString()}, {"role", role}, {"permissions", Json::object()}});
    }
    // `email` as a member of `account` with `role`, signed in there with the membership selected.
    void joinAs(const QString &owner, const QString &account, const QString &email, const char *role)
    {
        // The order matters: an invitation must exist before it can be accepted, and the
        // membership must exist before the app signs in with it. loadAccounts() then brings it
        // into AccountService, where the pages look for the role.
        invite(owner, account, email, role);
        call(email, "", "acceptAccountInvitation", Json{{"accountId", account.toStdString()}});
        actAs(email, account);
        zuvo::waitFor(AccountService::instance().loadAccounts());
        ASSERT_TRUE(AccountService::instance().selectedAccount());
    }
    QmlHarness h;
    MobileOnboardingFlowState *flow = nullptr;
};

class MobileWorkspaceStep : public MobileSetupStandin
{
};

// A login without workspaces gets the naming card, prefilled so that Continue is on from the
// start.
TEST_F(MobileWorkspaceStep, AFirstWorkspaceIsNamedHereAndCreatedOnContinueUnderItsTrimmedName)
{
    const QString me = mobEmail("first");
    actAs(me, "");
    MobWorkspaceStepState *state = openWorkspace();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(textOf(h, "mobWorkspaceTitle"), "Let's set up\nyour workspace.");
    EXPECT_TRUE(h.item("mobWorkspaceNameCard")->isVisible());
    EXPECT_EQ(h.find("mobWorkspaceName")->property("text").toString(), "Main workspace");
    EXPECT_TRUE(h.item("mobWorkspaceContinue")->property("active").toBool());
    // Spaces alone count as no name, so the trimmed text decides whether Continue is on.
    for (const char *blank : {"", "   "}) {
        h.find("mobWorkspaceName")->setProperty("text", QString::fromLatin1(blank));
        h.settle();
        EXPECT_FALSE(h.item("mobWorkspaceContinue")->property("active").toBool()) << '"' << blank << '"';
    }
    h.find("mobWorkspaceName")->setProperty("text", "  Test Co Ltd  ");
    tap(h, "mobWorkspaceContinue");
    // With the uploader choice left alone the flow goes on to the connector; choosing a teammate
    // would lead to the invite step.
    ASSERT_TRUE(settleUntil(h, [&] { return flow->step() == MobStep::installConnector; }))
        << state->error().toStdString();
    EXPECT_EQ(flow->workspaceName(), "Test Co Ltd");
    const Json mine = call(me, "", "listMyAccounts")["accounts"];
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]["account_name"], "Test Co Ltd");
    EXPECT_EQ(mine[0]["role"], "owner");
    EXPECT_EQ(AccountService::instance().selectedAccount()->accountName, "Test Co Ltd");
}

// Two existing memberships turn the page from naming a workspace into choosing one.
TEST_F(MobileWorkspaceStep, ATeammateUploaderLeadsToTheInviteStepWithTheChosenWorkspacesName)
{
    const QString me = mobEmail("two");
    newWorkspace(me, "North Firm");
    const QString south = newWorkspace(me, "South Firm");
    actAs(me, "");
    MobWorkspaceStepState *state = openWorkspace();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->title(), "Which workspace\nare you working in?");
    ASSERT_EQ(state->memberships().size(), 2);
    // Picked by id; the name and id checked at the end must both belong to this workspace and not
    // to the other one.
    state->select(south);
    // The second uploader choice is the teammate, which changes both the button's label and the
    // step that follows.
    tap(h, "mobUploader_1");
    EXPECT_EQ(h.find("mobWorkspaceContinue")->property("label").toString(), "Continue — add the team member");
    tap(h, "mobWorkspaceContinue");
    ASSERT_TRUE(settleUntil(h, [&] { return flow->step() == MobStep::inviteTeam; }));
    EXPECT_EQ(flow->workspaceName(), "South Firm");
    EXPECT_EQ(AccountService::instance().selectedAccount()->accountId, south);
}

TEST_F(MobileWorkspaceStep, ACreationAnsweredWithoutAWorkspaceSaysSoAndTheStepStays)
{
    ScriptedHttpServer scripted;
    actAs(mobEmail("nothing"), "");
    // Set before the page opens, so that its first load already takes its replies from the script.
    DeploymentSettings::setOverride(settings::kBackendUrl, scripted.origin());
    // In the order of the page's calls: the workspaces, the invitations, then the creation, whose
    // data is empty.
    scripted.script({{200, R"({"ok":true,"data":{"accounts":[]}})"},
                     {200, R"({"ok":true,"data":{"invitations":[]}})"},
                     {200, R"({"ok":true,"data":{}})"}});
    MobWorkspaceStepState *state = openWorkspace();
    ASSERT_NE(state, nullptr);
    tap(h, "mobWorkspaceContinue");
    ASSERT_TRUE(settleUntil(h, [&] { return !state->busy() && !state->error().isEmpty(); }));
    EXPECT_EQ(state->error(), "The workspace was not created. Please try again.");
    EXPECT_TRUE(h.item("mobWorkspaceError")->isVisible());
    EXPECT_EQ(flow->step(), MobStep::workspace);
    EXPECT_EQ(flow->workspaceName(), "Main workspace");
    // Two calls to load and one to create. A fourth would mean that the page had retried or
    // reloaded by itself after the empty answer.
    ASSERT_EQ(scripted.requests().size(), 3);
    EXPECT_EQ(scripted.requests().at(2).path, "/v1/rpc/createAccount");
    EXPECT_EQ(scripted.requests().at(2).body, R"({"accountName":"Main workspace"})");
}

TEST_F(MobileWorkspaceStep, WhileTheFirstLoadRunsContinueIsOffThoughTheNameIsFilledIn)
{
    ScriptedHttpServer silent;
    // The server gives no answer, so the first load stays open for the whole test.
    silent.setSilent(true);
    actAs(mobEmail("waiting"), "");
    DeploymentSettings::setOverride(settings::kBackendUrl, silent.origin());
    // Calls open() directly, because openWorkspace() waits for the load to end and would fail
    // here.
    auto *state =
        qobject_cast<MobWorkspaceStepState *>(open(MobileOnboardingFlowState::Workspace, "mobWorkspaceStep"));
    ASSERT_NE(state, nullptr);
    h.settle(200);
    EXPECT_TRUE(state->loading());
    // The name is filled in, so the running load is what holds Continue back.
    EXPECT_EQ(state->name(), "Main workspace");
    EXPECT_FALSE(state->canContinue());
    EXPECT_FALSE(h.item("mobWorkspaceContinue")->property("active").toBool());
    EXPECT_FALSE(h.item("mobWorkspaceNameCard")->isVisible()) << "a spinner card in its place";
}

TEST_F(MobileWorkspaceStep, EachInvitationHasItsCardAndOneAddressedToSomeoneElseCannotBeAccepted)
{
    const QString me = mobEmail("invitee");
    const QString other = mobEmail("other");
    const QString owner = mobEmail("owner");
    const QString mine = newWorkspace(owner, "Rao Exports");
    const QString theirs = newWorkspace(owner, "Kothari Group");
    invite(owner, mine, me, "auditor");
    invite(owner, theirs, other, "viewer");

    // `me` tries to accept what was sent to `other`. The two checks after it show that the refusal
    // changed nothing on either side.
    EXPECT_EQ(failCode(me, "", "acceptAccountInvitation", Json{{"accountId", theirs.toStdString()}}),
              "forbidden");
    const Json stillPending = call(other, "", "listAccountInvitations")["invitations"];
    ASSERT_EQ(stillPending.size(), 1u) << "the other login's invitation is untouched";
    EXPECT_TRUE(call(me, "", "listMyAccounts")["accounts"].empty());

    actAs(me, "");
    MobWorkspaceStepState *state = openWorkspace();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->invitations().size(), 1);
    // Searched for inside the card, since the caption's name is not numbered as the card's is.
    EXPECT_EQ(
        h.find("mobInvitation_0")->findChild<QObject *>("mobInvitationCaption")->property("text").toString(),
        "PENDING INVITATION");
    // The page names only the workspace: what someone else was sent is refused the same way.
    state->acceptInvitation(theirs);
    ASSERT_TRUE(settleUntil(h, [&] { return !state->busy() && !state->error().isEmpty(); }));
    // Only the opening is compared, as the reason that follows it comes from the refusal. fromUtf8
    // keeps the curly apostrophe intact.
    EXPECT_TRUE(state->error().startsWith(QString::fromUtf8("Couldn’t accept the invitation.")))
        << state->error().toStdString();
    EXPECT_TRUE(state->memberships().isEmpty());
    tap(h, "mobInvitationAccept_0");
    // Accepting is followed by a reload, so the wait covers both, and the list must have lost the
    // accepted invitation.
    ASSERT_TRUE(settleUntil(
        h, [&] { return !state->busy() && !state->loading() && state->invitations().isEmpty(); }));
    // The accepted workspace becomes the selected one, and the error from the refused attempt is
    // gone. One membership is enough for the choosing title.
    EXPECT_EQ(state->selectedId(), mine);
    EXPECT_EQ(state->error(), "");
    EXPECT_EQ(state->title(), "Which workspace\nare you working in?");
}

class MobileInviteTeamStep : public MobileSetupStandin
{
protected:
    // Does not wait for a load, unlike openWorkspace(). The selected membership has to be in
    // AccountService beforehand, since the role in it decides whether the form is shown.
    MobInviteTeamStepState *openInvite()
    {
        return qobject_cast<MobInviteTeamStepState *>(
            open(MobileOnboardingFlowState::InviteTeam, "mobInviteTeamStep"));
    }
};

TEST_F(MobileInviteTeamStep, AnOwnerInvitesOnceByNormalisedAddressAndTheSameAddressIsRefusedAfter)
{
    const QString owner = mobEmail("owner");
    const QString account = newWorkspace(owner, "Test Co Ltd");
    actAs(owner, account);
    zuvo::waitFor(AccountService::instance().loadAccounts());
    MobInviteTeamStepState *state = openInvite();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->continueLabel(), "Continue");
    // Continue stays off while nobody is invited; going on alone has a button of its own, which
    // disappears after the first invite.
    EXPECT_FALSE(h.item("mobInviteContinue")->property("active").toBool());
    EXPECT_TRUE(h.item("mobInviteMyself")->isVisible());

    const QString invitee = mobEmail("asha");
    state->setEmail("  " + invitee.toUpper() + " ");
    h.settle();
    EXPECT_EQ(textOf(h, "mobInviteSendLabel"), "Send invite as Data Operator");
    tap(h, "mobInviteSend");
    ASSERT_TRUE(settleUntil(h, [&] { return !state->busy() && state->invitedCount() == 1; }))
        << state->error().toStdString();
    EXPECT_EQ(flow->invitedEmails, QStringList{invitee});
    EXPECT_EQ(state->success(), "Invite sent to " + invitee + " as Data Operator.");
    // After a sent invite the field is emptied and the form folds away, so addAnother() is needed
    // below before the next address.
    EXPECT_EQ(state->email(), "");
    EXPECT_FALSE(state->formShown());
    EXPECT_EQ(textOf(h, "mobInvitedRole_0"), QString::fromUtf8("Data Operator  ·  invite sent"));
    EXPECT_EQ(state->continueLabel(), "Continue with 1 member");
    EXPECT_FALSE(h.item("mobInviteMyself")->isVisible());
    const Json members = call(owner, account, "listAccountMembers")["members"];
    // One matching row is enough, but address, status and role must match in the same row. The
    // status is pending because the invitee has not accepted.
    bool pending = false;
    for (const Json &m : members)
        pending |= m["user_email"] == invitee.toStdString() && m["status"] == "pending" &&
                   m["role"] == "data_operator";
    EXPECT_TRUE(pending) << members.dump();

    actAs(owner, account);
    state->addAnother();
    // Differs from the listed address in its first letter only, "Asha-…" against "asha-…", so the
    // check for repeats has to ignore case.
    state->setEmail(invitee.left(1).toUpper() + invitee.mid(1));
    state->invite();
    // Read right after invite() without waiting, so the repeat must be caught on the page before a
    // call is made.
    EXPECT_EQ(state->error(), "That email is already on the list.");
    EXPECT_EQ(flow->invitedEmails.size(), 1);
    tap(h, "mobInviteContinue");
    EXPECT_EQ(flow->step(), MobStep::installConnector);
}

TEST_F(MobileInviteTeamStep, ARefusedInviteKeepsTheFormFilledAndAViewerGetsNoFormAndIsForbidden)
{
    const QString owner = mobEmail("owner");
    const QString account = newWorkspace(owner, "Mehta & Associates");
    const QString admin = mobEmail("admin");
    joinAs(owner, account, admin, "admin");
    MobInviteTeamStepState *state = openInvite();
    ASSERT_NE(state, nullptr);
    // An admin may not change an owner's access: the stand-in refuses.
    state->setEmail(owner);
    state->invite();
    ASSERT_TRUE(settleUntil(h, [&] { return !state->busy() && !state->error().isEmpty(); }));
    EXPECT_TRUE(state->error().startsWith(QString::fromUtf8("Couldn’t send the invite. ")))
        << state->error().toStdString();
    // The address stays in the field and off the list, so a refused invite can be corrected and
    // sent again.
    EXPECT_EQ(state->email(), owner);
    EXPECT_TRUE(flow->invitedEmails.isEmpty());
    EXPECT_TRUE(state->formShown());

    const QString viewer = mobEmail("viewer");
    joinAs(owner, account, viewer, "viewer");
    // The page is loaded again for the new login, and `state` is taken from that load because the
    // admin's page is gone.
    state = openInvite();
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->mayInvite());
    EXPECT_FALSE(h.item("mobInviteForm")->isVisible());
    EXPECT_TRUE(h.item("mobInviteNotAllowed")->isVisible());
    EXPECT_TRUE(h.item("mobInviteMyself")->isEnabled()) << "the way on stays";
    EXPECT_EQ(failCode(viewer, account, "inviteAccountMember",
                       Json{{"email", mobEmail("friend").toStdString()},
                            {"role", "viewer"},
                            {"permissions", Json::object()}}),
              "forbidden");
}

} // namespace
