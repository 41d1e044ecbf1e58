// Pictures of the phone's workspace, invite-team, install-connector and company-type steps at
// phone size when ZUVO_SCREENSHOT_DIR names a folder (scripts/screenshots), over scripted services.

#include "config/deployment_settings.h"
#include "onboarding_fixture.h"
#include "platform/app_brightness.h"
#include "screens/onboarding/mobile/mobile_onboarding_flow_state.h"
#include "screens/onboarding/mobile/steps/mob_company_type_step_state.h"
#include "screens/onboarding/mobile/steps/mob_invite_team_step_state.h"
#include "screens/onboarding/steps/workspace_choice_state.h"
#include "support/fake_clock.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Building the membership through fromJson puts it through the same parsing as a reply in JSON
// form.
AccountMembership phoneMembership(const char *id, const char *name, const char *role)
{
    return AccountMembership::fromJson(Json{{"account_id", id}, {"account_name", name}, {"role", role}});
}

TEST(OnboardingPictures, ThePhonesSetUpSteps)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    // Without a folder the test is skipped before it changes any shared setting or writes a file.
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    // mkpath also makes missing parent folders and succeeds if the folder exists; save() below
    // would fail without it.
    QDir().mkpath(dir);
    AppBrightness::set(AppBrightness::Light);
    // This test does not advance the clock, so the company-type step's poll, which runs on it,
    // stays still while its picture is taken.
    installFakeClock();
    signInLocally("asha.rao@example.com");
    DeploymentSettings::setOverride(settings::kConnectorDownloadUrl,
                                    "https://www.example.com/downloads/ZuvoLink-Setup-1.0.0.exe");

    WorkspaceChoiceState::Ports ws = WorkspaceChoiceState::defaultPorts();
    // With no accounts, one invitation and nothing selected, the workspace step has an invitation
    // to show in its picture.
    ws.loadAccounts = []() -> QCoro::Task<QList<AccountMembership>> { co_return QList<AccountMembership>{}; };
    ws.listInvitations = []() -> QCoro::Task<QList<AccountMembership>> {
        co_return QList<AccountMembership>{phoneMembership("a-3", "Test Co Ltd", "auditor")};
    };
    ws.selectedAccount = [] { return std::optional<AccountMembership>(); };
    WorkspaceChoiceState::setPortsForTest(ws);
    // An owner is offered the full set of roles and permissions. The second port completes without
    // sending anything.
    MobInviteTeamStepState::setPortsForTest(MobInviteTeamStepState::Ports{
        [] { return std::optional<AccountMembership>(phoneMembership("a-1", "Test Co Ltd", "owner")); },
        [](QString, QString, Json) -> QCoro::Task<> { co_return; }});
    MobCompanyTypeStepState::Ports ct = MobCompanyTypeStepState::defaultPorts();
    ct.status = []() -> QCoro::Task<DemoStatus> {
        DemoStatus s;
        const QList<DemoCompany> &all = DemoCompany::all();
        // Entries 3 and 4 are left unready so the picture shows both kinds of row. The two counts
        // below must agree with this loop: ten companies give 8 of 10.
        for (int i = 0; i < all.size(); ++i)
            s.readiness.append({all[i].companyGuid, i != 3 && i != 4});
        s.readyCount = all.size() - 2;
        s.totalCount = all.size();
        co_return s;
    };
    ct.requestSeed = []() -> QCoro::Task<bool> { co_return true; };
    MobCompanyTypeStepState::setPortsForTest(ct);

    struct Shot
    {
        const char *file;
        MobStep step;
    };
    const Shot shots[] = {{"mobile-workspace.png", MobStep::workspace},
                          {"mobile-invite-team.png", MobStep::inviteTeam},
                          {"mobile-install-connector.png", MobStep::installConnector},
                          {"mobile-company-type.png", MobStep::companyType}};
    // A new harness for each shot keeps the back stack and state of one step out of the next
    // picture.
    for (const Shot &shot : shots) {
        QmlHarness h;
        QQuickItem *root = h.load("import QtQuick\nimport Zuvo\nMobileOnboardingFlow {}");
        ASSERT_NE(root, nullptr) << shot.file;
        // The loaded QML names no size, so both the window and the flow inside it are sized here.
        h.root()->window()->resize(400, 860);
        root->setSize(h.root()->window()->size());
        auto *flow = root->property("flow").value<MobileOnboardingFlowState *>();
        flow->setWorkspaceName("Test Co Ltd");
        flow->goTo(shot.step);
        // The wait lets loads and transitions come to rest before the window is grabbed.
        h.settle(900);
        EXPECT_TRUE(h.grab().copy(0, 0, 400, 860).save(dir + '/' + QString::fromUtf8(shot.file)))
            << shot.file;
    }
    // The ports and the setting outlive the test, so they are put back for whatever runs next in
    // the same process.
    WorkspaceChoiceState::setPortsForTest(std::nullopt);
    MobInviteTeamStepState::setPortsForTest(std::nullopt);
    MobCompanyTypeStepState::setPortsForTest(std::nullopt);
    DeploymentSettings::setOverride(settings::kConnectorDownloadUrl, {});
}

} // namespace
