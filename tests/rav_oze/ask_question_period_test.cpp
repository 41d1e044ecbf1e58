// The period a typed question names, read against today, and how it fills a family's window when
// the model's reply leaves it empty.
#include "rav_oze/adapters/ask_question_period.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// One row of the table: a question, the day it is asked and the window expected, with dates as
// yyyymmdd text. When from is empty, to is not looked at.
struct PeriodCase
{
    const char *question;
    const char *today;
    const char *from; // "" when the question names no period
    const char *to;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PeriodCase. A failing row is then named by its question and day instead of raw pointers.
void PrintTo(const PeriodCase &c, std::ostream *os)
{
    *os << c.question << " @ " << c.today;
}

// The day fills both of the last two fields, while 20260401 stays fixed even for a row asked on
// 20260331. That row still expects 20260301 to 20260331, so the window of a month is not cut at
// the fixed date.
RavOzeCtx periodCtx(const char *today)
{
    return RavOzeCtx{QStringLiteral("guid"), QStringLiteral("Sample"), QStringLiteral("20260401"),
                     QLatin1String(today), QLatin1String(today)};
}

} // namespace

class AskQuestionPeriodCases : public ::testing::TestWithParam<PeriodCase>
{
};

TEST_P(AskQuestionPeriodCases, ReadTheirWindow)
{
    const PeriodCase &c = GetParam();
    const std::optional<AskQuestionPeriod> p =
        askQuestionPeriod(QString::fromUtf8(c.question), periodCtx(c.today));
    // The text after << is built only when the expectation fails, which is exactly when p holds a
    // value, so p-> does not read an empty optional here.
    if (*c.from == '\0') {
        EXPECT_FALSE(p) << p->fromYmd.toStdString() << " from \"" << p->words.toStdString() << "\"";
        return;
    }
    // Stops the test before p is dereferenced below.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->fromYmd, QLatin1String(c.from));
    EXPECT_EQ(p->toYmd, QLatin1String(c.to));
}

// A period still running ends today, a finished one on its last day. Quarters follow the April
// year: 17 December is in the third, so the last quarter is July to September. Weeks start on
// Monday: this week is 14 to 17 December, last week 7 to 13. A single FY26 is the year ending in
// March 2026. A bare month is its latest occurrence: January gives January 2026, December the
// month so far. "may I", "Market" and "30-60" must not be read as dates, and a year yet to begin
// names no period.
INSTANTIATE_TEST_SUITE_P(
    AskQuestionPeriod, AskQuestionPeriodCases,
    ::testing::Values(
        // Today is Thursday 17 December 2026, in FY 2026-27.
        PeriodCase{"sales this month", "20261217", "20261201", "20261217"},
        PeriodCase{"Sales This Month?", "20261217", "20261201", "20261217"},
        PeriodCase{"is mahine ki bikri", "20261217", "20261201", "20261217"},
        PeriodCase{"sales mtd", "20261217", "20261201", "20261217"},
        PeriodCase{"top customers last month", "20261217", "20261101", "20261130"},
        PeriodCase{"pichle mahine ki sales", "20261217", "20261101", "20261130"},
        PeriodCase{"sales last quarter", "20261217", "20260701", "20260930"},
        PeriodCase{"sales this quarter", "20261217", "20261001", "20261217"},
        PeriodCase{"q1 sales", "20261217", "20260401", "20260630"},
        PeriodCase{"sales FY 2024-25", "20261217", "20240401", "20250331"},
        PeriodCase{"sales in fy24-25", "20261217", "20240401", "20250331"},
        PeriodCase{"sales financial year 2025-2026", "20261217", "20250401", "20260331"},
        PeriodCase{"sales 2025-26", "20261217", "20250401", "20260331"},
        PeriodCase{"sales FY26", "20261217", "20250401", "20260331"},
        PeriodCase{"sales last year", "20261217", "20250401", "20260331"},
        PeriodCase{"last fy top items", "20261217", "20250401", "20260331"},
        PeriodCase{"sales this year", "20261217", "20260401", "20261217"},
        PeriodCase{"sales this financial year", "20261217", "20260401", "20261217"},
        PeriodCase{"june ki sales", "20261217", "20260601", "20260630"},
        PeriodCase{"sales in December", "20261217", "20261201", "20261217"},
        PeriodCase{"sales in January", "20261217", "20260101", "20260131"},
        PeriodCase{"sales Sept 2025", "20261217", "20250901", "20250930"},
        PeriodCase{"sales nov-25", "20261217", "20251101", "20251130"},
        PeriodCase{"sales in may", "20261217", "20260501", "20260531"},
        PeriodCase{"sales this week", "20261217", "20261214", "20261217"},
        PeriodCase{"sales last week", "20261217", "20261207", "20261213"},
        PeriodCase{"sales yesterday", "20261217", "20261216", "20261216"},
        PeriodCase{"aaj ki sales", "20261217", "20261217", "20261217"},
        // The first period named wins.
        PeriodCase{"sales this month vs last month", "20261217", "20261201", "20261217"},
        // A March question in March: the month so far; the last quarter of a year's first quarter.
        PeriodCase{"sales this month", "20260331", "20260301", "20260331"},
        PeriodCase{"sales last quarter", "20260515", "20260101", "20260331"},
        // No period: the defaults stand.
        PeriodCase{"top 10 customers", "20261217", "", ""},
        PeriodCase{"what is month wise sales", "20261217", "", ""},
        PeriodCase{"may I see the top items", "20261217", "", ""},
        PeriodCase{"bills between 30-60 days", "20261217", "", ""},
        PeriodCase{"Market Traders ne kya kharida", "20261217", "", ""},
        PeriodCase{"sales FY 2027-28", "20261217", "", ""}));

// Whole replies are compared where nothing may change, so a stray added assumption fails as surely
// as a changed window.
TEST(AskQuestionPeriod, FillsOnlyAnEmptyWindowOfAnAnswer)
{
    const RavOzeCtx ctx = periodCtx("20261217");
    const Json empty{{"intent", "answer"}, {"knobs", Json::object()}, {"assumptions", Json::array()}};
    const Json sales =
        askReplyWithQuestionPeriod(empty, QStringLiteral("C1"), QStringLiteral("sales this month"), ctx);
    EXPECT_EQ(sales["knobs"]["from"], "20261201");
    EXPECT_EQ(sales["knobs"]["to"], "20261217");
    // The filled window is also told to the user: one assumption quotes the words that were
    // matched and spells out both dates.
    ASSERT_EQ(sales["assumptions"].size(), 1u);
    EXPECT_EQ(sales["assumptions"][0],
              "Period as your question names it (\"this month\"): 01 Dec 2026 to 17 Dec 2026.");

    // This family takes one date instead of a range, and gets the end of the named period: last
    // month, asked on 17 December, becomes as_on 20261130, with no from beside it.
    const Json ageing = askReplyWithQuestionPeriod(empty, QStringLiteral("C4"),
                                                   QStringLiteral("who owed me last month"), ctx);
    EXPECT_EQ(ageing["knobs"]["as_on"], "20261130");
    EXPECT_FALSE(ageing["knobs"].contains("from"));

    // The model's own window stands; so do other intents, other families and period-free questions.
    const Json named{{"intent", "answer"}, {"knobs", {{"from", "20260401"}, {"to", nullptr}}}};
    // A from alone counts as a window: the null to is not filled with 20261217, and no assumption
    // is added.
    EXPECT_EQ(
        askReplyWithQuestionPeriod(named, QStringLiteral("C1"), QStringLiteral("sales this month"), ctx),
        named);
    const Json outside{{"intent", "out_of_scope"}};
    EXPECT_EQ(
        askReplyWithQuestionPeriod(outside, QStringLiteral("C1"), QStringLiteral("stock this month"), ctx),
        outside);
    // The question does name a period and the intent is answer, so the family id alone keeps this
    // reply unchanged.
    EXPECT_EQ(
        askReplyWithQuestionPeriod(empty, QStringLiteral("C5"), QStringLiteral("stock this month"), ctx),
        empty);
    EXPECT_EQ(askReplyWithQuestionPeriod(empty, QStringLiteral("C1"), QStringLiteral("top customers"), ctx),
              empty);
    // A reply without knobs still takes the window.
    const Json bare{{"intent", "answer"}};
    // Here knobs has to be created first. The second quarter of the April year is July to
    // September, hence 20260930.
    EXPECT_EQ(askReplyWithQuestionPeriod(bare, QStringLiteral("C1"), QStringLiteral("sales q2"),
                                         ctx)["knobs"]["to"],
              "20260930");
}

} // namespace zuvo::test
