// The phone's invite-team rules over a given membership (the roles and permissions offered, the
// e-mail test, what a custom invitation sends), the install-connector instructions read from the
// connector_download_url setting, and the company-type step's readiness poll on a fake clock with
// a scripted backend, its sample company and its finish.

#include "config/connector_download.h"
#include "config/deployment_settings.h"
#include "onboarding_fixture.h"
#include "platform/preferences_store.h"
#include "screens/onboarding/mobile/mobile_onboarding_flow_state.h"
#include "screens/onboarding/mobile/steps/mob_company_type_step_state.h"
#include "screens/onboarding/mobile/steps/mob_install_connector_step_state.h"
#include "screens/onboarding/mobile/steps/mob_invite_team_step_state.h"
#include "screens/onboarding/mobile/steps/mob_workspace_step_state.h"
#include "services/api/session_port.h"
#include "support/fake_clock.h"
#include "support/fake_plugins.h"
#include "support/scripted_http_server.h"
#include "support/snack_recorder.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// This has the form ConnectorDownload accepts: https, the installer's file name at the end and no
// query. The refused addresses further down each break that form.
constexpr const char *kDownload = "https://www.example.com/downloads/ZuvoLink-Setup-1.0.0.exe";

std::optional<AccountMembership> asRole(const char *role)
{
    // A null role stands for having no selected membership, which is a different case from any
    // named role.
    if (!role)
        return std::nullopt;
    return AccountMembership::fromJson(
        Json{{"account_id", "a-1"}, {"account_name", "Test Co Ltd"}, {"role", role}});
}

QStringList labelsOf(const QVariantList &rows)
{
    QStringList out;
    // The row order is kept, so comparing the result with a list also checks the order on screen.
    for (const QVariant &row : rows)
        out << row.toMap().value("label").toString();
    return out;
}

// ---- invite-team

struct OfferCase
{
    const char *name;
    const char *role; // none: no selected membership
    QStringList roles;
    QStringList permissions;
    // In each case this names the first of the offered roles, which is the one selected at the
    // start.
    const char *sendLabel;
};

class MobileInviteTeamOffers : public ::testing::TestWithParam<OfferCase>
{
protected:
    // The ports are static and would otherwise stay in force for later tests.
    void TearDown() override { MobInviteTeamStepState::setPortsForTest(std::nullopt); }
};

TEST_P(MobileInviteTeamOffers, TheRolesAndPermissionsFollowTheMembership)
{
    const OfferCase &c = GetParam();
    // The ports must be in place before the state is built. The capture copies the role pointer,
    // which refers to a string literal and so stays valid.
    MobInviteTeamStepState::setPortsForTest(
        MobInviteTeamStepState::Ports{[role = c.role] { return asRole(role); },
                                      [](QString, QString, Json) -> QCoro::Task<> { co_return; }});
    MobInviteTeamStepState state;
    EXPECT_EQ(labelsOf(state.access()->roleOptionRows()), c.roles);
    EXPECT_EQ(labelsOf(state.access()->permOptionRows()), c.permissions);
    EXPECT_EQ(state.sendLabel(), QString::fromLatin1(c.sendLabel));
}

const QStringList kAllRoles = {"Data Operator", "Owner", "Admin", "Auditor", "Viewer", "Custom"};
// The order matters beyond the display: the admin case takes mid(0, 5), which drops just the last
// entry, "Delete workspace".
const QStringList kAllPermissions = {"Fetch / Sync data",   "Review reports",   "Manage team",
                                     "Manage company data", "Rename workspace", "Delete workspace"};

// The offer narrows with the membership: Owner can be given by an owner but not by an admin, and a
// viewer has no permission to pass on. Without a membership the full form is offered, though a
// later test shows that sending is then refused.
INSTANTIATE_TEST_SUITE_P(
    MobileInviteTeamStep, MobileInviteTeamOffers,
    ::testing::Values(OfferCase{"noMembership", nullptr, kAllRoles, kAllPermissions,
                                "Send invite as Data Operator"},
                      OfferCase{"owner", "owner", kAllRoles, kAllPermissions, "Send invite as Data Operator"},
                      OfferCase{"admin",
                                "admin",
                                {"Data Operator", "Admin", "Auditor", "Viewer", "Custom"},
                                kAllPermissions.mid(0, 5),
                                "Send invite as Data Operator"},
                      OfferCase{"dataOperator",
                                "data_operator",
                                {"Data Operator", "Viewer", "Custom"},
                                {"Fetch / Sync data"},
                                "Send invite as Data Operator"},
                      OfferCase{"auditor",
                                "auditor",
                                {"Auditor", "Viewer", "Custom"},
                                {"Review reports"},
                                "Send invite as Auditor"},
                      OfferCase{"viewer", "viewer", {"Viewer", "Custom"}, {}, "Send invite as Viewer"}),
    [](const auto &info) { return std::string(info.param.name); });

// The tests run a real step state over a send port that records its arguments, so they can check
// both what would go out and that nothing did.
class MobileInviteTeamStepSends : public ::testing::Test
{
protected:
    void SetUp() override { use("owner"); }
    void TearDown() override { MobInviteTeamStepState::setPortsForTest(std::nullopt); }
    // Replaces the ports for the given role; null means no membership. The tests call it before
    // they build the state that is to see that role.
    void use(const char *role)
    {
        MobInviteTeamStepState::setPortsForTest(MobInviteTeamStepState::Ports{
            [role] { return asRole(role); },
            [this](QString email, QString role, Json permissions) -> QCoro::Task<> {
                // The arguments are stored as the port receives them, after the step has tidied
                // the address and built the permissions.
                sent.push_back({email, role, permissions});
                co_return;
            }});
    }
    struct Sent
    {
        QString email, role;
        Json permissions;
    };
    std::vector<Sent> sent;
    // The flow keeps the invited addresses and outlives the step states, which is how a later
    // state can still list them.
    MobileOnboardingFlowState flow;
};

TEST_F(MobileInviteTeamStepSends, TheEmailTestRefusesBeforeAnythingIsSent)
{
    MobInviteTeamStepState state;
    state.setFlow(&flow);
    // The samples lack, in turn, the at sign, a dot, a name before the at sign and an ending after
    // the last dot; the remaining ones hold no text.
    for (const char *bad :
         {"asha.example.test", "asha@example", "@example.test", "asha@example.", "", "  "}) {
        state.setEmail(QString::fromLatin1(bad));
        EXPECT_FALSE(state.emailLooksValid()) << bad;
        // The refusal is immediate, so the error can be read without waiting. The check on sent
        // after the loops covers all of these attempts together.
        state.invite();
        EXPECT_EQ(state.error(), "Enter a valid email address.") << bad;
    }
    // The dot may stand anywhere, so "a.b@example" passes where "asha@example" does not. Capitals
    // and blanks around the address do not matter.
    for (const char *good : {"a.b@example", " Asha@Example.TEST "})
        EXPECT_TRUE(MobInviteTeamStepState::looksLikeEmail(QString::fromLatin1(good))) << good;
    EXPECT_TRUE(sent.empty());
}

TEST_F(MobileInviteTeamStepSends, ACustomInviteSendsAllSixKeysAndOtherRolesAnEmptyMap)
{
    MobInviteTeamStepState state;
    state.setFlow(&flow);
    state.access()->selectRole("custom");
    state.access()->toggle("sync_data");
    state.access()->toggle("delete_workspace");
    // Viewer shows no permissions to tick, so going there and back tests that the two ticks are
    // kept while they are out of use.
    state.access()->selectRole("viewer");
    state.access()->selectRole("custom");
    EXPECT_TRUE(state.access()->permOptionRows().at(0).toMap().value("ticked").toBool())
        << "ticks survive a change of role";
    state.setEmail(" Ravi@Example.TEST ");
    state.invite();
    // The port finishes without suspending, so the invitation is recorded by the time invite()
    // returns and no wait is needed.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].email, "ravi@example.test");
    EXPECT_EQ(sent[0].role, "custom");
    // Comparing the dumped text checks the order of the keys too. The two toggled keys are true
    // and the other four are sent as false, not left out.
    EXPECT_EQ(sent[0].permissions.dump(),
              R"({"sync_data":true,"review_data":false,"manage_team":false,"manage_company_data":false,)"
              R"("manage_workspace":false,"delete_workspace":true})");
    EXPECT_EQ(state.success(), "Invite sent to ravi@example.test as Custom.");
    EXPECT_EQ(state.invitedRows().at(0).toMap().value("roleLine").toString(),
              QString::fromUtf8("Custom access  ·  invite sent"));
    EXPECT_EQ(state.access()->selectedRoleKey(), "data_operator") << "the form starts afresh";
    // Row 0 is the sync permission ticked above, so this shows that a sent invitation clears the
    // ticks, unlike a mere change of role.
    EXPECT_FALSE(state.access()->permOptionRows().at(0).toMap().value("ticked").toBool());

    // Leaves the success view for the form again, so a second invitation can be filled in.
    state.addAnother();
    state.access()->selectRole("auditor");
    state.setEmail("meera@example.test");
    state.invite();
    ASSERT_EQ(sent.size(), 2u);
    // A role other than custom carries its own rights, so the map goes out empty rather than with
    // six false values.
    EXPECT_EQ(sent[1].permissions, Json::object());
    EXPECT_EQ(state.continueLabel(), "Continue with 2 members");
    EXPECT_EQ(state.lead(), "2 invites are out. Add more people if you need to, or carry on.");

    // Back on the step later: the addresses stay, their labels do not.
    MobInviteTeamStepState again;
    // This state is new and takes the addresses from the flow. The role labels belonged to the
    // earlier state, so the line falls back to "Member".
    again.setFlow(&flow);
    EXPECT_EQ(again.invitedRows().at(1).toMap().value("roleLine").toString(),
              QString::fromUtf8("Member  ·  invite sent"));
}

TEST_F(MobileInviteTeamStepSends, AViewersCustomInviteWouldSendSixFalseKeysButNoMembershipSendsNothing)
{
    use("viewer");
    {
        MobInviteTeamStepState state;
        state.setFlow(&flow);
        state.access()->selectRole("custom");
        // A toggle for a permission that is not offered has no effect, so manage_team stays false
        // in the map below.
        state.access()->toggle("manage_team"); // not offered to a viewer
        EXPECT_EQ(state.access()->normalisedPermissions().dump(),
                  R"({"sync_data":false,"review_data":false,"manage_team":false,"manage_company_data":false,)"
                  R"("manage_workspace":false,"delete_workspace":false})");
        state.setEmail("ravi@example.test");
        state.invite();
        // The choice of Custom does not help a viewer: the invitation is refused with this text
        // and the port is not called, as the check on sent at the end confirms.
        EXPECT_EQ(state.error(), MobInviteTeamStepState::kCannotInvite);
    }
    // From here on no membership is selected. The form is still shown, but invite() has no
    // workspace to invite into and ends in an error.
    use(nullptr);
    MobInviteTeamStepState state;
    state.setFlow(&flow);
    EXPECT_TRUE(state.mayInvite()) << "the form shows";
    state.setEmail("ravi@example.test");
    state.invite();
    EXPECT_FALSE(state.error().isEmpty());
    EXPECT_TRUE(sent.empty());
    // The flow's list must stay empty as well, since it decides the member count here and the
    // delegated wording of the install-connector step.
    EXPECT_TRUE(flow.invitedEmails.isEmpty());
}

// ---- workspace, over given services

class MobileWorkspaceStepPorts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WorkspaceChoiceState::Ports p;
        // The ports read the fixture's fields when called, so a test can fill accounts before it
        // builds the state.
        p.loadAccounts = [this]() -> QCoro::Task<QList<AccountMembership>> { co_return accounts; };
        p.listInvitations = []() -> QCoro::Task<QList<AccountMembership>> { co_return {}; };
        p.acceptInvitation = [](QString) -> QCoro::Task<std::optional<AccountMembership>> {
            co_return std::nullopt;
        };
        p.declineInvitation = [](QString) -> QCoro::Task<> { co_return; };
        p.createAccount = [this](QString name) -> QCoro::Task<std::optional<AccountMembership>> {
            // The counter is compared before it drops: with 1 the first call throws and later ones
            // succeed. The throw comes before the name is noted, so created lists successful
            // creations alone.
            if (createFails-- > 0)
                throw std::runtime_error("ApiException(503, unavailable, The backend is busy)");
            created << name;
            const Json made = {
                {"account_id", "w-new"}, {"account_name", name.toStdString()}, {"role", "owner"}};
            std::optional<AccountMembership> membership = AccountMembership::fromJson(made);
            co_return membership;
        };
        p.selectAccount = [this](AccountMembership m) -> QCoro::Task<> {
            // selectedAccount below reads this field, so a selection made through one port is seen
            // through the other, as with a real store.
            selected = m;
            co_return;
        };
        p.selectedAccount = [this] { return selected; };
        p.initAppState = [this]() -> QCoro::Task<> {
            // Fails the opening of the workspace, after the creation has already succeeded. It
            // counts down like createFails.
            if (initFails-- > 0)
                throw std::runtime_error("SqliteException: disk I/O error");
            co_return;
        };
        WorkspaceChoiceState::setPortsForTest(p);
    }
    void TearDown() override { WorkspaceChoiceState::setPortsForTest(std::nullopt); }
    void settle(const MobWorkspaceStepState &state)
    {
        // Both flags are needed: loading covers the first fetch and busy the work started by
        // continueStep(). The wait is limited to 30 seconds.
        waitUntil([&] { return !state.loading() && !state.busy(); }, std::chrono::seconds(30));
    }
    QList<AccountMembership> accounts;
    std::optional<AccountMembership> selected;
    QStringList created;
    int initFails = 0;
    int createFails = 0;
    MobileOnboardingFlowState flow;
};

// Three attempts are traced: the creation fails, then the creation works but the opening fails,
// then the opening works. The second must leave the new workspace selected, or the third would
// create another.
TEST_F(MobileWorkspaceStepPorts, AFailedOpeningAfterTheCreationKeepsTheNewWorkspaceSoATryAgainMakesNoSecond)
{
    createFails = 1;
    initFails = 1;
    MobWorkspaceStepState state;
    state.setFlow(&flow);
    settle(state);
    // First attempt: createAccount throws, so there is still no membership and the title stays
    // that of the set-up form.
    state.continueStep();
    settle(state);
    EXPECT_TRUE(state.error().startsWith(QString::fromUtf8("Couldn’t open this workspace.")))
        << "a failed creation";
    EXPECT_EQ(state.title(), "Let's set up\nyour workspace.");
    // Second attempt: createFails is now spent and "w-new" is created, but initFails is still 1
    // and the opening throws.
    state.continueStep();
    settle(state);
    EXPECT_TRUE(state.error().startsWith(QString::fromUtf8("Couldn’t open this workspace.")))
        << state.error().toStdString();
    // The flow here is not shown in QML and still stands at its first step, so tour means that the
    // failed attempts did not move it on.
    EXPECT_EQ(flow.step(), MobStep::tour);
    EXPECT_EQ(state.selectedId(), "w-new");
    EXPECT_EQ(state.title(), "Which workspace\nare you working in?");
    // Third attempt: the step reuses "w-new", so created still holds one name and the flow moves
    // on.
    state.continueStep();
    settle(state);
    EXPECT_EQ(created, QStringList{"Main workspace"});
    EXPECT_EQ(flow.step(), MobStep::installConnector);
    EXPECT_EQ(flow.workspaceName(), "Main workspace");
}

TEST_F(MobileWorkspaceStepPorts, AWorkspaceWithoutANameIsRecordedAsMainWorkspace)
{
    // The name is made of blanks rather than left out, so it has to be trimmed before it can be
    // recognised as missing.
    accounts = {
        AccountMembership::fromJson(Json{{"account_id", "w-1"}, {"account_name", "  "}, {"role", "admin"}})};
    MobWorkspaceStepState state;
    state.setFlow(&flow);
    settle(state);
    // The list shows the name as it came; the replacement by "Main workspace" is made when it is
    // recorded in the flow.
    EXPECT_EQ(state.memberships().at(0).toMap().value("name").toString(), "  ");
    state.setName("");
    EXPECT_TRUE(state.canContinue()) << "the typed name counts only without memberships";
    state.continueStep();
    settle(state);
    EXPECT_EQ(flow.workspaceName(), "Main workspace");
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->accountId, "w-1");
    // Continuing with an existing membership selects it and must not create anything, although the
    // typed name is empty.
    EXPECT_TRUE(created.isEmpty());
}

// ---- install-connector

class MobileInstallConnectorStep : public ::testing::Test
{
protected:
    void SetUp() override { DeploymentSettings::setOverride(settings::kConnectorDownloadUrl, kDownload); }
    void TearDown() override
    {
        // Loading an empty item takes the flow and its steps down first, so no step is left on
        // screen when the setting is cleared.
        h.load("import QtQuick\nItem {}");
        DeploymentSettings::setOverride(settings::kConnectorDownloadUrl, {});
    }
    // Opens the flow at this step and returns its state, or null if the QML or the page could not
    // be found, which the callers check before going on.
    MobInstallConnectorStepState *open(const QStringList &invited)
    {
        if (!h.load("import QtQuick\nimport Zuvo\nMobileOnboardingFlow { width: 400; height: 860 }"))
            return nullptr;
        flow = h.root()->property("flow").value<MobileOnboardingFlowState *>();
        // The addresses are set before the step opens, so it finds them when it is built and picks
        // its own or its delegated wording.
        flow->invitedEmails = invited;
        flow->goTo(MobStep::installConnector);
        h.settle();
        QObject *page = h.find("mobInstallConnectorStep");
        return page ? page->property("stepState").value<MobInstallConnectorStepState *>() : nullptr;
    }
    QmlHarness h;
    MobileOnboardingFlowState *flow = nullptr;
};

TEST_F(MobileInstallConnectorStep, TheOwnCaseUsesTheStoredAddressNormalised)
{
    signInLocally(" Asha.Rao@Example.TEST ");
    MobInstallConnectorStepState *state = open({});
    ASSERT_NE(state, nullptr);
    // The stored address arrives after the page has opened, so it is awaited. It was given with
    // blanks and capitals and must come back trimmed and in lower case.
    ASSERT_TRUE(settleUntil(h, [&] { return state->loginEmail() == "asha.rao@example.test"; }));
    EXPECT_FALSE(state->delegated());
    EXPECT_EQ(textOf(h, "mobConnectorTitle"), "Your books come\nfrom your Windows PC.");
    // The list counts from 0, so at(2) is the third instruction and at(3) the fourth.
    const QVariantMap third = state->steps().at(2).toMap();
    EXPECT_EQ(third.value("title").toString(), "Sign in");
    EXPECT_EQ(third.value("text").toString(),
              QString::fromUtf8("Use asha.rao@example.test — the same account as this phone."));
    EXPECT_EQ(
        state->steps().at(3).toMap().value("text").toString(),
        QString::fromUtf8(
            "Choose \"Main workspace\" — whatever the connector syncs there is what this phone reads."));
    EXPECT_EQ(h.find("mobConnectorShare")->property("label").toString(), "Share the download link");
    EXPECT_TRUE(state->shareMessage().contains("3. Sign in with asha.rao@example.test.\n"));
    // Emits the button's clicked signal directly, which runs its handler without depending on
    // where the button lies on screen.
    QMetaObject::invokeMethod(h.find("mobConnectorContinue"), "clicked");
    EXPECT_EQ(flow->step(), MobStep::companyType);
}

TEST_F(MobileInstallConnectorStep, TheDelegatedMessageIsExactlyTheTenLinesAndSharedWithItsSubject)
{
    // The fake channels are in place before the page opens, so the share call is recorded and
    // answered here and does not reach the platform.
    FakePluginRegistry plugins;
    plugins.channel("share").answer("shareText", QStringLiteral("sent"));
    MobInstallConnectorStepState *state = open({"a@example.test", "b@example.test"});
    ASSERT_NE(state, nullptr);
    flow->setWorkspaceName("Main workspace");
    // With invited members the login is theirs: all the addresses joined by commas, in the order
    // in which they were invited.
    EXPECT_EQ(state->loginEmail(), "a@example.test, b@example.test");
    EXPECT_EQ(state->title(), "Send these steps\nto your team member.");
    EXPECT_EQ(state->steps().at(2).toMap().value("title").toString(), "Sign in with the invited email");
    EXPECT_EQ(h.find("mobConnectorShare")->property("label").toString(), "Share these instructions");
    const QString expected =
        QString::fromUtf8("Zuvo — set up the Tally connector on Windows\n"
                          "\n"
                          "1. Download the installer on the PC where Tally Prime runs:\n"
                          "https://www.example.com/downloads/ZuvoLink-Setup-1.0.0.exe\n"
                          "2. Run the installer, then open Zuvo.\n"
                          "3. Sign in with a@example.test, b@example.test.\n"
                          "4. Select the \"Main workspace\" workspace.\n"
                          "5. Open the company in Tally, then press Sync in Zuvo.\n"
                          "\n"
                          "Once the sync finishes, the same books open in the Zuvo phone app.\n");
    // Compared as std::string so that gtest prints a mismatch as readable text.
    EXPECT_EQ(state->shareMessage().toStdString(), expected.toStdString());
    QMetaObject::invokeMethod(h.find("mobConnectorShare"), "clicked");
    // The call passes through the plugin channel after the click, so it is awaited before at(0) is
    // read.
    ASSERT_TRUE(settleUntil(h, [&] { return !plugins.channel("share").calls.isEmpty(); }));
    const QVariantMap args = plugins.channel("share").calls.at(0).arguments.toMap();
    EXPECT_EQ(plugins.channel("share").calls.at(0).method, "shareText");
    // The shared text must equal the message checked above, with the subject passed as a separate
    // argument.
    EXPECT_EQ(args.value("text").toString(), expected);
    EXPECT_EQ(args.value("subject").toString(), "Install Zuvo for Windows and sync Tally");
}

TEST_F(MobileInstallConnectorStep, CopyPutsExactlyTheAddressOnTheClipboardAndSaysSo)
{
    SnackRecorder snacks;
    // Puts other text on the clipboard first, so the check below cannot pass on something left
    // there earlier.
    QGuiApplication::clipboard()->setText("something else");
    MobInstallConnectorStepState *state = open({});
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(textOf(h, "mobConnectorUrl"), kDownload);
    ASSERT_TRUE(h.item("mobConnectorCopy")->isEnabled());
    QMetaObject::invokeMethod(h.find("mobConnectorCopy"), "clicked");
    // The copy is made within the click and can be read at once, while the notice shows later and
    // has to be awaited.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kDownload);
    ASSERT_TRUE(settleUntil(h, [&] { return !snacks.shown.isEmpty(); }));
    EXPECT_EQ(snacks.shown, QStringList{"plain: Download link copied"});
}

TEST_F(MobileInstallConnectorStep, ASettingOfAnyOtherFormIsRefusedAndBothActionsAreOff)
{
    // Among these are the wrong scheme, another file name, an added query and text that is no
    // address. A refused setting gives nullopt rather than a partly accepted link.
    for (const char *bad : {"", "http://www.example.com/downloads/ZuvoLink-Setup-1.0.0.exe",
                            "https://www.example.com/downloads/Other-Setup.exe",
                            "https://www.example.com/downloads/ZuvoLink-Setup-1.0.0.exe?then=elsewhere",
                            "ftp://www.example.com/downloads/ZuvoLink-Setup-1.0.0.exe", "not a url"}) {
        // The setting is changed before the flow is loaded again, so each page is built with the
        // value under test.
        DeploymentSettings::setOverride(settings::kConnectorDownloadUrl, QString::fromLatin1(bad));
        EXPECT_EQ(ConnectorDownload::url(), std::nullopt) << bad;
        MobInstallConnectorStepState *state = open({});
        ASSERT_NE(state, nullptr);
        EXPECT_FALSE(state->linkConfigured()) << bad;
        EXPECT_EQ(textOf(h, "mobConnectorUrl"), "Download link not configured") << bad;
        EXPECT_FALSE(h.item("mobConnectorCopy")->isEnabled()) << bad;
        EXPECT_FALSE(h.find("mobConnectorShare")->property("active").toBool()) << bad;
        // Continue stays active: a missing download link must not hold the user in the onboarding.
        EXPECT_TRUE(h.find("mobConnectorContinue")->property("active").toBool()) << bad;
    }
}

// ---- company-type

Json readiness(int ready, int total)
{
    Json companies = Json::array();
    const QList<DemoCompany> &all = DemoCompany::all();
    // The first companies in list order are the ready ones: readiness(4, 10) marks entries 0 to 3
    // ready and 4 to 9 not. The loop also stops at the end of the known companies, while the
    // counts are passed on as given.
    for (int i = 0; i < total && i < all.size(); ++i)
        companies.push_back({{"companyGuid", all[i].companyGuid.toStdString()}, {"ready", i < ready}});
    return Json{{"companies", companies}, {"readyCount", ready}, {"totalCount", total}};
}

ScriptedReply okReply(const Json &data)
{
    // Wraps the data in the form the backend uses for success: ok set to true with the payload
    // under data.
    return {200, QByteArray::fromStdString(Json{{"ok", true}, {"data", data}}.dump())};
}

class MobileCompanyTypeStep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock is replaced before a step is opened, so the poll waits on a time that the test
        // moves by hand.
        clock = &installFakeClock();
        DeploymentSettings::setOverride(settings::kBackendUrl, backend.origin());
        signInLocally("asha@example.test");
        // Supplies a fixed token, so the backend calls need no real session. TearDown puts the
        // session port back.
        SessionPort::instance().freshAccessToken = []() -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("test-token");
        };
    }
    void TearDown() override
    {
        // The step goes first, which ends its poll; after that the ports and the session it used
        // can be reset.
        h.load("import QtQuick\nItem {}");
        MobCompanyTypeStepState::setPortsForTest(std::nullopt);
        SessionPort::reset();
    }
    MobCompanyTypeStepState *open()
    {
        // The flow starts on install-connector and then moves on, so the back stack has an entry
        // and back() has somewhere to go.
        if (!h.load(
                "import QtQuick\nimport Zuvo\nMobileOnboardingFlow { width: 400; height: 860; initialStep: "
                "MobileOnboardingFlowState.InstallConnector }"))
            return nullptr;
        flow = h.root()->property("flow").value<MobileOnboardingFlowState *>();
        flow->goTo(MobStep::companyType);
        h.settle();
        QObject *page = h.find("mobCompanyTypeStep");
        return page ? page->property("stepState").value<MobCompanyTypeStepState *>() : nullptr;
    }
    int calls(const QByteArray &method) const
    {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise. The whole path must match, so status
        // and seed calls are counted apart.
        for (const RecordedRequest &r : backend.requests())
            n += r.path == "/v1/rpc/" + method;
        return n;
    }
    FakeClock *clock = nullptr;
    // Declared before the harness and therefore destroyed after it, so the server is still there
    // while the QML is taken down.
    ScriptedHttpServer backend;
    QmlHarness h;
    MobileOnboardingFlowState *flow = nullptr;
};

TEST_F(MobileCompanyTypeStep, NothingReadyAsksOnceForTheBooksThenPollsEverySixSecondsUntilAllAreReady)
{
    // The replies are used in order: status with 0 of 10, the answer to the seed request, then
    // status with 4 and finally with 10.
    backend.script({okReply(readiness(0, 10)), okReply(Json::object()), okReply(readiness(4, 10)),
                    okReply(readiness(10, 10))});
    MobCompanyTypeStepState *state = open();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(settleUntil(h, [&] { return state->polling(); }));
    EXPECT_EQ(textOf(h, "mobSeedingText"),
              "Preparing sample books on the server (0 of 10 ready). This runs once.");
    // The seed is asked for because nothing at all was ready. The same count is checked at the
    // end, after two more status calls.
    EXPECT_EQ(calls("demoSeed"), 1);
    EXPECT_EQ(state->buttonLabel(), QString::fromUtf8("Preparing on the server…"));
    EXPECT_FALSE(h.find("mobCompanyTypeOpen")->property("active").toBool());
    EXPECT_FALSE(h.item("mobCompanyType_" + DemoCompany::all().at(0).key)->isEnabled())
        << "every row is inert";

    // Five seconds and then one more put the second status call on the sixth second, so a shorter
    // interval would show up in the check between them.
    clock->advance(std::chrono::seconds(5));
    h.settle();
    EXPECT_EQ(calls("demoStatus"), 1) << "not before six seconds";
    clock->advance(std::chrono::seconds(1));
    ASSERT_TRUE(settleUntil(h, [&] { return state->status().readyCount == 4; }));
    EXPECT_EQ(textOf(h, "mobSeedingText"),
              "Preparing sample books on the server (4 of 10 ready). This runs once.");
    EXPECT_TRUE(h.item("mobCompanyType_" + DemoCompany::all().at(0).key)->isEnabled());
    // Four ready books open rows 0 to 3, so row 4 is the first that must stay closed.
    EXPECT_FALSE(h.item("mobCompanyType_" + DemoCompany::all().at(4).key)->isEnabled());
    clock->advance(std::chrono::seconds(6));
    ASSERT_TRUE(settleUntil(h, [&] { return !state->polling(); }));
    EXPECT_FALSE(h.item("mobSeedingBanner")->isVisible());
    // Thirty seconds would leave room for five more polls, yet the count stays at the three calls
    // that were scripted.
    clock->advance(std::chrono::seconds(30));
    h.settle();
    EXPECT_EQ(calls("demoStatus"), 3) << "the poll stopped once every book was ready";
    EXPECT_EQ(calls("demoSeed"), 1);
    EXPECT_EQ(state->buttonLabel(), "Load these books and open Zuvo");
}

TEST_F(MobileCompanyTypeStep, ThePollEndsWithTheStep)
{
    // Two of ten is neither nothing nor all: the step polls, but the books are already on their
    // way and no seed is requested.
    backend.script({okReply(readiness(2, 10))});
    MobCompanyTypeStepState *state = open();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(settleUntil(h, [&] { return state->polling(); }));
    EXPECT_EQ(calls("demoSeed"), 0) << "some books are ready: nothing to ask for";
    // One poll is let through first, to show that the timer was running before the step is left.
    clock->advance(std::chrono::seconds(6));
    ASSERT_TRUE(settleUntil(h, [&] { return calls("demoStatus") == 2; }));
    flow->back();
    h.settle();
    EXPECT_EQ(h.find("mobCompanyTypeStep"), nullptr);
    // Sixty seconds are ten intervals. A poll that outlived its page would raise the count above
    // 2.
    clock->advance(std::chrono::seconds(60));
    h.settle(100);
    EXPECT_EQ(calls("demoStatus"), 2);
}

TEST_F(MobileCompanyTypeStep, AnUnreadableStatusOpensEveryRowWithNoBannerNoSeedAndNoPoll)
{
    // A failed status call says nothing about the books, so the step treats them all as ready and
    // does not block the user on an unknown state.
    backend.reply({500, R"({"ok":false,"error":{"code":"internal","message":"down"}})"});
    MobCompanyTypeStepState *state = open();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(settleUntil(h, [&] { return !state->spinning(); }));
    EXPECT_EQ(state->bannerText(), "");
    EXPECT_FALSE(state->polling());
    // Five of the ten companies are shown at first and five are held back; the "more" button then
    // brings rows() to 10 and hides itself.
    EXPECT_EQ(state->hiddenCount(), 5);
    for (const QVariant &row : state->rows())
        EXPECT_TRUE(row.toMap().value("ready").toBool());
    EXPECT_TRUE(h.find("mobCompanyTypeOpen")->property("active").toBool());
    QMetaObject::invokeMethod(h.find("mobCompanyTypesMore"), "clicked");
    EXPECT_EQ(state->rows().size(), 10);
    EXPECT_FALSE(h.item("mobCompanyTypesMore")->isVisible());
    EXPECT_EQ(calls("demoSeed"), 0);
}

// Keeps the base fixture's clock, session and open(), but replaces the step's services by ports,
// so the tests can follow the opening of a sample without scripted replies.
class MobileCompanyTypeStepOpening : public MobileCompanyTypeStep
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as open() needs what it prepares. The base TearDown also
        // clears the ports set here.
        MobileCompanyTypeStep::SetUp();
        MobCompanyTypeStepState::Ports p;
        p.status = []() -> QCoro::Task<DemoStatus> { co_return DemoStatus{}; };
        p.requestSeed = []() -> QCoro::Task<bool> { co_return true; };
        p.selectedAccount = [this] { return selected; };
        p.loadAccounts = [this]() -> QCoro::Task<QList<AccountMembership>> { co_return accounts; };
        p.selectAccount = [this](AccountMembership m) -> QCoro::Task<> {
            // A selection made by the step is kept where selectedAccount reads it, so the tests
            // can see which workspace it took.
            selected = m;
            co_return;
        };
        p.enterDemo = [this](DemoCompany c) -> QCoro::Task<> {
            entered << c.key;
            co_return;
        };
        // Collects the messages instead of showing them; the first test prints them if the flow
        // does not finish.
        p.showError = [this](const QString &m) { errors << m; };
        MobCompanyTypeStepState::setPortsForTest(p);
    }
    std::optional<AccountMembership> selected;
    QList<AccountMembership> accounts;
    QStringList entered, errors;
};

TEST_F(MobileCompanyTypeStepOpening, TheChosenSampleIsKeptByTheFlowEnteredAndTheFlowFinishesStoringNoType)
{
    // Two workspaces exist but none is selected, so the step has to choose by itself and should
    // take the first, "a-1".
    accounts = {*asRole("owner"),
                AccountMembership::fromJson(
                    Json{{"account_id", "a-2"}, {"account_name", "Kothari Group"}, {"role", "viewer"}})};
    MobCompanyTypeStepState *state = open();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(settleUntil(h, [&] { return !state->spinning(); }));
    const DemoCompany &services = DemoCompany::all().at(2);
    // Checked before the click, so the later match with entry 2 is known to come from the click
    // and not from the start value.
    EXPECT_EQ(state->selected().key, DemoCompany::all().at(0).key) << "the trading sample first";
    QMetaObject::invokeMethod(h.find("mobCompanyType_" + services.key), "clicked");
    EXPECT_EQ(state->selected().key, services.key);
    // The spy must be there before openWithDemo(), or a quick finish would be missed.
    QSignalSpy finished(flow, &MobileOnboardingFlowState::finished);
    state->openWithDemo();
    ASSERT_TRUE(settleUntil(h, [&] { return finished.size() == 1; })) << errors.join('\n').toStdString();
    EXPECT_EQ(entered, QStringList{services.key});
    // Must be an ASSERT, because the next line reads through the optional.
    ASSERT_TRUE(flow->demoCompany);
    EXPECT_EQ(flow->demoCompany->key, services.key);
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->accountId, "a-1") << "the first workspace of the list";
    EXPECT_TRUE(PreferencesStore::instance().flag("onboarding_completed_asha@example.test"));
    // The sample is kept in the flow for this run; no company type may be written to the
    // preferences.
    EXPECT_FALSE(PreferencesStore::instance().optionalText("company_type").has_value());
}

// Here accounts is empty and nothing is selected, so a sample has no workspace to open in and the
// user is sent to that step instead.
TEST_F(MobileCompanyTypeStepOpening, WithoutAnyWorkspaceItLeadsToTheWorkspaceStepAndComingBackKeepsTheChoice)
{
    MobCompanyTypeStepState *state = open();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(settleUntil(h, [&] { return !state->spinning(); }));
    state->select(DemoCompany::all().at(3).key);
    state->openWithDemo();
    ASSERT_TRUE(settleUntil(h, [&] { return flow->step() == MobStep::workspace; }));
    // The detour must come before the sample is entered, not after it.
    EXPECT_TRUE(entered.isEmpty());
    flow->back();
    h.settle();
    // The state is looked up again, because the earlier pointer belongs to the page that was left.
    // The choice must therefore be kept outside that page.
    auto *again = h.find("mobCompanyTypeStep")->property("stepState").value<MobCompanyTypeStepState *>();
    EXPECT_EQ(again->selected().key, DemoCompany::all().at(3).key);
}

TEST_F(MobileCompanyTypeStepOpening, SkipFinishesWithoutASampleCompany)
{
    MobCompanyTypeStepState *state = open();
    ASSERT_NE(state, nullptr);
    // Attached before the click, so the finish is counted however soon it comes.
    QSignalSpy finished(flow, &MobileOnboardingFlowState::finished);
    QMetaObject::invokeMethod(h.find("mobCompanyTypeSkip"), "clicked");
    ASSERT_TRUE(settleUntil(h, [&] { return finished.size() == 1; }));
    EXPECT_TRUE(entered.isEmpty());
    // Skipping leaves the optional unset, so later code can tell it from a chosen sample.
    EXPECT_FALSE(flow->demoCompany);
}

} // namespace
