// Pictures of the set-up wizard's steps when ZUVO_SCREENSHOT_DIR names a folder
// (scripts/screenshots), over scripted services so every picture shows the same books.

#include "models/demo_company.h"
#include "onboarding_fixture.h"
#include "platform/app_brightness.h"
#include "platform/preferences_store.h"
#include "screens/onboarding/onboarding_flow_state.h"
#include "screens/onboarding/steps/choose_company_step_state.h"
#include "screens/onboarding/steps/connect_tally_step_state.h"
#include "screens/onboarding/steps/sample_dashboard_step_state.h"
#include "screens/onboarding/steps/workspace_step_state.h"
#include "services/sync/background_sync_service.h"
#include "support/fake_clock.h"
#include "utils/json.h"

#include <QCoroTimer>
#include <QDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Takes one picture per wizard page by loading the QML over scripted ports, letting it settle and
// saving the grabbed window as a PNG. The helpers above the test build the scripted answers, and
// the test puts them in place through the step states' static setters before it loads the page
// that uses them. Most pictures come from a table of shots; the sync strip and the mobile tour
// have their own blocks after it. The scripted ports outlast a single shot, so they are taken off
// again at the end.
AccountMembership membership(const char *id, const char *name, const char *role)
{
    return AccountMembership::fromJson(Json{{"account_id", id}, {"account_name", name}, {"role", role}});
}

// `running` steers the first probe and the window title, while the other two answer the same
// either way. The lambdas capture it by value because they are called long after this function has
// returned.
TallyStepMonitor::Probes probes(bool running)
{
    return {
        [running]() -> QCoro::Task<bool> { co_return running; },
        []() -> QCoro::Task<bool> { co_return true; },
        []() -> QCoro::Task<PreflightResult> {
            // Two companies are reported whatever `running` says, so the two Tally pictures differ
            // through the other probes.
            PreflightResult r;
            r.tallyReachable = true;
            r.tallyCompanies = {{"Shree Ganesh Traders", "g-1"}, {"Mehta Textiles LLP", "g-2"}};
            co_return r;
        },
        [running]() -> QCoro::Task<std::optional<QString>> {
            if (!running)
                co_return std::nullopt;
            co_return QString("TallyPrime - Shree Ganesh Traders");
        },
    };
}

// Tally answers at once, refuses (down), or is still being asked while the picture is taken.
enum class TallyAnswer
{
    companies,
    down,
    pending
};

// The answer changes just the refresh of the list. The stored companies read by getAllCompanies
// are the same three in all cases, so the pictures differ by how the refresh went and not by the
// data.
ChooseCompanyStepState::Ports companies(TallyAnswer answer)
{
    ChooseCompanyStepState::Ports p;
    p.syncCompanyList = [answer]() -> QCoro::Task<> {
        // The lambda is a coroutine, so the exception is kept in the task and reaches the code
        // that awaits it, not the code that merely calls it.
        if (answer == TallyAnswer::down)
            throw std::runtime_error("TallyUnreachableException: Tally is not open");
        // Five seconds is far beyond the 900 ms the shot waits, so the refresh is still open when
        // the picture is taken.
        if (answer == TallyAnswer::pending)
            co_await QCoro::sleepFor(std::chrono::seconds(5));
        co_return;
    };
    p.getAllCompanies = []() -> QCoro::Task<QList<QVariantMap>> {
        // The third company has no tax number and no city, so the picture also shows a row with
        // fields missing.
        co_return QList<QVariantMap>{
            {{"company_guid", "g-1"},
             {"company_name", "Shree Ganesh Traders"},
             {"gsttin", "27AABCS1429B1Z1"},
             {"city", "Pune"},
             {"state", "Maharashtra"}},
            {{"company_guid", "g-2"},
             {"company_name", "Mehta Textiles LLP"},
             {"gsttin", "24AAFFM7781K1ZP"},
             {"city", "Surat"},
             {"state", "Gujarat"}},
            {{"company_guid", "g-3"}, {"company_name", "Mehta Family Trust"}, {"state", "Gujarat"}}};
    };
    p.getSelectedCompanyGuid = []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    p.saveCompanyGuid = [](QString) -> QCoro::Task<> { co_return; };
    p.bumpCompaniesListVersion = [] {};
    // With no sync running and a startFullSync that does nothing, taking the pictures never sets
    // off real work through these ports.
    p.fullSyncRunning = [] { return false; };
    p.startFullSync = [](QString, QString) {};
    return p;
}

TEST(OnboardingPictures, EveryStepOfTheWizard)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    // The skip returns from the test body at once, so an ordinary run makes no folder and changes
    // neither the brightness nor the ports.
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    AppBrightness::set(AppBrightness::Light);
    installFakeClock();

    // Two workspaces with different roles, one invitation and no selected account fill both lists
    // of the workspace page.
    WorkspaceStepState::Ports ws;
    ws.loadAccounts = []() -> QCoro::Task<QList<AccountMembership>> {
        co_return QList<AccountMembership>{membership("a-1", "Mehta & Associates", "owner"),
                                           membership("a-2", "Kothari Group", "data_operator")};
    };
    ws.listInvitations = []() -> QCoro::Task<QList<AccountMembership>> {
        co_return QList<AccountMembership>{membership("a-3", "Rao Exports", "auditor")};
    };
    ws.selectedAccount = [] { return std::optional<AccountMembership>(); };
    WorkspaceStepState::setPortsForTest(ws);

    // Starts from the default ports and replaces the trend alone; the page's other calls keep
    // their default behaviour.
    SampleDashboardStepState::Ports sd = SampleDashboardStepState::defaultPorts();
    sd.getTrend = [](QString, QString, QString, QString) -> QCoro::Task<ReportChartData> {
        ReportChartData data;
        // Twelve months from April 2025, in units of 100000: the first point is "2025-04" with 142
        // * 100000 = 14200000. addMonths carries over the year end, so index 9 is "2026-01" and
        // the last is "2026-03".
        const double sales[] = {142, 118, 131, 156, 149, 171, 188, 162, 175, 139, 154, 197};
        for (int m = 0; m < 12; ++m)
            data.points.append({QDate(2025, 4, 1).addMonths(m).toString("yyyy-MM"), sales[m] * 100000.0});
        co_return data;
    };
    SampleDashboardStepState::setPortsForTest(sd);

    struct Shot
    {
        const char *file;
        int step;
        // Runs before the harness loads the page. What it sets stays for the shots that follow,
        // since an empty prepare resets nothing.
        std::function<void()> prepare;
        // A page reached from the first one, with the address the sign-in pages carry.
        std::optional<OnbStep> then = std::nullopt;
    };
    // The pages with a fourth value have no starting number of their own here: the wizard opens on
    // the given step and is then moved on with goTo.
    const Shot shots[] = {
        {"onboarding-workspace.png", OnboardingFlowState::Workspace, [] {}},
        {"onboarding-connect-tally.png", OnboardingFlowState::ConnectTally,
         [] { ConnectTallyStepState::setProbesForTest(probes(false)); }},
        {"onboarding-connect-tally-ready.png", OnboardingFlowState::ConnectTally,
         [] { ConnectTallyStepState::setProbesForTest(probes(true)); }},
        {"onboarding-choose-company.png", OnboardingFlowState::ChooseCompany,
         [] { ChooseCompanyStepState::setPortsForTest(companies(TallyAnswer::companies)); }},
        {"onboarding-choose-company-asking.png", OnboardingFlowState::ChooseCompany,
         [] { ChooseCompanyStepState::setPortsForTest(companies(TallyAnswer::pending)); }},
        {"onboarding-choose-company-error.png", OnboardingFlowState::ChooseCompany,
         [] { ChooseCompanyStepState::setPortsForTest(companies(TallyAnswer::down)); }},
        {"onboarding-start-with.png", OnboardingFlowState::StartWith,
         [] { PreferencesStore::instance().setValue("company_type", companyTypeId(CompanyType::trading)); }},
        {"onboarding-sample-dashboard.png", OnboardingFlowState::StartWith, [] {}, OnbStep::sampleDashboard},
        {"onboarding-sign-in.png", OnboardingFlowState::SignIn, [] {}},
        {"onboarding-create-account.png", OnboardingFlowState::SignIn, [] {}, OnbStep::createAccount},
        {"onboarding-verify-email.png", OnboardingFlowState::SignIn, [] {}, OnbStep::verifyEmail},
    };
    for (const Shot &shot : shots) {
        shot.prepare();
        // A new harness per shot, destroyed at the end of the round, keeps one picture's wizard
        // from carrying its state into the next.
        QmlHarness h;
        QQuickItem *root = h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                                  "OnboardingFlow { Material.accent: \"#1A6FD8\"; initialStep: " +
                                  QByteArray::number(shot.step) + " }");
        ASSERT_NE(root, nullptr) << shot.file;
        h.root()->window()->resize(1440, 900);
        // The root item is given the window's new size by hand, so that the wizard fills the whole
        // picture.
        root->setSize(h.root()->window()->size());
        if (shot.then) {
            auto *flow = root->property("flow").value<OnboardingFlowState *>();
            // The sample company, the business type and the address are set before goTo, so the
            // page finds them when it opens.
            flow->setDemoCompany(DemoCompany::all().first());
            flow->companyType = CompanyType::trading;
            flow->pendingEmail = QStringLiteral("asha.rao@mehta-associates.example");
            flow->goTo(*shot.then);
        }
        h.settle(900);
        // The copy crops the grab to the wanted size, and save picks the format from the .png
        // ending. A picture that cannot be written fails the test but lets the other shots go on.
        EXPECT_TRUE(h.grab().copy(0, 0, 1440, 900).save(dir + '/' + QString::fromUtf8(shot.file)))
            << shot.file;
    }
    {
        // The sync strip at the top of the page, as the first full sync starts at 0 %.
        QmlHarness h;
        // The last company shot in the table left the refusing ports in place, so the answering
        // ones are set again before this page loads.
        ChooseCompanyStepState::setPortsForTest(companies(TallyAnswer::companies));
        QQuickItem *root = h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                                  "OnboardingFlow { Material.accent: \"#1A6FD8\"; initialStep: " +
                                  QByteArray::number(OnboardingFlowState::ChooseCompany) + " }");
        h.root()->window()->resize(1440, 900);
        root->setSize(h.root()->window()->size());
        h.settle(300);
        BackgroundSyncStatus st;
        st.running = true;
        st.companyName = "Shree Ganesh Traders";
        // The status belongs to a shared service, so it is published once the page has settled and
        // reset to a default one after the grab. Otherwise the running sync would show in whatever
        // is loaded next.
        BackgroundSyncService::instance().status().publish(st);
        h.settle(500);
        EXPECT_TRUE(h.grab().copy(0, 0, 1440, 900).save(dir + "/onboarding-sync-strip.png"));
        BackgroundSyncService::instance().status().publish(BackgroundSyncStatus{});
    }
    {
        QmlHarness h;
        QQuickItem *root = h.load("import QtQuick\nimport Zuvo\nMobileOnboardingFlow {}");
        ASSERT_NE(root, nullptr);
        // A tall, narrow window in the shape of a phone, since this is the mobile flow and not the
        // desktop wizard.
        h.root()->window()->resize(400, 860);
        root->setSize(h.root()->window()->size());
        h.settle(900);
        EXPECT_TRUE(h.grab().copy(0, 0, 400, 860).save(dir + "/mobile-tour.png"));
    }
    // The setters are static, so scripted ports left here would also answer the tests that run
    // later in the same process.
    WorkspaceStepState::setPortsForTest(std::nullopt);
    ConnectTallyStepState::setProbesForTest(std::nullopt);
    ChooseCompanyStepState::setPortsForTest(std::nullopt);
    SampleDashboardStepState::setPortsForTest(std::nullopt);
}

} // namespace
