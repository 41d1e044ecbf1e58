// The phone's onboarding flow: the footer that lifts while more lies below, the back stack with
// the back gesture, the finish into the phone shell, and the product tour.

#include "onboarding_fixture.h"
#include "platform/preferences_store.h"
#include "screens/main/app_navigator.h"
#include "screens/onboarding/mobile/mob_footer_lift.h"
#include "screens/onboarding/mobile/mobile_onboarding_flow_state.h"
#include "screens/onboarding/mobile/steps/mob_tour_step_state.h"
#include "utils/wait_for.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// ---- the footer rule

struct LiftCase
{
    const char *name;
    // The rule works on what is left below, maxOffset - offset: 300 - 299 = 1 leaves the footer
    // down, while 300 - 298.9 = 1.1 raises it.
    double maxOffset;
    double offset;
    bool raised;
};

// The fixture is empty because a MobFooterLift needs no set-up; TEST_P still requires a class that
// carries the parameter type.
class MobileOnboardingKit : public ::testing::TestWithParam<LiftCase>
{
};

TEST_P(MobileOnboardingKit, TheFooterIsRaisedWhileMoreThanOnePointLiesBelow)
{
    const LiftCase &c = GetParam();
    MobFooterLift lift;
    // The spy is attached before the report, so a signal sent too early, before the frame, would
    // be counted as well.
    QSignalSpy redraws(&lift, &MobFooterLift::raisedChanged);
    lift.report(c.maxOffset, c.offset);
    EXPECT_FALSE(lift.raised()) << "nothing changes before the frame is drawn";
    // report() leaves the change pending and frameDrawn() applies it, which is why raised() is
    // read both before and after this call.
    lift.frameDrawn();
    EXPECT_EQ(lift.raised(), c.raised);
    // A new lift starts lowered, so the cases that stay down must send no signal at all.
    EXPECT_EQ(redraws.size(), c.raised ? 1 : 0);
}

// The names become part of the test names, where gtest accepts letters, digits and underscores and
// wants no duplicates. In the overscrolled case 300 - 320 = -20, which counts as nothing below.
INSTANTIATE_TEST_SUITE_P(MobileOnboardingKit, MobileOnboardingKit,
                         ::testing::Values(LiftCase{"fits", 0, 0, false},
                                           LiftCase{"onePointBelow", 300, 299, false},
                                           LiftCase{"justOverOnePoint", 300, 298.9, true},
                                           LiftCase{"atTheTop", 300, 0, true},
                                           LiftCase{"overscrolledPastTheEnd", 300, 320, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MobileOnboardingKitFrames, ManyReportsInOneFrameRedrawOnceAndScrollingBackLowersIt)
{
    MobFooterLift lift;
    QSignalSpy redraws(&lift, &MobFooterLift::raisedChanged);
    QSignalSpy pendings(&lift, &MobFooterLift::pendingChanged);
    // The last report leaves 300 - 30 = 270 below, so the coming frame has to raise the footer.
    for (double offset : {0.0, 10.0, 20.0, 30.0})
        lift.report(300, offset);
    EXPECT_EQ(pendings.size(), 1) << "one update pending, however many reports";
    lift.frameDrawn();
    EXPECT_TRUE(lift.raised());
    EXPECT_EQ(redraws.size(), 1);
    // Taken alone this would lower the footer, as just 0.5 is left. The next report leaves 200
    // before the frame comes, so the frame finds the raised state unchanged and sends nothing.
    lift.report(300, 299.5);
    lift.report(300, 100); // back up before the frame: nothing to change
    lift.frameDrawn();
    EXPECT_TRUE(lift.raised());
    EXPECT_EQ(redraws.size(), 1);
    lift.report(300, 300);
    lift.frameDrawn();
    EXPECT_FALSE(lift.raised()) << "within a point of the end";
    // The footer is down here, and 300 left below would raise it if the report counted. No pending
    // update therefore shows that it was dropped.
    lift.report(300, 0, /*horizontal=*/true);
    EXPECT_FALSE(lift.pending()) << "a sideways scroll is no report";
}

// ---- the flow

TEST(MobileOnboardingFlow, TheBackStackAndTheGestureNeverCloseTheFlow)
{
    MobileOnboardingFlowState flow;
    EXPECT_EQ(flow.step(), MobStep::tour);
    EXPECT_EQ(flow.workspaceName(), "Main workspace");
    // With an empty history there is nothing to return to, so the gesture must leave the step
    // alone.
    flow.backGesture();
    EXPECT_EQ(flow.step(), MobStep::tour) << "the first step stays";
    EXPECT_TRUE(flow.history().isEmpty());
    flow.goTo(MobStep::signIn);
    flow.goTo(MobStep::workspace);
    flow.setWorkspaceName("Rao & Co");
    // The history holds the steps that were left, oldest first, without the current one.
    EXPECT_EQ(flow.history(), (QList<MobStep>{MobStep::tour, MobStep::signIn}));
    // Two gestures undo the two goTo calls: workspace to signIn, then signIn to tour.
    flow.backGesture();
    flow.backGesture();
    EXPECT_EQ(flow.step(), MobStep::tour);
    EXPECT_EQ(flow.workspaceName(), "Rao & Co") << "back keeps what later steps wrote";
    EXPECT_EQ(mobStepText(MobStep::installConnector), "MobStep.installConnector");
}

TEST(MobileOnboardingFlow, FinishMarksCompletionBeforeTheShellAndNothingMovesAfter)
{
    // The completion flag's key ends in the signed-in address, so an account must exist before
    // finish() runs.
    signInLocally("asha@firm.example");
    MobileOnboardingFlowState flow;
    bool markedFirst = false;
    // The lambda runs directly while finished is being emitted, so it sees the preferences as they
    // are at that moment. A check after finish() could not tell which of the two came first.
    QObject::connect(&flow, &MobileOnboardingFlowState::finished, [&] {
        markedFirst = PreferencesStore::instance().flag("onboarding_completed_asha@firm.example");
    });
    QSignalSpy finished(&flow, &MobileOnboardingFlowState::finished);
    zuvo::waitFor(flow.finish());
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(markedFirst);
    // A finished flow ignores goTo, so a late tap cannot move it while the shell takes over.
    flow.goTo(MobStep::signIn);
    EXPECT_EQ(flow.step(), MobStep::tour);
}

TEST(MobileOnboardingFlow, ItsFinishAsksForThePhoneShellAsTheOnlyRoute)
{
    signInLocally("asha@firm.example");
    QmlHarness h;
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nMobileOnboardingFlow { width: 400; height: 820 }"),
              nullptr);
    auto *flow = h.root()->property("flow").value<MobileOnboardingFlowState *>();
    ASSERT_NE(flow, nullptr);
    // The navigator is shared by the whole process; the spy starts after loading, so it counts
    // just what finish() asks for.
    QSignalSpy replaced(AppNavigator::instance(), &AppNavigator::replaceRequested);
    zuvo::waitFor(flow->finish());
    // This must be an ASSERT, since the at(0) calls below need an entry. Argument 0 is the route
    // name and argument 1 the map passed with it.
    ASSERT_EQ(replaced.size(), 1);
    EXPECT_EQ(replaced.at(0).at(0).toString(), "shell");
    EXPECT_EQ(replaced.at(0).at(1).toMap().value("isMobile"), QVariant(true));
}

// ---- the tour

struct BandCase
{
    double pagerHeight;
    double band;
};

class MobileTourStepBand : public ::testing::TestWithParam<BandCase>
{
};

TEST_P(MobileTourStepBand, TheBandIsWhatTheCopyLeavesWithinZeroTo410)
{
    // The band is the pager height less 201.05, held within 0 to 410: 300 gives 98.95, and 2000
    // would give 1798.95 but is cut to 410. The small tolerance absorbs rounding in the
    // subtraction.
    EXPECT_NEAR(MobTourStepState::bandFor(GetParam().pagerHeight), GetParam().band, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(MobileTourStep, MobileTourStepBand,
                         ::testing::Values(BandCase{0, 0}, BandCase{201.05, 0}, BandCase{300, 98.95},
                                           BandCase{611.05, 410}, BandCase{2000, 410}));

class MobileTourStep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nMobileOnboardingFlow { width: 400; height: 820 }"),
                  nullptr);
        flow = h.root()->property("flow").value<MobileOnboardingFlowState *>();
        // The cast gives null if the property holds another type, hence the check on state at the
        // start of the tests.
        state = h.find("mobTourStep")->property("stepState").value<MobTourStepState *>();
    }
    QmlHarness h;
    MobileOnboardingFlowState *flow = nullptr;
    MobTourStepState *state = nullptr;
};

TEST_F(MobileTourStep, NextWalksFivePagesAndGetStartedOpensTheSignIn)
{
    ASSERT_NE(state, nullptr);
    int dots = 0;
    // The dots are numbered from 0 without gaps, so the first name not found gives their count.
    while (h.find("tourDot_" + QString::number(dots)))
        ++dots;
    EXPECT_EQ(dots, 5);
    EXPECT_EQ(h.find("tourPage_5"), nullptr) << "the GST portal page never shows";
    // Pages 0 to 3 offer "Next" and the fifth, index 4, "Get started". Waiting for the state after
    // a click keeps the next click from arriving before the page has changed.
    for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(h.find("tourCta")->property("label").toString(), "Next");
        clickOn(h.item("tourCta"));
        ASSERT_TRUE(settleUntil(h, [&] { return state->currentIndex() == page + 1; }));
    }
    EXPECT_EQ(h.find("tourCta")->property("label").toString(), "Get started");
    EXPECT_EQ(h.find("tourPager")->property("currentIndex").toInt(), 4);
    clickOn(h.item("tourCta"));
    EXPECT_EQ(flow->step(), MobStep::signIn);
    EXPECT_EQ(flow->history(), QList<MobStep>{MobStep::tour});
}

TEST_F(MobileTourStep, APageSwipedToByHandMovesTheMarksAndSkipLeavesFromAnyPage)
{
    ASSERT_NE(state, nullptr);
    // Setting the pager's own index stands for a swipe. It tests the way from the pager to the
    // state, where the button test goes from a click to both.
    h.find("tourPager")->setProperty("currentIndex", 2);
    ASSERT_TRUE(settleUntil(h, [&] { return state->currentIndex() == 2; }));
    // The width is awaited rather than read at once, since the mark takes time to reach 18.
    EXPECT_TRUE(settleUntil(h, [&] { return h.item("tourDot_2")->width() == 18; })) << "the mark grows";
    EXPECT_EQ(h.find("tourCta")->property("label").toString(), "Next");
    EXPECT_TRUE(h.visibleTexts().contains("Just ask."));
    EXPECT_TRUE(h.visibleTexts().join('\n').contains("250+ ready questions"));
    clickOn(h.item("tourSkip"));
    EXPECT_EQ(flow->step(), MobStep::signIn);
}

} // namespace
