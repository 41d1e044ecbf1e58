// The answer page's frame: the app bar's line estimate, the save star and its messages, and the
// RELATED chips folding past five.
#include "rav_oze/ask_saved.h"
#include "screens/ask/answer_screen_support.h"
#include "support/snack_recorder.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_layout_test {

// These tests drive the page's frame through its state object alone, with no QML loaded. ran()
// finishes one sales question under a chosen title, and the tests then work layout(), which holds
// the fold of the RELATED chips and the save star. What the star saves goes to AskSavedStore,
// which is shared between tests and so is reset on both sides of each one.
class AnswerLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override { AskSavedStore::resetForTest(); }
    void TearDown() override { AskSavedStore::resetForTest(); }
    // The title matters beyond display: it is the key under which the star saves the question.
    std::unique_ptr<RavOzeAnswerScreenState> ran(const QString &title, RavOzeQuestionList related = {},
                                                 bool embedded = false)
    {
        auto s = std::make_unique<RavOzeAnswerScreenState>();
        s->setCtx(januaryCtx());
        s->setTitle(title);
        s->setDecoded(questionOf("customer_wise_sales"));
        s->setRelatedVariant(QVariant::fromValue(related));
        s->setEmbedded(embedded);
        s->start();
        spinUntil([&] { return !s->loading(); });
        return s;
    }
    static QStringList labels(const QVariantList &chips)
    {
        QStringList out;
        for (const QVariant &c : chips)
            out << c.toMap().value("label").toString();
        return out;
    }

    AnswerScreenFakes fakes;
    AnswerScreenPorts ports{fakes};
};

} // namespace answer_layout_test

using namespace answer_layout_test;

// Both estimates are static functions of a length and a width, so no screen, fakes or fixture are
// needed.
TEST(AnswerLayoutBarTest, TheAppBarGrowsWithTheTitlesLines)
{
    // The line count is the length divided by the characters per line, rounded up. So 101
    // characters at 100 a line need two lines and a height of 82, while an empty title still gets
    // the single line's 56. At 34 a line, 200 characters need six lines and at 12 they need
    // seventeen, yet both give 106, so the height stops growing. The widest case shows 200
    // characters a line at a width of 5000.
    const struct
    {
        int length;
        double width;
        int perLine;
        int height;
    } cases[] = {
        {200, 1000, 100, 82}, {200, 400, 34, 106},  {200, 150, 12, 106},  {40, 1000, 100, 56},
        {0, 1000, 100, 56},   {101, 1000, 100, 82}, {100, 5000, 200, 56},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " at " + std::to_string(int(c.width)));
        EXPECT_EQ(RavOzeAnswerLayoutState::_charsPerLine(c.width), c.perLine);
        EXPECT_EQ(RavOzeAnswerLayoutState::_appBarHeight(c.length, c.width), c.height);
    }
}

TEST_F(AnswerLayoutTest, SixRelatedQuestionsShowFiveThenAllThenFiveAgain)
{
    RavOzeQuestionList related;
    for (int i = 1; i <= 6; ++i)
        related.push_back(
            RavOzeQuestion{"Question " + QString::number(i), {}, std::nullopt, {}, std::nullopt});
    fakes.attempts = {answered(Json::array({{{"Party", "A"}, {"Sales", 10}}}))};
    auto s = ran("Sales by customer", related);
    EXPECT_EQ(labels(s->layout()->relatedChips()),
              (QStringList{"Question 1", "Question 2", "Question 3", "Question 4", "Question 5", "+1 more"}));
    // "more" and "less" stand for no question, so they come with -1 in place of an index.
    s->layout()->tapRelated("more", -1);
    // Unfolding replaces "+1 more" with the sixth question and adds "Show less", hence seven.
    EXPECT_EQ(labels(s->layout()->relatedChips()).size(), 7);
    EXPECT_EQ(labels(s->layout()->relatedChips()).last(), "Show less");
    s->layout()->tapRelated("less", -1);
    EXPECT_EQ(labels(s->layout()->relatedChips()).last(), "+1 more");
}

TEST_F(AnswerLayoutTest, TheSaveStarTogglesWithItsMessage)
{
    // The recorder must exist before the star is tapped to catch both messages, and its list also
    // proves their order.
    SnackRecorder snacks;
    fakes.attempts = {answered(Json::array({{{"Party", "A"}, {"Sales", 10}}}))};
    auto s = ran("Sales by customer");
    ASSERT_TRUE(s->layout()->showSaveStar());
    EXPECT_FALSE(s->layout()->saved());
    s->layout()->toggleSave();
    EXPECT_TRUE(s->layout()->saved());
    EXPECT_TRUE(AskSavedStore::isFavourite("Sales by customer"));
    s->layout()->toggleSave();
    EXPECT_FALSE(s->layout()->saved());
    EXPECT_EQ(snacks.shown, (QStringList{"plain: " + RavOzeAnswerLayoutState::kSaved,
                                         "plain: " + RavOzeAnswerLayoutState::kRemoved}));
}

TEST_F(AnswerLayoutTest, AnEmbeddedScreenHasNoStarAndStillReportsItsTitle)
{
    fakes.attempts = {answered(Json::array({{{"Party", "A"}, {"Sales", 10}}}))};
    std::vector<QString> titles;
    // The screen is built by hand because ran() returns only after the run, too late to hear an
    // early retitled signal. titles is declared before the screen, so the list outlives the
    // handler that writes to it.
    auto s = std::make_unique<RavOzeAnswerScreenState>();
    QObject::connect(s.get(), &RavOzeAnswerScreenState::retitled,
                     [&](const QString &t) { titles.push_back(t); });
    s->setCtx(januaryCtx());
    s->setTitle("Sales by customer");
    s->setDecoded(questionOf("customer_wise_sales"));
    s->setEmbedded(true);
    s->start();
    // The title is waited for as well as the run, since nothing here says which of the two comes
    // first.
    spinUntil([&] { return !s->loading() && !titles.empty(); });
    EXPECT_FALSE(s->layout()->showSaveStar());
    // toggleSave() is called although no star is shown, to prove that the state itself refuses to
    // save when embedded.
    s->layout()->toggleSave();
    EXPECT_FALSE(AskSavedStore::isFavourite("Sales by customer"));
    EXPECT_FALSE(titles.empty());
}

} // namespace zuvo::test
