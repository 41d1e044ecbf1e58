// Where the number comes from, on the page: the story cards of a result with its "reco" map (a
// warning as red text, a card without a drill left plain) and the compact card otherwise, each
// line opening its drill.
#include "screens/ask/answer_page_support.h"
#include "support/posted_events.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace reco_story_cards_screen_test {

class RecoStoryCardsScreenTest : public ::testing::Test
{
protected:
    // Queues one answered attempt, opens the page and then puts fixed reconciliation lines on the
    // answer. The attempt has to be queued before the page opens, since opening runs the question.
    // Only meta differs between the tests, and it decides which card is drawn. Returns null if the
    // page did not open.
    RavOzeAnswerScreenState *open(AnswerPage &page, Json meta)
    {
        fakes.attempts = {
            answered(Json::array({{{"Party", "Mehta"}, {"Outstanding", 212000}}}), std::move(meta))};
        RavOzeAnswerScreenState *s = page.open("Mehta · what is left",
                                               questionOf("party_ageing_outstanding", {{"party", "Mehta"}},
                                                          QString("20240401"), QString("20250115")),
                                               januaryCtx(), {1000, 2000});
        if (!s)
            return nullptr;
        // The lines are written onto the composed answer directly, so the tests do not depend on
        // how they are worked out from rows.
        s->run()->setAnswerForTest([](ComposedAnswer &a) {
            a.recoLines = {{"Opening, 01-Apr-2024", "₹1,20,000 (they owed you)"},
                           {"+ Sales", "₹4,80,000"},
                           {"− Receipts", "₹3,70,000"},
                           {"= Owed today", "₹2,12,000"},
                           {"Bills does not tie · needs a data check", ""}};
            // Drills are keyed by the exact label of their line, sign included. Receipts has none,
            // and the mismatch line has one on purpose, so that a tap on it proves the warning
            // ignores it.
            a.recoDrills = {
                {"+ Sales", {"vouchers", "Mehta", "20240401", "20250115", {"Sales"}, "Sales"}},
                {"= Owed today", {"ledger_window", "Mehta", "20240401", "20250115", {}, "Full account"}},
                {"Bills does not tie · needs a data check",
                 {"ledger_window", "Mehta", "20240401", "20250115", {}, "Full account"}}};
        });
        // Gives the page time to rebuild its items from the changed answer before a test counts or
        // taps them.
        page.h.settle(100);
        return s;
    }
    // Several items share one object name, so the text tells them apart. Hidden ones are skipped,
    // and null means no match, which tap() reports as a failure.
    static QQuickItem *byText(AnswerPage &page, const QString &name, const QString &text)
    {
        for (QQuickItem *i : page.h.items(name))
            if (i->isVisible() && i->property("text").toString() == text)
                return i;
        return nullptr;
    }
    // Returns void because a fatal gtest assertion needs that. The click goes to the window, so
    // the item's centre is mapped to scene coordinates first.
    static void tap(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        const QPointF c = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(item->window(), Qt::LeftButton, {}, c.toPoint());
        zuvo::test::runPostedEvents(); // what a tap posts, for the checks that nothing opens
    }

    AnswerScreenFakes fakes;
    // Declared after the fakes it is built from, so it is also destroyed before them.
    AnswerScreenPorts ports{fakes};
};

} // namespace reco_story_cards_screen_test

using namespace reco_story_cards_screen_test;

TEST_F(RecoStoryCardsScreenTest, TheStoryCardsOpenTheirDrillsAndAWarningIsText)
{
    AnswerPage page;
    // An empty map is enough: the presence of "reco" selects the story cards, not its content.
    ASSERT_NE(open(page, {{"reco", Json::object()}}), nullptr);
    EXPECT_EQ(page.visible("recoStoryCards"), 1);
    EXPECT_EQ(page.visible("recoCard"), 0);
    // Five lines give four cards, because the mismatch is drawn as the one warning text.
    EXPECT_EQ(page.visible("recoStoryCard"), 4);
    ASSERT_EQ(page.visible("recoStoryText"), 1);
    EXPECT_EQ(page.shown("recoStoryText")->property("text").toString(),
              "Bills does not tie · needs a data check");
    // The card's title is the label without its date; the taps below likewise find "+ Sales" as
    // "Sales".
    EXPECT_NE(byText(page, "recoStoryTitle", "Opening"), nullptr);

    tap(byText(page, "recoStoryTitle", "Receipts")); // no drill: nothing opens
    tap(byText(page, "recoStoryText", "Bills does not tie · needs a data check"));
    EXPECT_TRUE(fakes.opened.empty());
    EXPECT_TRUE(fakes.drills.empty());
    // The two kinds of drill leave by different ways: vouchers open a further screen, recorded in
    // opened, while the ledger window is a request recorded in drills. Each is waited for, as it
    // may come after the tap.
    tap(byText(page, "recoStoryTitle", "Sales"));
    spinUntil([&] { return !fakes.opened.empty(); });
    ASSERT_EQ(fakes.opened.size(), 1u);
    EXPECT_EQ(fakes.opened[0].first, "Mehta · Sales vouchers");
    tap(byText(page, "recoStoryTitle", "Owed today"));
    spinUntil([&] { return !fakes.drills.empty(); });
    ASSERT_EQ(fakes.drills.size(), 1u);
    EXPECT_EQ(fakes.drills[0]["fromDate"], "20240401");
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
}

TEST_F(RecoStoryCardsScreenTest, WithoutTheRecoMapTheCompactCardLinksOnlyLinesWithADrill)
{
    AnswerPage page;
    ASSERT_NE(open(page, Json::object()), nullptr);
    EXPECT_EQ(page.visible("recoStoryCards"), 0);
    EXPECT_EQ(page.visible("recoCard"), 1);
    // Here the mismatch counts as an ordinary line, so all five are drawn alike.
    EXPECT_EQ(page.visible("recoLine"), 5);
    tap(byText(page, "recoLineLabel", "Bills does not tie · needs a data check")); // a mismatch never links
    EXPECT_TRUE(fakes.drills.empty());
    // The compact card shows the label whole, so the text to find keeps its "= " sign.
    tap(byText(page, "recoLineLabel", "= Owed today"));
    spinUntil([&] { return !fakes.drills.empty(); });
    EXPECT_EQ(fakes.drills.size(), 1u);
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
}

} // namespace zuvo::test
