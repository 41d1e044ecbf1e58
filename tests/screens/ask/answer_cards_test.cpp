// The answer screen's cards: the hero figure's spans, the error text and its copy, the empty
// answer and its "Try Last FY", the verdict sent once, and the tie badge of one party's bills.
#include "reports/sql_fmt.h"
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/rav_oze_answer_cards.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_cards_test {

class AnswerCardsTest : public ::testing::Test
{
protected:
    // Sets everything on the state before start(), then waits until loading ends, so a test gets a
    // screen whose first run is over. An empty event id stands for a question that did not come
    // from an Ask turn.
    std::unique_ptr<RavOzeAnswerScreenState> ran(AskZuvoDecoded d, const QString &eventUuid = {})
    {
        auto s = std::make_unique<RavOzeAnswerScreenState>();
        s->setCtx(januaryCtx());
        s->setTitle("Dues");
        s->setDecoded(d);
        s->setEventUuid(eventUuid);
        s->start();
        spinUntil([&] { return !s->loading(); });
        return s;
    }
    static Json parties()
    {
        return Json::array({{{"Party", "Navrang Textiles"}, {"Outstanding", 48000}, {"Bills", 9}},
                            {{"Party", "Mehta Trading Co"}, {"Outstanding", 21000}, {"Bills", 2}}});
    }

    // Declared before the ports, which are built from the fakes and must be destroyed ahead of
    // them.
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports{fakes};
};

} // namespace answer_cards_test

using namespace answer_cards_test;

// There are three parts in each case, and joined together they give the text back. The rupee sign
// is split off only at the very start, so "−₹5.00 L" stays whole in the middle, as does "N/A",
// which has no figure.
TEST(AnswerCardsHeroTest, TheHeroTextSplitsIntoSignFigureAndRest)
{
    const struct
    {
        QString text;
        QStringList parts;
    } cases[] = {
        {"₹12.34 L", {"₹", "12.34", " L"}}, {"₹1,23,456", {"₹", "1,23,456", ""}}, {"45%", {"", "45", "%"}},
        {"N/A", {"", "N/A", ""}},           {"−₹5.00 L", {"", "−₹5.00 L", ""}},   {"", {"", "", ""}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RavOzeHeroNumber::_split(c.text), c.parts) << c.text.toStdString();
}

TEST_F(AnswerCardsTest, AnErrorIsCutAfterFiveHundredCharactersAndCopiedWhole)
{
    // At 500 characters the text is uncut. At 501 and at 1200 it is 500 characters and an
    // ellipsis, hence a length of 501 both times.
    const struct
    {
        int length;
        QString shownEnd;
        int shownLength;
    } cases[] = {{500, "x", 500}, {501, "…", 501}, {1200, "…", 501}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        // The message ends in a "y" that occurs nowhere else, so the ending of the shown text
        // tells whether the tail was kept.
        const QString message = QString(c.length - 1, QChar('x')) + QChar('y');
        AskZuvoResult r;
        r.error = message;
        fakes.attempts = {{r, std::nullopt, std::nullopt}};
        auto s = ran(questionOf("customer_wise_sales"));
        EXPECT_EQ(s->cards()->errorText().size(), c.shownLength);
        EXPECT_TRUE(s->cards()->errorText().endsWith(c.length == 500 ? "y" : c.shownEnd));
        EXPECT_TRUE(s->cards()->errorCopy());
        // The verdict is still asked for after an error.
        EXPECT_EQ(s->cards()->verdictLook(), "ask");
        s->cards()->copyError();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), message);
    }
}

TEST_F(AnswerCardsTest, NoResultAtAllSaysSoWithoutCopyOrVerdict)
{
    fakes.attempts = {refused("rav_oze_question_not_ported: not ported")};
    auto s = ran(questionOf("customer_wise_sales"));
    // A refused run shows its message as the result's error; a screen that never got one says so.
    EXPECT_FALSE(s->cards()->errorText().isEmpty());
    // This screen was never started, so there is no answer to judge and no empty result to
    // explain.
    RavOzeAnswerScreenState fresh;
    EXPECT_EQ(fresh.cards()->verdictLook(), "");
    EXPECT_FALSE(fresh.cards()->showEmpty());
}

TEST_F(AnswerCardsTest, TheEmptyAnswerNamesItsWindowOrItsAgeingRule)
{
    // Under an ageing rule an empty answer is good news, so the text takes its day count from the
    // binds, 90 or 15, and last year's figures are not offered. A plain question names its date
    // window and does offer them.
    const struct
    {
        const char *name;
        Json binds;
        QString text;
        bool tryLastFy;
    } cases[] = {
        {"plain", Json::object(), "No matching records for 01-Apr-2024 to 15-Jan-2025.", true},
        {"over",
         {{"_ageing_rule", "over"}, {"_ageing_days", 90}},
         "No one has crossed 90 days as on 15-Jan-2025. Your book is inside its credit cycle · nothing to "
         "chase.",
         false},
        {"due soon",
         {{"_ageing_rule", "due_soon"}, {"_ageing_days", 15}},
         "Nothing falls due in the next 15 days.",
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fakes.attempts = {answered(Json::array())};
        auto s = ran(questionOf("party_ageing_outstanding", c.binds));
        EXPECT_TRUE(s->cards()->showEmpty());
        // The empty card stands in for the headline, yet the verdict is still asked for.
        EXPECT_FALSE(s->cards()->showHeadline());
        EXPECT_EQ(s->cards()->emptyText(), c.text);
        EXPECT_EQ(s->cards()->tryLastFyOffered(), c.tryLastFy);
        EXPECT_EQ(s->cards()->verdictLook(), "ask");
    }
}

TEST_F(AnswerCardsTest, TryLastFyRunsTheLastFinancialYearOnceTheRunIsBack)
{
    fakes.attempts = {answered(Json::array())};
    // The delay keeps the second run in flight long enough for the repeated call below to arrive
    // during it.
    fakes.delayMs = 30;
    auto s = ran(questionOf("customer_wise_sales"));
    ASSERT_EQ(fakes.runs.size(), 1u);
    s->cards()->tryLastFy();
    s->cards()->tryLastFy(); // in flight: ignored
    spinUntil([&] { return !s->loading(); });
    // One run from opening and one from the first call; a third would mean that the repeated call
    // was not ignored.
    ASSERT_EQ(fakes.runs.size(), 2u);
    // The context's day in January 2025 lies in the year that began in April 2024, so the last
    // financial year runs from 1 April 2023 to 31 March 2024.
    EXPECT_EQ(fakes.runs[1].decoded.builtin.fromDate, "20230401");
    EXPECT_EQ(fakes.runs[1].decoded.builtin.toDate, "20240331");
    EXPECT_EQ(s->periods()->period(), "last_fy");
}

TEST_F(AnswerCardsTest, OnlyTheFirstVerdictOfAScreenIsSent)
{
    fakes.attempts = {answered(parties())};
    auto s = ran(questionOf("customer_wise_sales"));
    // The verdict below refers to this logged event by its id, so there must be exactly one to
    // compare with.
    ASSERT_EQ(fakes.events.size(), 1u);
    EXPECT_EQ(s->cards()->verdictLook(), "ask");
    s->cards()->sayHelpful();
    ASSERT_EQ(fakes.verdicts.size(), 1u);
    EXPECT_EQ(fakes.verdicts[0], (QStringList{fakes.events[0].eventUuid, "", "", "helpful"}));
    EXPECT_EQ(s->cards()->verdictLook(), "helpful");
    // Both ways in are tried after the first verdict, the recording method itself and the button's
    // call, and neither may send a second one.
    s->cards()->_recordVerdict("n", "r", "inaccurate");
    s->cards()->sayInaccurate();
    EXPECT_EQ(fakes.verdicts.size(), 1u);
    // Running again keeps the acknowledgement.
    s->periods()->selectPreset("last_fy");
    spinUntil([&] { return !s->loading(); });
    EXPECT_EQ(s->cards()->verdictLook(), "helpful");
    EXPECT_EQ(fakes.verdicts.size(), 1u);
}

TEST_F(AnswerCardsTest, WithoutAnEventIdTheCardKeepsAsking)
{
    auto p = fakes.ports();
    // The replacement log returns an empty id, as when an event could not be recorded. It is
    // installed before the screen runs, so the run ends up without an id.
    p.log = [](const AskEvent &) { return QString(); };
    RavOzeAnswerScreenState::Override::install(p);
    fakes.attempts = {answered(parties())};
    auto s = ran(questionOf("customer_wise_sales"));
    s->cards()->sayHelpful();
    // With no event to attach it to, the verdict is not sent, and the card must not thank for
    // something that went nowhere.
    EXPECT_TRUE(fakes.verdicts.empty());
    EXPECT_EQ(s->cards()->verdictLook(), "ask");
}

TEST_F(AnswerCardsTest, AnAnswerOfAnAskTurnHasNoVerdictCard)
{
    fakes.attempts = {answered(parties())};
    // An event id handed in from outside marks the answer as part of a turn, and the card then
    // stays away even though the run succeeded.
    auto s = ran(questionOf("customer_wise_sales"), "turn-event-7");
    EXPECT_EQ(s->cards()->verdictLook(), "");
}

TEST(AnswerCardsTieTest, TheBadgeTiesWithinACentInTheFifoViewAndAlwaysInTheBillWiseView)
{
    const QString fifo = "Payment-adjusted FIFO";
    const QString billWise = "Tally bill-wise";
    // The badge adds magnitudes, so 600 and -400 count as 1000, which is the bill total in each
    // text below.
    const Json bills = Json::array({{{"Bill No.", "A-1"}, {"Age Days", 40}, {"Outstanding", 600.0}},
                                    {{"Bill No.", "A-2"}, {"Age Days", 10}, {"Outstanding", -400.0}}});
    // Against 1000, a ledger of 1000.009 is 0.009 off and ties, while 1000.02 is 0.02 off and
    // turns red. The bill-wise view names a ledger of 250 without turning red. A missing ledger
    // figure is read as 0, so in the FIFO view it fails the tie instead of being passed over.
    const struct
    {
        const char *name;
        Json meta;
        QString view;
        bool red;
        QString text;
    } cases[] = {
        {"tied",
         {{"fifo_total", 1000.009}},
         fifo,
         false,
         "✓ Buckets above and bills below add to the same " + SqlFmt::money(1000) +
             " · and match this party's ledger to the rupee."},
        {"off",
         {{"fifo_total", 1000.02}},
         fifo,
         true,
         "needs a data check · the bills add to " + SqlFmt::money(1000) + " but the ledger says " +
             SqlFmt::money(1000.02)},
        {"bill-wise",
         {{"fifo_total", 250}},
         billWise,
         false,
         "✓ Buckets above and bills below add to the same " + SqlFmt::money(1000) +
             " · Tally's bill-wise view; your ledger says " + SqlFmt::money(250) + " (see ⓘ)."},
        {"no ledger figure", Json::object(), fifo, true,
         "needs a data check · the bills add to " + SqlFmt::money(1000) + " but the ledger says " +
             SqlFmt::money(0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AskZuvoResult r;
        r.rows = bills;
        r.meta = c.meta;
        const QVariantMap badge = RavOzeAnswerCardsState::_tieBadge(r, bills, c.view);
        EXPECT_EQ(badge["red"].toBool(), c.red);
        EXPECT_EQ(badge["text"].toString(), c.text);
    }
}

} // namespace zuvo::test
