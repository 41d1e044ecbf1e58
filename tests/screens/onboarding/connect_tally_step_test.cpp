// The wizard's connect-Tally step: the four checks and the layout they lead to, through scripted
// probes on the fake clock and through the default probes against the Tally simulator; the
// automatic set-up on a machine without PowerShell; the missing-picture texts; and the monitor's
// end when the step goes.

#include "config/app_config.h"
#include "onboarding_fixture.h"
#include "platform/preferences_store.h"
#include "screens/onboarding/onboarding_flow_state.h"
#include "screens/onboarding/steps/connect_tally_step_state.h"
#include "screens/onboarding/steps/workspace_step_state.h"
#include "support/fake_clock.h"
#include "support/fake_power_shell.h"
#include "support/tally_sim_process.h"
#include "utils/wait_for.h"

#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;
using namespace std::chrono_literals;

namespace {

// What the scripted probes answer, and how often they were asked.
struct ScriptedTally
{
    // The three flags start false and the company list empty, which the step shows as "0 of 4
    // ready".
    bool process = false;
    bool port = false;
    bool answers = false;
    std::vector<TallyLoadedCompany> companies;
    std::optional<QString> title;
    // Counted in the process probe alone, so a pass that asks several probes still adds one.
    int passes = 0;

    // The probes are filled in by position: process list, port, Tally's answer, window title. They
    // hold this object's address and read its fields at each call, so a test changes a field and
    // the next pass sees it.
    TallyStepMonitor::Probes probes()
    {
        return {
            [this]() -> QCoro::Task<bool> {
                ++passes;
                co_return process;
            },
            [this]() -> QCoro::Task<bool> { co_return port; },
            [this]() -> QCoro::Task<PreflightResult> {
                PreflightResult r;
                r.tallyReachable = answers;
                r.tallyCompanies = std::vector<TallyLoadedCompany>(companies);
                co_return r;
            },
            [this]() -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(title); },
        };
    }
};

class ConnectTallyStep : public ::testing::Test
{
protected:
    // Installed before a page is loaded, so the monitor's 3-second interval runs on the fake clock
    // from its start.
    void SetUp() override { clock = &installFakeClock(); }
    void TearDown() override
    {
        // Removing the page ends the monitor before its probes lose their data: tally is declared
        // after h, so it is destroyed first, and the probes point into it.
        h.load("import QtQuick\nItem {}");
        ConnectTallyStepState::setProbesForTest(std::nullopt);
        ConnectTallyStepState::setAssetRootForTest(std::nullopt);
        WorkspaceStepState::setPortsForTest(std::nullopt);
    }
    // The first pass runs as the step opens and needs no advance of the clock, so after settling a
    // test can read its result at once. Null means the page did not load.
    ConnectTallyStepState *open()
    {
        if (!h.load("import QtQuick\nimport Zuvo\nOnboardingFlow { width: 1400; height: 900; initialStep: "
                    "OnboardingFlowState.ConnectTally }"))
            return nullptr;
        flow = h.root()->property("flow").value<OnboardingFlowState *>();
        h.settle();
        return h.find("connectTallyStep")->property("stepState").value<ConnectTallyStepState *>();
    }
    // An item that was not created counts as hidden, so a check for "not visible" holds whether a
    // layout hides a part or leaves it out.
    bool visible(const char *name) const
    {
        QQuickItem *item = h.item(name);
        return item && item->isVisible();
    }
    FakeClock *clock = nullptr;
    QmlHarness h;
    OnboardingFlowState *flow = nullptr;
    ScriptedTally tally;
};

struct LayoutCase
{
    const char *name;
    bool port;
    const char *pill;
    bool allSet;
};

// Adds the parameter to the plain fixture, so the layout cases share its clock, probes and open().
class ConnectTallyStepLayout : public ConnectTallyStep, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(ConnectTallyStepLayout, ThePillAndTheLayoutFollowTheReading)
{
    // The process flag stays false in both cases. An answer with one company makes three rows
    // ready, the process row among them, so the port alone decides between "3 of 4 ready" and "All
    // 4 ready".
    tally.port = GetParam().port;
    tally.answers = true; // the answer shows Tally running, even where the process list is unread
    tally.companies = {{"Acme Traders", "g-1"}};
    ConnectTallyStepState::setProbesForTest(tally.probes());
    ConnectTallyStepState *state = open();
    ASSERT_NE(state, nullptr);
    h.settle();
    EXPECT_EQ(textOf(h, "connectPillText"), QString::fromLatin1(GetParam().pill));
    EXPECT_TRUE(h.item("connectContinue")->isEnabled()) << "Tally answers: Continue is open";
    EXPECT_EQ(visible("connectAllSet"), GetParam().allSet);
    EXPECT_EQ(visible("connectSetupColumn"), !GetParam().allSet);
    EXPECT_EQ(visible("connectSkip"), !GetParam().allSet);
    EXPECT_EQ(visible("connectRecheck"), !GetParam().allSet);
    EXPECT_EQ(h.item("connectStatusCard")->width(), GetParam().allSet ? 620.0 : 520.0);

    // Taken before the clock moves, so the passes made while opening don't count. The 9 seconds
    // then hold three intervals of 3 seconds.
    const int passes = tally.passes;
    clock->advance(9s);
    h.settle();
    if (GetParam().allSet)
        EXPECT_EQ(tally.passes, passes) << "the monitor stops once all four are ready";
    else
        EXPECT_EQ(tally.passes, passes + 3) << "the checks go on every 3 seconds";
}

INSTANTIATE_TEST_SUITE_P(ConnectTallyStep, ConnectTallyStepLayout,
                         ::testing::Values(LayoutCase{"threeOfFour", false, "3 of 4 ready", false},
                                           LayoutCase{"allFour", true, "All 4 ready", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ConnectTallyStep, TheCheckRowsSayWhatIsMissingAndTheWindowTitleNamesTheOpenCompany)
{
    ConnectTallyStepState::setProbesForTest(tally.probes());
    ConnectTallyStepState *state = open();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(textOf(h, "connectPillText"), "0 of 4 ready");
    EXPECT_EQ(textOf(h, "connectCheckDetail_0"), "Start Tally Prime on this PC");
    EXPECT_EQ(textOf(h, "connectCheckDetail_1"), "Open the company you want to sync");
    EXPECT_EQ(textOf(h, "connectCheckDetail_2"), "Turn on Acts as: Both and port 9000");
    EXPECT_EQ(textOf(h, "connectCheckDetail_3"), "Waiting for the company list…");
    EXPECT_EQ(textOf(h, "connectCheckBadge_3"), "Checking");
    EXPECT_FALSE(h.item("connectContinue")->isEnabled());

    // The process and port flags stay false: the company row has to turn ready from Tally's answer
    // alone.
    tally.answers = true;
    tally.companies = {{"Acme Traders", "g-1"}};
    clock->advance(3s);
    h.settle();
    EXPECT_EQ(textOf(h, "connectCheckDetail_1"), "Company loaded in Tally") << "no title known";

    tally.title = "TallyPrime - Acme Traders";
    // The second company comes in together with the title for a reason: a new title alone is not
    // published as a change, so the page would go on showing the earlier text. With two companies
    // loaded, the title tells which one is open.
    tally.companies = {{"Acme Traders", "g-1"}, {"Beta Mills", "g-2"}};
    clock->advance(3s);
    h.settle();
    EXPECT_EQ(textOf(h, "connectCheckDetail_1"), "TallyPrime - Acme Traders");
    EXPECT_EQ(textOf(h, "connectCheckBadge_1"), "OK");
    EXPECT_TRUE(h.item("connectContinue")->isEnabled());
}

TEST_F(ConnectTallyStep, AnEqualReadingIsNotPublishedSoThePageDoesNotRedraw)
{
    tally.answers = true; // three of four: the port check still fails, so the checks go on
    tally.companies = {{"Acme Traders", "g-1"}};
    ConnectTallyStepState::setProbesForTest(tally.probes());
    ConnectTallyStepState *state = open();
    ASSERT_NE(state, nullptr);
    // Set up after the step has opened, so the signal for the first reading is not among those
    // counted.
    QSignalSpy redraws(state, &ConnectTallyStepState::readingChanged);
    const int passes = tally.passes;
    clock->advance(12s);
    h.settle();
    // Four passes in 12 seconds prove that the checks did run, so the empty spy means equal
    // readings and not a stopped monitor.
    EXPECT_EQ(tally.passes, passes + 4);
    EXPECT_TRUE(redraws.isEmpty());
    tally.title = "TallyPrime - Acme Traders"; // the title alone is no change
    clock->advance(3s);
    h.settle();
    EXPECT_TRUE(redraws.isEmpty());
    // The name stays the same and the GUID changes, which shows that readings are compared by more
    // than the company's name.
    tally.companies = {{"Acme Traders", "g-9"}}; // another GUID is
    clock->advance(3s);
    h.settle();
    EXPECT_EQ(redraws.size(), 1);
}

// On the real clock: the window helper's process check runs as it does on this machine.
TEST(ConnectTallyStepBot, WithoutPowerShellTheSetUpSaysTallyIsNotOpenAtOnceAndNeverTurnsBusy)
{
    NoPowerShell none;
    ScriptedTally tally;
    ConnectTallyStepState::setProbesForTest(tally.probes());
    OnboardingFlowState flow;
    ConnectTallyStepState state;
    state.setFlow(&flow);
    // Gathers the busy flag over every setupChanged signal, since a short busy spell would be over
    // by the time the final state is read. The connection is made before runBot(), so the first
    // signal is caught too.
    bool everBusy = false;
    QObject::connect(&state, &ConnectTallyStepState::setupChanged, [&] { everBusy |= state.setupRunning(); });
    state.runBot();
    QmlHarness h;
    const bool answered = settleUntil(h, [&] { return !state.setupMessage().isEmpty(); });
    // Reset before the assertion, because a failing ASSERT leaves the test at once and the
    // scripted probes would stay installed with a pointer to a destroyed object.
    ConnectTallyStepState::setProbesForTest(std::nullopt);
    ASSERT_TRUE(answered);
    EXPECT_EQ(state.setupMessage(),
              "Tally Prime is not open. Start Tally, open a company, then run this again.");
    EXPECT_TRUE(state.setupWarning());
    EXPECT_FALSE(everBusy);
    EXPECT_FALSE(state.setupRunning());
}

TEST_F(ConnectTallyStep, MissingPicturesSayWhichFileWouldShowEachStep)
{
    // Points the pictures at a folder that isn't there, and does so before the page loads and asks
    // for them.
    ConnectTallyStepState::setAssetRootForTest("file:///nonexistent-zuvo-assets/");
    ConnectTallyStepState::setProbesForTest(tally.probes());
    ASSERT_NE(open(), nullptr);
    h.settle(100);
    const QStringList assets = {
        "assets/tally_setup/step1_f1_settings.png", "assets/tally_setup/step2_connectivity.png",
        "assets/tally_setup/step3_client_server.png", "assets/tally_setup/step4_port_9000.png"};
    // Counts from 0 while the screen counts from 1: index 0 shows "Screenshot 1", and its dialog
    // says "Add assets/tally_setup/step1_f1_settings.png to show this step."
    for (int i = 0; i < 4; ++i) {
        const QString index = QString::number(i);
        EXPECT_TRUE(visible(("connectShotMissing_" + index).toLatin1()));
        EXPECT_EQ(textOf(h, "connectShotMissing_" + index), "Screenshot " + QString::number(i + 1));
        QObject *dialog = h.find("connectShotDialog");
        // A function written in QML takes its untyped arguments as QVariant, so the index is
        // passed as one; with a plain int the call would not be matched.
        QMetaObject::invokeMethod(dialog, "show", Q_ARG(QVariant, i));
        h.settle(100);
        ASSERT_TRUE(dialog->property("visible").toBool());
        EXPECT_EQ(dialog->findChild<QObject *>("connectShotDialogMissing")->property("text").toString(),
                  "Add " + assets[i] + " to show this step.");
        // Closed before the next index, so that each round shows the dialog opening anew.
        QMetaObject::invokeMethod(dialog, "close");
        h.settle(100);
    }
}

TEST_F(ConnectTallyStep, ThePicturesShipWithTheApp)
{
    // The asset root is left alone here, so the pictures are looked for where the program itself
    // finds them.
    ConnectTallyStepState::setProbesForTest(tally.probes());
    ASSERT_NE(open(), nullptr);
    h.settle(100);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(visible(("connectShotMissing_" + QString::number(i)).toLatin1())) << i;
}

TEST_F(ConnectTallyStep, LeavingTheStepDisposesTheMonitor)
{
    ConnectTallyStepState::setProbesForTest(tally.probes());
    // The flow goes to the workspace step below, which loads accounts and invitations. Empty
    // answers keep that step off the real services.
    WorkspaceStepState::Ports ports;
    ports.loadAccounts = []() -> QCoro::Task<QList<AccountMembership>> { co_return {}; };
    ports.listInvitations = []() -> QCoro::Task<QList<AccountMembership>> { co_return {}; };
    ports.selectedAccount = [] { return std::optional<AccountMembership>(); };
    WorkspaceStepState::setPortsForTest(ports);
    ConnectTallyStepState *state = open();
    ASSERT_NE(state, nullptr);
    QSignalSpy closed(state->monitor(), &TallyStepMonitor::streamClosed);
    flow->goTo(OnbStep::workspace);
    h.settle();
    EXPECT_EQ(closed.size(), 1);
    const int passes = tally.passes;
    // Long enough for three more checks had the monitor lived on, so an unchanged count shows that
    // its timer went with it.
    clock->advance(9s);
    EXPECT_EQ(tally.passes, passes) << "no check runs after the step has gone";
}

TEST_F(ConnectTallyStep, SkippingWithoutTallyGoesStraightToTheCompanyType)
{
    ConnectTallyStepState::setProbesForTest(tally.probes());
    ASSERT_NE(open(), nullptr);
    clickOn(h.item("connectSkip"));
    h.settle();
    EXPECT_EQ(flow->step(), OnbStep::startWith);
    // The history holds the connect step alone, so the choose-company step was passed over and
    // Back would not lead to it.
    EXPECT_EQ(flow->history(), (QList<OnbStep>{OnbStep::connectTally}));
}

// The program's own probes on this machine, against the simulator on a port of its own (not
// Tally's 9000): no PowerShell to list the processes, yet the XML answer shows Tally running and the
// port row knocks on the configured Tally's port, so no row spins for ever.
TEST(ConnectTallyStepLive, TheSimulatorReadsAllFourWithoutPowerShellAndContinueIsOpen)
{
    NoPowerShell none;
    TallySimProcess sim("Acme Traders", 10);
    ASSERT_TRUE(sim.running()) << sim.output().toStdString();
    // Makes sure that the port texts checked below can't be right by way of Tally's usual number.
    ASSERT_NE(sim.port(), 9000);
    PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, sim.url());
    zuvo::waitFor(AppConfig::load());
    // No scripted probes means the default ones. This has to be settled before the page loads and
    // its monitor starts.
    ConnectTallyStepState::setProbesForTest(std::nullopt);
    QmlHarness h;
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nOnboardingFlow { width: 1400; height: 900; initialStep: "
                     "OnboardingFlowState.ConnectTally }"),
              nullptr);
    auto *state = h.find("connectTallyStep")->property("stepState").value<ConnectTallyStepState *>();
    // The result is kept and asserted after the reset below, so a timeout doesn't skip the reset.
    const bool read = settleUntil(h, [&] { return state->readyCount() == 4; });
    ConnectTallyStepState::setProbesForTest(std::nullopt);
    ASSERT_TRUE(read) << state->pillText().toStdString();
    EXPECT_EQ(textOf(h, "connectPillText"), "All 4 ready");
    EXPECT_TRUE(state->reading().processRunning);
    EXPECT_EQ(textOf(h, "connectCheckBadge_0"), "OK");
    EXPECT_EQ(textOf(h, "connectCheckTitle_2"), QStringLiteral("XML port %1 is open").arg(sim.port()));
    EXPECT_EQ(textOf(h, "connectCheckDetail_2"),
              QStringLiteral("Acts as: Both  ·  ODBC: Yes  ·  Port: %1").arg(sim.port()));
    EXPECT_TRUE(h.item("connectContinue")->isEnabled());
    EXPECT_FALSE(h.item("connectSetupColumn")->isVisible());
    // Ends the monitor while the simulator is still running, so its last check doesn't meet a
    // closed port.
    h.load("import QtQuick\nItem {}");
}

} // namespace
