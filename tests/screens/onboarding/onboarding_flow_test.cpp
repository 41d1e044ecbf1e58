// The wizard's flow: the back stack, the rail row of every step, the sample-data banner, the
// finish and its completion mark; and the entry resolver that opens the wizard at start and after
// a first sign-in.

#include "onboarding_fixture.h"
#include "platform/preferences_store.h"
#include "screens/main/app_navigator.h"
#include "screens/main/splash_screen_state.h"
#include "screens/onboarding/onboarding_entry.h"
#include "screens/onboarding/onboarding_flow_state.h"
#include "screens/onboarding/steps/workspace_step_state.h"
#include "services/session/demo_mode.h"
#include "services/session/onboarding_state.h"
#include "services/session/secure_storage.h"
#include "support/fake_clock.h"
#include "utils/wait_for.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// The history holds the steps left behind, not the current one: after signIn, workspace,
// connectTally it is {signIn, workspace}. setInitialStep adds nothing to it, which is why the
// first back has nowhere to go.
TEST(OnboardingFlow, BackRetracesTheMovesAndDoesNothingAtTheStart)
{
    OnboardingFlowState flow;
    flow.setInitialStep(int(OnbStep::signIn));
    flow.back();
    EXPECT_EQ(flow.step(), OnbStep::signIn) << "back at the start does nothing";
    EXPECT_TRUE(flow.history().isEmpty());

    flow.goTo(OnbStep::workspace);
    flow.goTo(OnbStep::connectTally);
    EXPECT_EQ(flow.history(), (QList<OnbStep>{OnbStep::signIn, OnbStep::workspace}));
    flow.back();
    EXPECT_EQ(flow.step(), OnbStep::workspace);
    flow.back();
    EXPECT_EQ(flow.step(), OnbStep::signIn);
    flow.back();
    EXPECT_EQ(flow.step(), OnbStep::signIn);
}

// A fresh flow starts on signIn. Going to signIn again pushes verifyEmail like any other move
// instead of cutting the stack back to the earlier signIn, so three backs are needed to unwind it.
TEST(OnboardingFlow, ALoopBackToSignInKeepsEveryStepOnTheStack)
{
    OnboardingFlowState flow;
    flow.goTo(OnbStep::createAccount);
    flow.goTo(OnbStep::verifyEmail);
    flow.goTo(OnbStep::signIn);
    EXPECT_EQ(flow.history().size(), 3);
    flow.back();
    EXPECT_EQ(flow.step(), OnbStep::verifyEmail);
    flow.back();
    EXPECT_EQ(flow.step(), OnbStep::createAccount);
    flow.back();
    EXPECT_EQ(flow.step(), OnbStep::signIn);
}

// After leave() both directions are ignored. The history still holds workspace at that point, so a
// back that was obeyed would show up as a changed step.
TEST(OnboardingFlow, MovesAfterTheScreenHasGoneChangeNothing)
{
    OnboardingFlowState flow;
    flow.setInitialStep(int(OnbStep::workspace));
    flow.goTo(OnbStep::connectTally);
    flow.leave();
    flow.goTo(OnbStep::chooseCompany);
    flow.back();
    EXPECT_EQ(flow.step(), OnbStep::connectTally);
}

// One step with its expected text form and the zero-based rail row it belongs to.
struct RailCase
{
    OnbStep step;
    const char *text;
    int row;
};

class OnboardingFlowRail : public ::testing::TestWithParam<RailCase>
{
};

TEST_P(OnboardingFlowRail, EachStepMarksItsRailRow)
{
    EXPECT_EQ(onbStepText(GetParam().step), QString::fromLatin1(GetParam().text));
    EXPECT_EQ(onbRailRow(GetParam().step), GetParam().row);

    // The rail drawn for the step: rows before it done, it current, the rest upcoming.
    QmlHarness h;
    // The rail is loaded alone with the row number written into its source, so no flow state takes
    // part in the drawing.
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nOnboardingRail { width: 320; height: 760; activeRow: " +
                     QByteArray::number(onbRailRow(GetParam().step)) + " }"),
              nullptr);
    h.settle();
    for (int row = 0; row < 5; ++row) {
        // For connectTally, row 2, this expects rows 0 and 1 done, row 2 current, and rows 3 and 4
        // upcoming.
        const QString expected = row < GetParam().row    ? "done"
                                 : row == GetParam().row ? "current"
                                                         : "upcoming";
        EXPECT_EQ(h.find("railRow_" + QString::number(row))->property("mark").toString(), expected) << row;
    }
}

// Eight steps share five rows: the three account steps all mark row 0 and the last two both mark
// row 4, so a move between steps need not move the rail.
INSTANTIATE_TEST_SUITE_P(OnboardingFlow, OnboardingFlowRail,
                         ::testing::Values(RailCase{OnbStep::signIn, "OnbStep.signIn", 0},
                                           RailCase{OnbStep::createAccount, "OnbStep.createAccount", 0},
                                           RailCase{OnbStep::verifyEmail, "OnbStep.verifyEmail", 0},
                                           RailCase{OnbStep::workspace, "OnbStep.workspace", 1},
                                           RailCase{OnbStep::connectTally, "OnbStep.connectTally", 2},
                                           RailCase{OnbStep::chooseCompany, "OnbStep.chooseCompany", 3},
                                           RailCase{OnbStep::startWith, "OnbStep.startWith", 4},
                                           RailCase{OnbStep::sampleDashboard, "OnbStep.sampleDashboard", 4}));

// The wizard screen itself, its workspace step kept off the network.
class OnboardingFlowScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The ports must be in place before a test opens the screen, because the workspace step
        // asks through them. Each one answers at once with no accounts, no invitations and no
        // selected account.
        WorkspaceStepState::Ports ports;
        ports.loadAccounts = []() -> QCoro::Task<QList<AccountMembership>> { co_return {}; };
        ports.listInvitations = []() -> QCoro::Task<QList<AccountMembership>> { co_return {}; };
        ports.selectedAccount = [] { return std::optional<AccountMembership>(); };
        WorkspaceStepState::setPortsForTest(ports);
    }
    void TearDown() override
    {
        // The page is unloaded while the test ports are still set, so no live workspace step is
        // left behind when they are cleared.
        h.load("import QtQuick\nItem {}");
        WorkspaceStepState::setPortsForTest(std::nullopt);
    }
    // Loads the wizard at the given step and hands back the flow object that the QML root exposes,
    // so tests move the same state that the screen shows. A failed load gives nullptr, which
    // callers assert on.
    OnboardingFlowState *open(int step)
    {
        if (!h.load("import QtQuick\nimport Zuvo\nOnboardingFlow { width: 1280; height: 800; initialStep: " +
                    QByteArray::number(step) + " }"))
            return nullptr;
        h.settle();
        return h.root()->property("flow").value<OnboardingFlowState *>();
    }
    QmlHarness h;
};

// The banner needs two things at once, the sampleDashboard step and a sample company. The test
// tries each alone before both together. The banner item stays in place while hidden, so one
// pointer serves all the checks.
TEST_F(OnboardingFlowScreen, TheBannerShowsOnlyOnTheSampleBooksWithASampleCompany)
{
    OnboardingFlowState *flow = open(OnboardingFlowState::StartWith);
    ASSERT_NE(flow, nullptr);
    QQuickItem *banner = h.item("onbDemoBanner");
    EXPECT_FALSE(banner->isVisible());
    flow->goTo(OnbStep::sampleDashboard);
    h.settle();
    EXPECT_FALSE(banner->isVisible()) << "no sample company yet";

    // Going back before the company is set keeps the two conditions apart: here the company is
    // known but the step is startWith.
    flow->back();
    flow->setDemoCompany(DemoMode::companies().value(0));
    h.settle();
    EXPECT_FALSE(banner->isVisible()) << "not on the company-type step";
    flow->goTo(OnbStep::sampleDashboard);
    h.settle();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(textOf(h, "onbDemoBannerText"),
              DemoMode::companies().value(0).name + "  ·  sample data — not a real client's books");
    flow->back();
    h.settle();
    EXPECT_FALSE(banner->isVisible());
    EXPECT_TRUE(flow->demoCompany().has_value()) << "back keeps the sample company";
}

// Moving to the step already shown still replaces its page, so anything kept only in the page item
// does not outlive the move.
TEST_F(OnboardingFlowScreen, EveryMoveBuildsThePageAnew)
{
    OnboardingFlowState *flow = open(OnboardingFlowState::Workspace);
    ASSERT_NE(flow, nullptr);
    // The QPointer turns null when the first page is destroyed. A plain pointer could compare
    // equal to the second page if the new item were given the same address.
    QPointer<QQuickItem> first = h.item("workspaceStep");
    ASSERT_NE(first, nullptr);
    flow->goTo(OnbStep::workspace);
    h.settle();
    QQuickItem *second = h.item("workspaceStep");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.data(), second) << "the same step again is a new page";
    EXPECT_EQ(h.find("onbRail")->property("activeRow").toInt(), 1);
}

// The address is stored with capitals and a trailing space, yet the mark is expected under the
// trimmed, lower-case form, so the same user is recognised however the address was typed.
TEST(OnboardingFlowFinish, TheCompletionMarkIsWrittenBeforeTheShellOpens)
{
    signInLocally("Owner@Example.com ");
    OnboardingFlowState flow;
    bool markedWhenFinished = false;
    // The preference is read inside the signal handler, which is what proves the order. Reading it
    // after finish() returned would pass even if the mark were written after the signal.
    QObject::connect(&flow, &OnboardingFlowState::finished, [&] {
        markedWhenFinished = PreferencesStore::instance().flag("onboarding_completed_owner@example.com");
    });
    QSignalSpy finished(&flow, &OnboardingFlowState::finished);
    zuvo::waitFor(flow.finish());
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(markedWhenFinished);
    flow.goTo(OnbStep::workspace);
    EXPECT_EQ(flow.step(), OnbStep::signIn) << "nothing of the wizard moves after its finish";
}

// A failed write has to surface as an exception from finish(), with no finished signal and the
// flow still usable, unlike after a successful finish, where moves are ignored.
TEST(OnboardingFlowFinish, AFailingPreferenceStoreLeavesTheWizardOnItsStep)
{
    signInLocally("owner@example.com");
    OnboardingFlowState flow;
    flow.setInitialStep(int(OnbStep::sampleDashboard));
    auto failing = std::make_unique<MemoryPreferencesStore>();
    // The flag is set before the store is handed over, since the move leaves this pointer empty.
    failing->failing = true;
    PreferencesStore::setInstance(std::move(failing));
    QSignalSpy finished(&flow, &OnboardingFlowState::finished);
    EXPECT_ANY_THROW(zuvo::waitFor(flow.finish()));
    EXPECT_EQ(finished.size(), 0);
    EXPECT_EQ(flow.step(), OnbStep::sampleDashboard);
    // The history is empty here, so this back does nothing. The goTo after it is what shows that
    // the flow has not been closed.
    flow.back();
    flow.goTo(OnbStep::workspace);
    EXPECT_EQ(flow.step(), OnbStep::workspace) << "the wizard still moves";
}

// ---- the entry resolver

struct EntryCase
{
    // Becomes the suffix of the generated test name, so it has to be unique in the list and made
    // of letters, digits or underscores.
    const char *name;
    bool signedIn;
    // A preference set true before the question (this user's mark, another's, the old flag).
    const char *finishedKey;
    bool rememberedProfile;
    // The step the wizard should open on, or nullopt when it should not open.
    std::optional<OnbStep> expected;
};

class OnboardingResolver : public ::testing::TestWithParam<EntryCase>
{
};

TEST_P(OnboardingResolver, NamesTheStepThatThisDeviceAndUserStillNeed)
{
    const EntryCase &c = GetParam();
    if (c.signedIn)
        signInLocally(" New.User@Example.com");
    if (c.finishedKey)
        PreferencesStore::instance().setValue(QString::fromLatin1(c.finishedKey), true);
    if (c.rememberedProfile)
        zuvo::waitFor(
            SecureStorage::saveRememberedProfile("asha@firm.example", QStringLiteral("Asha"), "cognito"));
    EXPECT_EQ(zuvo::waitFor(resolveOnboardingEntry()), c.expected);
}

// When signed in, only this user's own mark counts, so another user's leaves the answer at
// workspace. When signed out, any one of a user's mark, the old device flag or a remembered
// profile is enough to skip the wizard; with none of them it opens on signIn.
INSTANTIATE_TEST_SUITE_P(
    OnboardingResolver, OnboardingResolver,
    ::testing::Values(
        EntryCase{"notComplete", true, nullptr, false, OnbStep::workspace},
        EntryCase{"complete", true, "onboarding_completed_new.user@example.com", false, std::nullopt},
        EntryCase{"anotherUserFinishedButThisOneNot", true, "onboarding_completed_asha@firm.example", false,
                  OnbStep::workspace},
        EntryCase{"newDevice", false, nullptr, false, OnbStep::signIn},
        EntryCase{"signedOutAfterSomeoneFinished", false, "onboarding_completed_asha@firm.example", false,
                  std::nullopt},
        EntryCase{"signedOutWithTheOldDeviceFlag", false, "onboarding_completed", false, std::nullopt},
        EntryCase{"signedOutWithARememberedProfile", false, nullptr, true, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// The resolver has to look at the value as well as the key: a mark stored as false leaves the
// device looking new, and the answer is signIn.
TEST(OnboardingResolverNewDevice, AMarkSetFalseStillCountsAsNotFinished)
{
    PreferencesStore::instance().setValue("onboarding_completed_asha@firm.example", false);
    EXPECT_EQ(zuvo::waitFor(resolveOnboardingEntry()), std::optional<OnbStep>(OnbStep::signIn));
}

// Inherits the offline workspace ports and the unloading order, which this route test needs
// because the splash leads to a real workspace step.
class OnboardingResolverRoutes : public OnboardingFlowScreen
{
};

TEST_F(OnboardingResolverRoutes, TheSplashOpensTheWizardOnTheWorkspaceStep)
{
    // The fake clock goes in before the app is loaded, so time in the splash passes only as the
    // test pumps it. The cast further down depends on this call having been made.
    installFakeClock();
    SplashScreenState::Ports ports;
    // These answers take the splash down the signed-in path: a stored login, a valid session and a
    // selected account. The resolver's workspace answer is then what sends it to the wizard.
    ports.storedLogin = []() -> QCoro::Task<bool> { co_return true; };
    ports.sessionCurrent = []() -> QCoro::Task<bool> { co_return true; };
    ports.loadAccounts = []() -> QCoro::Task<QList<AccountMembership>> { co_return {}; };
    ports.hasSelectedAccount = [] { return true; };
    ports.initAppState = []() -> QCoro::Task<> { co_return; };
    ports.resolveOnboarding = []() -> QCoro::Task<std::optional<OnbStep>> { co_return OnbStep::workspace; };
    SplashScreenState::setPortsForTest(ports);
    ASSERT_NE(
        h.load(
            "import QtQuick\nimport Zuvo\nItem { width: 1280; height: 800; MyApp { anchors.fill: parent } }"),
        nullptr);
    auto &clock = static_cast<FakeClock &>(Clock::instance());
    pumpWithFakeClock(clock, [&] { return h.find("onboardingFlow") != nullptr; });
    // The ports are cleared before the assertion below, which would otherwise return early on a
    // missing wizard and leave them set for later tests.
    SplashScreenState::setPortsForTest(std::nullopt);
    QObject *wizard = h.find("onboardingFlow");
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), "onboarding");
    EXPECT_EQ(wizard->property("flow").value<OnboardingFlowState *>()->step(), OnbStep::workspace);
    EXPECT_NE(h.find("workspaceStep"), nullptr);
}

} // namespace
