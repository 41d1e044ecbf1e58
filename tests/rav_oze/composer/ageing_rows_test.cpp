// The row readers under the ageing answers: the amount column, the bucket columns, the actual-dues
// and heat-map rows, amounts from cells of every form, and the date texts bill ages count between.

#include "composer_fixture.h"
#include "rav_oze/composer/ageing_rows.h"
#include "rav_oze/composer/compose_helpers.h"

namespace zuvo::composer_test {
namespace {

// "Not due" counts as a bucket although it has no digits, and "FY-2024" does not although it has a
// hyphen and digits. A test for digits or hyphens alone would therefore sort both wrongly.
TEST(AgeingRowsTest, BucketColumnsAreRangesOpenEndsYearsAndNotDue)
{
    for (const char *name : {"0-30", "121-180", "> 2 yr", "1-2 yr", "Not due"})
        EXPECT_TRUE(_isAgeBucketColumn(S(name))) << name;
    for (const char *name : {"Party", "Bills", "Total", "Oldest Days", "FY-2024"})
        EXPECT_FALSE(_isAgeBucketColumn(S(name))) << name;
}

struct OutColCase
{
    QStringList cols;
    // Has to equal one of cols exactly, since callers use the result as a key into the rows.
    const char *expected;
};

class AgeingOutColTest : public ::testing::TestWithParam<OutColCase>
{
};

TEST_P(AgeingOutColTest, PicksTheAmountColumn)
{
    EXPECT_EQ(_cOutCol(GetParam().cols), S(GetParam().expected));
}

// Shows the order of preference: Net before an Amount column, Total Outstanding before Amount,
// Amount before a plain Total. A Total is still found when Oldest Days follows it. With no amount
// column at all, the one column present comes back, so a result does not prove that an amount
// exists.
INSTANTIATE_TEST_SUITE_P(AgeingRowsTest, AgeingOutColTest,
                         ::testing::Values(OutColCase{{"Party", "Amount (Rs)", "Net"}, "Net"},
                                           OutColCase{{"Party", "Amount (Rs)"}, "Amount (Rs)"},
                                           OutColCase{{"Party", "Total Outstanding", "Amount"},
                                                      "Total Outstanding"},
                                           OutColCase{{"Party", "Amount", "Total"}, "Amount"},
                                           OutColCase{{"Party", "Bills", "Total", "Oldest Days"}, "Total"},
                                           OutColCase{{"Party"}, "Party"}));

TEST(AgeingRowsTest, ActualDuesRowsLeaveOutTheOtherViewAndTotals)
{
    // Six rows carry the wanted view, and two of them are totals, told by their party name despite
    // a leading blank, other case or trailing text. A row without a View, a row of the other view
    // and an entry that is no object are left out as well.
    const Json rows = Json::parse(R"j([
      {"View": "Payment-adjusted FIFO", "Party": "A", "Amount": "1,25,000.50"},
      {"View": "Payment-adjusted FIFO", "Party": "B", "Amount": 125000.5},
      {"View": "Payment-adjusted FIFO", "Party": "C", "Amount": "-125000.5"},
      {"View": "Payment-adjusted FIFO", "Party": "D", "Amount": "n/a"},
      {"View": "Payment-adjusted FIFO", "Party": " total", "Amount": 9},
      {"View": "Payment-adjusted FIFO", "Party": "TOTAL (12 parties)", "Amount": 9},
      {"View": "Tally bill-wise", "Party": "E", "Amount": 9},
      {"Party": "F", "Amount": 9},
      "not a row"])j");
    const Json fifo = _fifoBillRows(result(rows));
    ASSERT_EQ(fifo.size(), 4u);
    // D stays in the list even though its amount cannot be read; bad amounts do not remove a bill.
    EXPECT_EQ(cellText(fifo[3], S("Party")), S("D"));
    // Three forms of 125000.5 add up by size to 375001.5: the minus sign of C is dropped and "n/a"
    // adds nothing.
    EXPECT_DOUBLE_EQ(_absSum(fifo, S("Amount")), 375001.5);
    // When no row has a View the list is empty, with no fallback to the plain rows.
    EXPECT_TRUE(_fifoBillRows(result(Json::parse(R"j([{"Party": "A", "Amount": 5}])j"))).empty());
}

TEST(AgeingRowsTest, TermsNeedMoreThanBlanks)
{
    EXPECT_FALSE(_hasTerms(Json::parse(R"j({"Terms": "   "})j")));
    EXPECT_FALSE(_hasTerms(Json::parse(R"j({"Party": "A"})j")));
    EXPECT_TRUE(_hasTerms(Json::parse(R"j({"Terms": "30 days"})j")));
    // A bare number counts as terms too, so the check must not assume text.
    EXPECT_TRUE(_hasTerms(Json::parse(R"j({"Terms": 30})j")));
}

TEST(AgeingRowsTest, HeatMapTakesOnlyNumericAgesOfActualDues)
{
    // Only A passes. B has its age as text, C has none, D belongs to the other view and the last
    // row is a total.
    const Json rows = Json::parse(R"j([
      {"View": "Payment-adjusted FIFO", "Party": "A", "Age Days": 45, "Amount": 1},
      {"View": "Payment-adjusted FIFO", "Party": "B", "Age Days": "45", "Amount": 1},
      {"View": "Payment-adjusted FIFO", "Party": "C", "Amount": 1},
      {"View": "Tally bill-wise", "Party": "D", "Age Days": 45, "Amount": 1},
      {"View": "Payment-adjusted FIFO", "Party": "TOTAL", "Age Days": 45, "Amount": 1}])j");
    const Json heat = _heatMapRows(rows);
    ASSERT_EQ(heat.size(), 1u);
    EXPECT_EQ(cellText(heat[0], S("Party")), S("A"));
}

TEST(AgeingRowsTest, DatesReadEightDigitsAndCarryOver)
{
    // Separators are skipped and digits beyond the eighth are ignored, so a time after the date
    // does no harm.
    EXPECT_EQ(_ymdToDate(S("20250331")), QDate(2025, 3, 31));
    EXPECT_EQ(_ymdToDate(S("2025-03-31")), QDate(2025, 3, 31));
    EXPECT_EQ(_ymdToDate(S("2025-03-31T10:00:00")), QDate(2025, 3, 31));
    // Day-first texts are read digit by digit: year 3103, month 20 carried into the year after.
    EXPECT_EQ(_ymdToDate(S("31.03.2025")), QDate(3103, 1, 1).addMonths(20 - 1).addDays(25 - 1));
    // Out-of-range parts roll over instead of failing: month 13 of 2025 is January 2026, and 30
    // February 2025 is 2 March. Seven digits or none give no date.
    EXPECT_EQ(_ymdToDate(S("20251301")), QDate(2026, 1, 1));
    EXPECT_EQ(_ymdToDate(S("20250230")), QDate(2025, 3, 2));
    EXPECT_EQ(_ymdToDate(S("2025033")), std::nullopt);
    EXPECT_EQ(_ymdToDate(QString()), std::nullopt);
}

TEST(AgeingRowsTest, AddingDaysWritesEightDigits)
{
    EXPECT_EQ(_addDaysYmd(S("20250325"), 7), S("20250401"));
    EXPECT_EQ(_addDaysYmd(S("20251231"), 1), S("20260101"));
    EXPECT_EQ(_addDaysYmd(S("20250301"), -1), S("20250228"));
    // Six digits make no date, so the text comes back unchanged rather than empty.
    EXPECT_EQ(_addDaysYmd(S("2025-03"), 5), S("2025-03"));
}

TEST(AgeingRowsTest, BillAgesCountToTheEarlierOfBooksEndAndAsOn)
{
    // An as-on date before the end of the books wins, a later one is capped at 31 March, and one
    // with only seven digits is ignored. The 10 June date is not chosen in these cases.
    EXPECT_EQ(billAgeReference(context(S("20250331"), S("20250610"), S("20250215"))), S("20250215"));
    EXPECT_EQ(billAgeReference(context(S("20250331"), S("20250610"), S("20250415"))), S("20250331"));
    EXPECT_EQ(billAgeReference(context(S("20250331"), S("20250610"), S("2025021"))), S("20250331"));
    EXPECT_EQ(daysSinceBill(Json::parse(R"j({"Bill Date": "20250301"})j"), S("20250331")), 30);
    // A bill dated after the reference gets a negative age, not 0, and an unreadable date gives no
    // age, so callers can tell the three apart.
    EXPECT_EQ(daysSinceBill(Json::parse(R"j({"Bill Date": "20250401"})j"), S("20250331")), -1);
    EXPECT_EQ(daysSinceBill(Json::parse(R"j({"Bill Date": "n/a"})j"), S("20250331")), std::nullopt);
}

TEST(AgeingRowsTest, HeatMapRestatementKeepsEverythingButTheLines)
{
    ComposedAnswer a;
    a.body = S("above_x");
    a.position = {{"k", 3}};
    a.recoLines = {{S("Opening"), S("₹5")}};
    a.meaning = {S("old")};
    // Works on a copy: the new answer has the heat map body and the meaning lines passed in, here
    // none, while the source keeps its own. Position and reconciliation lines must be carried
    // over.
    const ComposedAnswer heat = a.withAnalysis({});
    EXPECT_EQ(heat.body, S("age_heatmap"));
    EXPECT_TRUE(heat.meaning.isEmpty());
    EXPECT_EQ(heat.position, a.position);
    EXPECT_EQ(heat.recoLines, a.recoLines);
    EXPECT_EQ(a.meaning, QStringList{S("old")});
}

} // namespace
} // namespace zuvo::composer_test
