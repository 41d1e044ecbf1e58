// The wizard's workspace step against the backend stand-in: a login without workspaces, pending
// invitations, creating a workspace through the dialog, and Continue.

#include "config/app_config.h"
#include "onboarding_fixture.h"
#include "platform/preferences_store.h"
#include "screens/onboarding/onboarding_flow_state.h"
#include "screens/onboarding/steps/workspace_step_state.h"
#include "services/api/account_service.h"
#include "services/session/secure_storage.h"
#include "support/closed_port.h"
#include "support/standin_fixture.h"
#include "utils/wait_for.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

class WorkspaceStep : public StandinTest
{
protected:
    void TearDown() override
    {
        // The harness is a member and outlives TearDown, so the wizard is replaced by an empty
        // item first; otherwise it would still be loaded while the base class tears down.
        h.load("import QtQuick\nItem {}");
        StandinTest::TearDown();
    }
    static QString freshEmail(const char *local)
    {
        return QStringLiteral("%1-%2@example.com")
            .arg(QString::fromLatin1(local), QString::number(QRandomGenerator::global()->generate(), 16));
    }
    // The wizard on the workspace step, loaded for whoever actAs named.
    WorkspaceStepState *open()
    {
        if (!h.load("import QtQuick\nimport Zuvo\nOnboardingFlow { width: 1280; height: 800; initialStep: "
                    "OnboardingFlowState.Workspace }"))
            return nullptr;
        // The flow belongs to the loaded wizard, so this pointer is good until the next load.
        flow = h.root()->property("flow").value<OnboardingFlowState *>();
        auto *state = h.find("workspaceStep")->property("stepState").value<WorkspaceStepState *>();
        // An ASSERT would not compile in a function that returns a value. A load that never ends
        // is recorded as a failure and the state is still returned.
        EXPECT_TRUE(settleUntil(h, [&] { return !state->loading(); }));
        return state;
    }
    QString newWorkspace(const QString &owner, const QString &name)
    {
        return QString::fromStdString(call(owner, "", "createAccount",
                                           Json{{"accountName", name.toStdString()}})["account"]["account_id"]
                                          .get<std::string>());
    }
    // The Accept button on the card that shows this workspace's invitation.
    QQuickItem *acceptButtonOf(const QString &accountId) const
    {
        // Cards are numbered from 0 without gaps, so the first missing number ends the search.
        // Matching by account id avoids relying on the order in which the invitations are listed.
        for (int i = 0; QObject *card = h.find("invitation_" + QString::number(i)); ++i)
            if (card->property("modelData").toMap().value("accountId").toString() == accountId)
                return h.item("invitationAccept_" + QString::number(i));
        return nullptr;
    }
    QmlHarness h;
    OnboardingFlowState *flow = nullptr;
};

TEST_F(WorkspaceStep, ALoginWithoutWorkspacesIsOfferedTheFirstOneAndCannotContinue)
{
    actAs(freshEmail("nobody"), "");
    WorkspaceStepState *state = open();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->error(), "");
    EXPECT_EQ(textOf(h, "workspaceEmptyTitle"), "No workspace found for this login.");
    EXPECT_EQ(h.find("workspaceAdd")->property("text").toString(), "Create your first workspace");
    EXPECT_EQ(textOf(h, "workspaceCount"), "0");
    EXPECT_FALSE(h.item("workspaceContinue")->isEnabled());
    EXPECT_EQ(h.find("invitation_0"), nullptr) << "only the explainer in the right column";
    EXPECT_NE(h.find("workspaceExplainer"), nullptr);
}

TEST_F(WorkspaceStep, EveryInvitationCardCountsAllPendingAndAcceptingSelectsTheWorkspace)
{
    const QString invitee = freshEmail("invitee");
    QStringList ids;
    for (const char *name : {"North Firm", "South Firm", "East Firm"}) {
        const QString owner = freshEmail("owner");
        const QString id = newWorkspace(owner, QString::fromLatin1(name));
        // Sent as the owner within the new workspace, so each of the three invitations comes from
        // a different workspace and owner.
        call(owner, id, "inviteAccountMember",
             Json{{"email", invitee.toStdString()}, {"role", "auditor"}, {"permissions", Json::object()}});
        ids << id;
    }
    actAs(invitee, "");
    WorkspaceStepState *state = open();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->invitations().size(), 3);
    for (int i = 0; i < 3; ++i) {
        QObject *card = h.find("invitation_" + QString::number(i));
        ASSERT_NE(card, nullptr);
        // The caption has the same object name in each card, so it is looked up inside the card.
        // Each of the three shows the total, 3, and not its own position.
        EXPECT_EQ(card->findChild<QObject *>("invitationCaption")->property("text").toString(),
                  "3 PENDING INVITATIONS");
    }
    // Read before the click, because accepting takes the entry out of the list. The middle one is
    // used, so a step that just accepted the first or last would be caught.
    const QString accepted = state->invitations().at(1).toMap().value("accountId").toString();
    clickOn(acceptButtonOf(accepted));
    // Waiting for the list to shrink from 3 to 2 matters: busy and loading alone could both be
    // false before the click has taken effect.
    ASSERT_TRUE(settleUntil(
        h, [&] { return !state->busy() && !state->loading() && state->invitations().size() == 2; }));
    EXPECT_EQ(state->selectedId(), accepted);
    EXPECT_EQ(state->memberships().size(), 1);
    EXPECT_TRUE(h.item("workspaceContinue")->isEnabled());
    EXPECT_EQ(h.find("invitation_0")->findChild<QObject *>("invitationCaption")->property("text").toString(),
              "2 PENDING INVITATIONS");
}

TEST_F(WorkspaceStep, TheDialogSendsTheTrimmedNameAndKeepsBlanksFromBeingSent)
{
    const QString owner = freshEmail("creator");
    actAs(owner, "");
    WorkspaceStepState *state = open();
    ASSERT_NE(state, nullptr);
    clickOn(h.item("workspaceAdd"));
    h.settle();
    QObject *field = h.find("createWorkspaceName");
    ASSERT_NE(field, nullptr);
    QQuickItem *submit = h.item("createWorkspaceSubmit");
    // Empty and spaces only are separate cases: a check for an empty string alone would let the
    // second through.
    for (const char *blank : {"", "   "}) {
        field->setProperty("text", QString::fromLatin1(blank));
        h.settle();
        EXPECT_FALSE(submit->isEnabled()) << '"' << blank << '"';
    }
    field->setProperty("text", "  Test Firm  ");
    h.settle();
    ASSERT_TRUE(submit->isEnabled());
    clickOn(submit);
    // This login starts with no workspace, so the first membership to appear is the one just
    // created, and row 0 below is that one.
    ASSERT_TRUE(settleUntil(
        h, [&] { return !state->busy() && !state->loading() && !state->memberships().isEmpty(); }));
    const QVariantMap row = state->memberships().value(0).toMap();
    EXPECT_EQ(row.value("name").toString(), "Test Firm") << "what the backend stored";
    EXPECT_EQ(state->selectedId(), row.value("accountId").toString());
    EXPECT_EQ(row.value("roleLabel").toString(), "Owner");
}

TEST_F(WorkspaceStep, ContinueSelectsTheChosenWorkspaceLoadsItAndMovesToConnectTally)
{
    const QString owner = freshEmail("two");
    const QString first = newWorkspace(owner, "First Firm");
    const QString second = newWorkspace(owner, "Second Firm");
    actAs(owner, "");
    WorkspaceStepState *state = open();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->memberships().size(), 2);
    EXPECT_FALSE(state->selectedId().isEmpty()) << "the first row is marked";
    // The backend's order is not assumed. With two memberships, the second workspace is in row 0
    // if its id is found there, and in row 1 otherwise.
    const int secondRow = state->memberships().at(0).toMap().value("accountId") == second ? 0 : 1;
    const QString row = "workspaceRow_" + QString::number(secondRow);
    clickOn(itemOnceMade(h, row));
    EXPECT_EQ(state->selectedId(), second);
    // Connect Tally probes Tally as it opens: a port that refuses, never a local run's Tally on the
    // default one.
    const ClosedPort noTally;
    // The address has to be stored before AppConfig::load() reads it, and both have to come before
    // Continue, which opens the step that probes. noTally stays in scope until the test ends.
    PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, noTally.url());
    zuvo::waitFor(AppConfig::load());
    clickOn(h.item("workspaceContinue"));
    ASSERT_TRUE(settleUntil(h, [&] { return flow->step() == OnbStep::connectTally; }));
    // The choice has to arrive in two places: the account service's current selection and the
    // stored account id.
    EXPECT_EQ(AccountService::instance().selectedAccount()->accountId, second);
    EXPECT_EQ(zuvo::waitFor(SecureStorage::getSelectedAccountId()), std::optional<QString>(second));
    EXPECT_NE(h.find("connectTallyStep"), nullptr);
    Q_UNUSED(first);
}

} // namespace
