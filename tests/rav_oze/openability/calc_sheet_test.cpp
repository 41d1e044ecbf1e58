// How the headline figure adds up: components, Dr/Cr totals, the overflow line and the note.
#include "rav_oze/openability/rav_oze_openability.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace calc_sheet_test {

// The default column name matches the "Amount" key used by the row fixtures, so a test passes
// other names only when it needs different value columns.
AskZuvoResult resultOf(QStringList values = {"Amount"})
{
    AskZuvoResult r;
    r.ui.valueColumns = values;
    return r;
}

ComposedAnswer answerOf(std::optional<double> value)
{
    // The trailing space in the unit is deliberate: the headline is expected as "₹1,000
    // receivable", so it proves the joined text is trimmed. The value stays separate from the
    // printed figure because the note compares numbers, not text.
    ComposedAnswer a;
    a.hero = "₹1,000";
    a.heroUnit = "receivable ";
    a.heroValue = value;
    return a;
}

} // namespace calc_sheet_test

using namespace calc_sheet_test;

TEST(CalcSheetTest, OverflowLineAfterThirty)
{
    // Both sides of the limit are run. With 31 rows the amounts are 100 to 130; largest first, 130
    // down to 101 fill the thirty places and the single 100 is left for the overflow line.
    for (int n : {30, 31}) {
        Json rows = Json::array();
        for (int i = 0; i < n; ++i)
            rows.push_back({{"Ledger", "L" + std::to_string(i)}, {"Amount", 100 + i}});
        const auto sheet = RavOzeOpenability::showHeroCalcSheet(answerOf(std::nullopt), {}, resultOf(), rows);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->shown().size(), 30u);
        EXPECT_EQ(sheet->overflow(),
                  n == 30 ? "" : "+ 1 smaller rows · ₹100 · all in the table on the answer");
        EXPECT_EQ(sheet->components.front().value, 100 + n - 1);
        EXPECT_EQ(sheet->headline, "₹1,000 receivable");
    }
}

TEST(CalcSheetTest, SidesAndTotals)
{
    // Amount is 1 in both rows, so totals taken from it would show up. The Debit and Credit pair
    // must win, and the credit counts by size: 1500 Dr against 1500 Cr nets to ₹0, which is
    // labelled Dr.
    const Json even = Json::array({{{"Ledger", "A"}, {"Debit", 1500}, {"Credit", 0}, {"Amount", 1}},
                                   {{"Ledger", "B"}, {"Debit", 0}, {"Credit", -1500}, {"Amount", 1}}});
    const auto s = RavOzeOpenability::showHeroCalcSheet(answerOf(std::nullopt), {}, resultOf(), even);
    ASSERT_TRUE(s);
    const auto totals = s->totals();
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals[2].label, "Net effect");
    EXPECT_EQ(totals[2].amount, "₹0 Dr");

    // A Credit column that is zero throughout gives no second side, so the totals start with a
    // plain "Sum".
    const Json noCredit = Json::array({{{"Ledger", "A"}, {"Debit", 1500}, {"Credit", 0}, {"Amount", 7}}});
    EXPECT_EQ(RavOzeOpenability::showHeroCalcSheet(answerOf(std::nullopt), {}, resultOf(), noCredit)
                  ->totals()
                  .front()
                  .label,
              "Sum");

    // Side text is trimmed but its case matters: " Dr " counts as debit while "dr" adds only to
    // the rows total. Signs are dropped and grouped text is parsed, so the rows total is 100 + 200
    // + 150000.5 = 150300.5. By size the order is C, B, A, which puts B at index 1.
    const Json sides = Json::array({{{"Ledger", "A"}, {"Side", "dr"}, {"Amount", 100}},
                                    {{"Ledger", "B"}, {"Side", " Dr "}, {"Amount", -200}},
                                    {{"Ledger", "C"}, {"Side", "Cr"}, {"Amount", "1,50,000.50"}}});
    const auto sd = RavOzeOpenability::showHeroCalcSheet(answerOf(std::nullopt), {}, resultOf(), sides);
    ASSERT_TRUE(sd);
    EXPECT_DOUBLE_EQ(*sd->drTotal, 200);
    EXPECT_DOUBLE_EQ(*sd->crTotal, 150000.5);
    EXPECT_DOUBLE_EQ(sd->rowsTotal, 150300.5);
    EXPECT_EQ(RavOzeCalcSheet::componentAmount(sd->components[1]), "₹200 Dr");
}

TEST(CalcSheetTest, NoteWhenTheHeadlineDisagrees)
{
    // The headline is 1000.00 and the first row 600, so a second row of 400.009 misses by 0.009
    // and stays silent, while 400.02 misses by 0.02 and brings the note.
    const auto noteFor = [](double second) {
        const Json rows =
            Json::array({{{"Ledger", "A"}, {"Amount", 600}}, {{"Ledger", "B"}, {"Amount", second}}});
        return RavOzeOpenability::showHeroCalcSheet(answerOf(1000.00), {}, resultOf(), rows)->note;
    };
    EXPECT_EQ(noteFor(400.009), "");
    EXPECT_EQ(noteFor(400.02), RavOzeOpenability::kNote);
}

TEST(CalcSheetTest, NothingToAddUp)
{
    // A total row is not a component. Counting it would give a sheet that agrees with the headline
    // of 5, yet no sheet is expected.
    const Json totals = Json::array({{{"Ledger", "TOTAL"}, {"Amount", 5}}});
    EXPECT_FALSE(RavOzeOpenability::showHeroCalcSheet(answerOf(5), {}, resultOf(), totals));
    const Json text = Json::array({{{"Ledger", "A"}, {"City", "Surat"}}});
    EXPECT_FALSE(RavOzeOpenability::showHeroCalcSheet(answerOf(5), {}, resultOf(), text));
}

TEST(CalcSheetTest, RowTaps)
{
    // The amounts already descend, so component indexes follow row order. The last row has a
    // ledger guid but a null name, and that alone must stop it from opening.
    const Json rows = Json::array({{{"Party", "A"}, {"voucher_guid", "v-1"}, {"Amount", 3}},
                                   {{"Party", "B"}, {"ledger_guid", "l-2"}, {"Amount", 2}},
                                   {{"Party", nullptr}, {"ledger_guid", "l-3"}, {"Amount", 1}}});
    const auto s = RavOzeOpenability::showHeroCalcSheet(answerOf(std::nullopt), {}, resultOf(), rows);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->components[0].tap.kind, RavOzeCellTap::Kind::voucher);
    EXPECT_EQ(s->components[0].tap.guid, "v-1");
    EXPECT_EQ(s->components[1].tap.kind, RavOzeCellTap::Kind::ledger);
    EXPECT_EQ(s->components[1].tap.text, "B");
    EXPECT_EQ(s->components[2].label, "—");
    EXPECT_FALSE(s->components[2].tap.opens());
}

} // namespace zuvo::test
