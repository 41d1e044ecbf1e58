// The set-up wizard's screen kit offscreen: buttons that must not act, the action row's gaps, the
// page frame's minimum height, and the notice tones.

#include "onboarding_fixture.h"

#include <QColor>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

class OnboardingKit : public ::testing::Test
{
protected:
    // Settles only when the document loaded. On a failure the caller receives nullptr and stops at
    // its ASSERT before touching any item.
    QQuickItem *load(const QByteArray &body)
    {
        QQuickItem *root = h.load(kitDocument(body));
        if (root)
            h.settle();
        return root;
    }
    // Reads the counter on the root item, which goes up only when a button's perform runs.
    int calls() const { return h.root()->property("calls").toInt(); }
    QmlHarness h;
};

// Busy has to win over a valid action: the button has a perform, yet it is disabled, and the click
// sent to its centre must leave the counter at 0. Clearing busy on the same item then restores
// both icon and action.
TEST_F(OnboardingKit, ABusyButtonWithAnActionActsDisabledAndShowsTheSpinnerInPlaceOfItsIcon)
{
    ASSERT_NE(load(R"(OnbButton { objectName: "b"; label: "Continue"; trailingIcon: "arrow_forward";
                                  busy: true; perform: () => root.calls++ })"),
              nullptr);
    QQuickItem *button = h.item("b");
    EXPECT_FALSE(button->isEnabled());
    clickOn(button);
    EXPECT_EQ(calls(), 0);
    EXPECT_TRUE(h.item("onbButtonSpinner")->isVisible());
    EXPECT_FALSE(h.item("onbButtonIcon")->isVisible());

    button->setProperty("busy", false);
    h.settle();
    EXPECT_TRUE(h.item("onbButtonIcon")->isVisible());
    EXPECT_FALSE(h.item("onbButtonSpinner")->isVisible());
    clickOn(button);
    EXPECT_EQ(calls(), 1) << "the same button acts once it is no longer busy";
}

// Leaving out perform is what switches a ghost button off. The second button differs only in
// having one, so the difference in the counter and in the label colour comes from that.
TEST_F(OnboardingKit, AGhostButtonWithoutAnActionIgnoresATapAndGreysItsLabel)
{
    ASSERT_NE(load(R"(Column {
        OnbGhostButton { objectName: "off"; label: "Back" }
        OnbGhostButton { objectName: "on"; label: "Back"; perform: () => root.calls++ } })"),
              nullptr);
    clickOn(h.item("off"));
    EXPECT_EQ(calls(), 0);
    clickOn(h.item("on"));
    EXPECT_EQ(calls(), 1);
    // The label is looked up inside its own button because both buttons contain a child with the
    // same object name.
    const auto labelColour = [&](const char *button) {
        return h.item(button)->findChild<QObject *>("onbGhostLabel")->property("color").value<QColor>();
    };
    EXPECT_NE(labelColour("off"), labelColour("on"));
    // A higher lightness means a paler colour, so the inactive label must be the fainter of the
    // two.
    EXPECT_GT(labelColour("off").lightness(), labelColour("on").lightness());
}

struct GapCase
{
    int controls;
    // One entry fewer than there are controls, so a single control has an empty list.
    std::vector<double> gaps; // between neighbours, left to right
};

class OnboardingKitActions : public ::testing::TestWithParam<GapCase>
{
};

// The controls are named c0, c1 and so on in the order they are written, and the checks rely on
// that order being left to right.
TEST_P(OnboardingKitActions, FurtherControlsSitAtTheRightWithOneSmallGapBetweenNeighbours)
{
    QByteArray controls;
    for (int i = 0; i < GetParam().controls; ++i)
        controls += "OnbButton { objectName: \"c" + QByteArray::number(i) + "\"; label: \"Go " +
                    QByteArray::number(i) + "\"; perform: () => {} }\n";
    QmlHarness h;
    ASSERT_NE(h.load(kitDocument(
                  "OnbActions { objectName: \"row\"; width: 900\n"
                  "back: OnbGhostButton { objectName: \"back\"; label: \"Back\"; perform: () => {} }\n" +
                  controls + "}")),
              nullptr);
    h.settle();
    // Edges are taken in scene coordinates, so they compare across items whatever parents the row
    // gives them. The row starts at the scene's left edge and is 900 wide, hence the expected ends
    // at 0 and 900.
    const auto left = [&](int i) { return h.item("c" + QString::number(i))->mapToScene({0, 0}).x(); };
    const auto right = [&](int i) {
        QQuickItem *c = h.item("c" + QString::number(i));
        return c->mapToScene({c->width(), 0}).x();
    };
    EXPECT_DOUBLE_EQ(h.item("back")->mapToScene({0, 0}).x(), 0.0);
    EXPECT_NEAR(right(GetParam().controls - 1), 900.0, 0.5) << "the last control ends the row";
    std::vector<double> gaps;
    // With three controls this measures c0 to c1 and c1 to c2, giving {10, 10}; with one the loop
    // does not run. The vectors are compared exactly, unlike the right edge, which may be half a
    // pixel off.
    for (int i = 1; i < GetParam().controls; ++i)
        gaps.push_back(left(i) - right(i - 1));
    EXPECT_EQ(gaps, GetParam().gaps);
}

INSTANTIATE_TEST_SUITE_P(OnboardingKit, OnboardingKitActions,
                         ::testing::Values(GapCase{1, {}}, GapCase{3, {10.0, 10.0}}));

// The height given to the page, the body height it should settle on, and whether it should scroll.
struct HeightCase
{
    int available;
    double bodyHeight;
    bool scrolls;
};

class OnboardingKitPage : public ::testing::TestWithParam<HeightCase>
{
};

// The body takes the larger of the given height and the minimum. The scrolls property and the
// Flickable-style interactive flag are checked separately, so the page cannot report one thing and
// do another.
TEST_P(OnboardingKitPage, AFillHeightPageKeepsItsMinimumAndScrollsOnlyBelowIt)
{
    QmlHarness h;
    ASSERT_NE(h.load(kitDocument("OnbPage { objectName: \"page\"; width: 800; height: " +
                                 QByteArray::number(GetParam().available) +
                                 "; fillHeight: true\n Rectangle { anchors.fill: parent } }")),
              nullptr);
    h.settle();
    QQuickItem *page = h.item("page");
    EXPECT_DOUBLE_EQ(page->property("bodyHeight").toDouble(), GetParam().bodyHeight);
    EXPECT_EQ(page->property("scrolls").toBool(), GetParam().scrolls);
    EXPECT_EQ(h.item("onbPageScroll")->property("interactive").toBool(), GetParam().scrolls);
}

// The minimum is 430, and the cases sit on both sides of it: 429 gives a body of 430 that scrolls,
// 430 fits exactly and does not, and 600 is filled whole.
INSTANTIATE_TEST_SUITE_P(OnboardingKit, OnboardingKitPage,
                         ::testing::Values(HeightCase{300, 430, true}, HeightCase{429, 430, true},
                                           HeightCase{430, 430, false}, HeightCase{600, 600, false}));

// The tone is a QML expression and is put into the document without quotes. The colours are
// strings that QColor parses, so the comparison is by colour and not by spelling.
struct ToneCase
{
    const char *tone;
    const char *text;
    const char *border;
    const char *fill;
    const char *icon;
};

class OnboardingKitNotice : public ::testing::TestWithParam<ToneCase>
{
};

TEST_P(OnboardingKitNotice, EachToneHasItsColoursAndIcon)
{
    QmlHarness h;
    ASSERT_NE(h.load(kitDocument(
                  QByteArray("OnbNotice { objectName: \"n\"; width: 600; message: \"Hello\"; tone: ") +
                  GetParam().tone + " }")),
              nullptr);
    h.settle();
    QQuickItem *notice = h.item("n");
    EXPECT_EQ(notice->property("color").value<QColor>(), QColor(GetParam().fill));
    // border is a grouped property, so it is read as an object first and its colour is taken from
    // that.
    EXPECT_EQ(notice->property("border").value<QObject *>()->property("color").value<QColor>(),
              QColor(GetParam().border));
    // The text colour is expected on the icon as well, which is why a case has no separate icon
    // colour.
    EXPECT_EQ(h.item("onbNoticeText")->property("color").value<QColor>(), QColor(GetParam().text));
    EXPECT_EQ(h.item("onbNoticeIcon")->property("color").value<QColor>(), QColor(GetParam().text));
    EXPECT_EQ(h.item("onbNoticeIcon")->property("name").toString(), QString::fromUtf8(GetParam().icon));
}

INSTANTIATE_TEST_SUITE_P(
    OnboardingKit, OnboardingKitNotice,
    ::testing::Values(ToneCase{"OnbTone.error", "#991B1B", "#FCA5A5", "#FEF2F2", "error_outline"},
                      ToneCase{"OnbTone.warning", "#92400E", "#F5D08A", "#FEF3DC", "warning"},
                      ToneCase{"OnbTone.success", "#15803D", "#A7E3C0", "#E7F7EE", "check_circle"}));

} // namespace
