// The ranked-risk list: which basis's rows show, bands from the meta or the rows, band colours,
// shown names, the open row and the payment reminder.
#include "rav_oze/ranked_risk/rav_oze_ranked_risk.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace ranked_risk_test {

// The fourth value, 20241214, is the day the list shows as "14-Dec-2024". The fifth, 20241213,
// must stay a different day, or a mix-up of the two would go unnoticed.
RavOzeCtx ctx()
{
    return RavOzeCtx{"co-1", "Navrang Traders", "20240401", "20241214", "20241213"};
}

Json party(const char *name, const char *view, double amount)
{
    return Json{{"Party", name}, {"View", view}, {"Outstanding", amount}, {"Bills", 2}};
}

// The two bases carry different totals, 100 to 500 against all ones, so a test can tell from
// bandTotals which basis was taken. The party buckets hold only A, with zeros.
Json bandMeta()
{
    return Json{
        {"age_bands",
         {{"labels", {"Not due", "0-30", "31-60", "61-90", "90+"}},
          {"flip_index", 1},
          {"buckets",
           {{"Payment-adjusted FIFO", {100, 200, 300, 400, 500}}, {"Tally bill-wise", {1, 1, 1, 1, 1}}}},
          {"party_buckets", {{"Payment-adjusted FIFO", {{"A", {0, 0, 0, 0, 0}}}}}}}}};
}

} // namespace ranked_risk_test

using namespace ranked_risk_test;

TEST(RankedRiskTest, PicksTheFifoRowsFirstThenBillWise)
{
    // Of these four rows only A and " Total" survive: B belongs to the other basis and "Total" is
    // dropped as a summary row.
    const Json both = Json::array(
        {party("A", "Payment-adjusted FIFO", 500), party("B", "Tally bill-wise", 900),
         party("Total", "Payment-adjusted FIFO", 500), party(" Total", "Payment-adjusted FIFO", 1)});
    const auto fifo = RavOzeRankedRisk::build(ctx(), bandMeta(), both, {}, false);
    ASSERT_TRUE(fifo);
    ASSERT_EQ(fifo->rows.size(), 2u); // " Total" stays: no trimming
    EXPECT_EQ(fifo->rows[0]["Party"], "A");
    // These figures are the meta's buckets for the chosen basis, not sums of the rows, whose
    // amounts come to 501.
    EXPECT_EQ(fifo->bandTotals, (std::vector<double>{100, 200, 300, 400, 500}));
    EXPECT_EQ(fifo->valueColumn, "Outstanding");
    EXPECT_EQ(fifo->asOn, "14-Dec-2024");

    // With no FIFO row present, build falls back to the bill-wise rows and takes that basis's
    // buckets too.
    const Json billWise = Json::array({party("B", "Tally bill-wise", 900)});
    const auto bw = RavOzeRankedRisk::build(ctx(), bandMeta(), billWise, {}, false);
    ASSERT_TRUE(bw);
    EXPECT_EQ(bw->basis, "Tally bill-wise");
    EXPECT_EQ(bw->bandTotals, (std::vector<double>{1, 1, 1, 1, 1}));
    // The summary row is recognised in capitals as well. It was the only row, and a list without
    // rows is no list at all.
    EXPECT_FALSE(RavOzeRankedRisk::build(ctx(), bandMeta(),
                                         Json::array({party("TOTAL", "Tally bill-wise", 1)}), {}, false));
}

TEST(RankedRiskTest, BandsFromTheRowsWithoutMeta)
{
    // Labels come from the row keys in the order written, so Json must keep insertion order:
    // sorted keys would put "Party" last instead of "Amount". The rows have no "61-90" key, so
    // four labels result and "90+" gets index 3.
    const Json rows = Json::array(
        {{{"Party", "A"}, {"Not due", 10}, {"0-30", "1,204"}, {"31-60", "5"}, {"90+", 7}, {"Amount", 0}},
         {{"Party", "B"}, {"Not due", 0}, {"0-30", 0}, {"31-60", 0}, {"90+", 0}, {"Amount", 0}}});
    const auto list = RavOzeRankedRisk::build(ctx(), Json::object(), rows, {}, false);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->labels, (QStringList{"Not due", "0-30", "31-60", "90+"}));
    EXPECT_EQ(list->flipIndex, 3);
    EXPECT_EQ(list->bandTotals, (std::vector<double>{10, 0, 5, 7})); // "1,204" parses as 0
    EXPECT_EQ(list->valueColumn, "Amount");                          // the last key
    // Both amounts are 0, yet the total is 1, not 0.
    EXPECT_DOUBLE_EQ(list->total, 1);
}

TEST(RankedRiskTest, BandColours)
{
    // A flip index of 0 means no band turns red: all four stay on the green side.
    for (int i = 0; i < 4; ++i) {
        const QColor c = RavOzeRankedRisk::bandColor(i, 4, 0);
        EXPECT_GT(c.green(), c.red()) << i;
    }
    EXPECT_EQ(RavOzeRankedRisk::bandColor(0, 3, 2), QColor(0x16, 0xA3, 0x4A));
    EXPECT_EQ(RavOzeRankedRisk::bandColor(1, 3, 2), QColor(0x86, 0xEF, 0xAC));
    // A lone red band sits 60% of the way from the pale to the dark red. For the red channel that
    // is 254 + (153 - 254) * 0.6 = 193.4, rounded to 193; green and blue come to 107.
    const auto mix = [](int a, int b) { return int(std::lround(a + (b - a) * 0.6)); };
    EXPECT_EQ(RavOzeRankedRisk::bandColor(2, 3, 2),
              QColor(mix(0xFE, 0x99), mix(0xE2, 0x1B), mix(0xE2, 0x1B)));
    EXPECT_EQ(RavOzeRankedRisk::bandColor(4, 5, 1), QColor(0x99, 0x1B, 0x1B)); // the oldest band is darkest
}

TEST(RankedRiskTest, DisplayNames)
{
    // A name all in capitals is put in title case, but PVT, LTD and LLP keep theirs. Mixed-case
    // names are only trimmed, and inner double spaces survive.
    EXPECT_EQ(RavOzeRankedRisk::displayName("NAVRANG TEXTILES PVT LTD"), "Navrang Textiles PVT LTD");
    EXPECT_EQ(RavOzeRankedRisk::displayName("  Navrang Textiles "), "Navrang Textiles");
    EXPECT_EQ(RavOzeRankedRisk::displayName("A  B LLP"), "A  B LLP");
    EXPECT_EQ(RavOzeRankedRisk::displayName("SHARMA & CO"), "Sharma & Co");
    EXPECT_EQ(RavOzeRankedRisk::displayName(""), "");
}

TEST(RankedRiskTest, ReminderText)
{
    // Nothing is past 90 days here, so the sentence about it is left out entirely.
    EXPECT_EQ(ravOzeComposeReminder("14-Dec-2024", 1, "Navrang Traders", 0, 0, 1500),
              "Namaste 🙏 Gentle reminder from Navrang Traders.\n"
              "\n"
              "Outstanding as on 14-Dec-2024: ₹1,500.00 (1 bills)\n"
              "\n"
              "Kindly arrange payment at your convenience. Reply here for the detailed statement.\n"
              "— Accounts, Navrang Traders");
    // A bill count of 0 drops the bracket, so the amount is followed directly by the line break.
    const QString past = ravOzeComposeReminder("14-Dec-2024", 0, "Navrang Traders", 140, 900, 1500);
    EXPECT_TRUE(past.contains("\n\nOf this, ₹900.00 is past 90 days (oldest 140 days).\n\n"));
    EXPECT_TRUE(past.contains("₹1,500.00\n"));
}

TEST(RankedRiskTest, ListStateHeadlineAndOpenRow)
{
    Json rows = Json::array();
    // Eleven rows are one more than the first page of ten, hence "Load next 1". Only P0 has terms,
    // an overdue amount and bills, so rows 0 and 1 show both forms of each text.
    for (int i = 0; i < 11; ++i)
        rows.push_back({{"Party", "P" + std::to_string(i)},
                        {"View", "Payment-adjusted FIFO"},
                        {"Outstanding", 1000 - i},
                        {"Terms", i == 0 ? "30 days" : ""},
                        {"Overdue 90+", i == 0 ? 400 : 0},
                        {"Oldest Days", 120},
                        {"Bills", i == 0 ? 3 : 0}});
    RavOzeRankedRiskView view;
    view.setList(*RavOzeRankedRisk::build(ctx(), bandMeta(), rows, {}, true));
    EXPECT_TRUE(view.paged());
    EXPECT_EQ(view.footer().text, "Load next 1");
    EXPECT_EQ(view.rows().size(), 10u);
    // 900 is the sum of the last two meta buckets, 400 for 61-90 and 500 for 90+.
    EXPECT_EQ(view.past60(), "₹900 past 60 days");
    EXPECT_EQ(view.strip().size(), 5u);
    view.toggle(0);
    const auto drawn = view.rows();
    EXPECT_TRUE(drawn[0].open);
    EXPECT_EQ(drawn[0].facts, "30 days terms · ₹400 past 90 days · oldest 120 d");
    EXPECT_TRUE(drawn[0].factsRed);
    EXPECT_EQ(drawn[0].billsButton, "All 3 bills");
    // The overdue part disappears at 0, while empty terms are spelled out.
    EXPECT_EQ(drawn[1].facts, "no credit terms on file · oldest 120 d");
    EXPECT_EQ(drawn[1].billsButton, "Open bills");
    EXPECT_TRUE(drawn[0].bands.empty()); // all-zero party bands: a solid bar

    view.loadMore(view.footer().next);
    view.setList(*RavOzeRankedRisk::build(ctx(), bandMeta(), rows, {}, true));
    EXPECT_EQ(view.shown(), 11); // the same count keeps both
    EXPECT_EQ(view.openRow(), 0);
    // Dropping one row changes the count from 11 to 10, which closes the open row and goes back to
    // the first page. Ten rows fit on it, so paging ends.
    rows.erase(rows.end() - 1);
    view.setList(*RavOzeRankedRisk::build(ctx(), bandMeta(), rows, {}, true));
    EXPECT_EQ(view.shown(), 10);
    EXPECT_FALSE(view.openRow());
    EXPECT_FALSE(view.paged());
}

TEST(RankedRiskTest, NoBandsNoHeadline)
{
    Json meta = bandMeta();
    // Both bands past 60 days are 0 and the whole strip adds up to 0.005, so no headline is shown.
    meta["age_bands"]["buckets"]["Payment-adjusted FIFO"] = Json::array({0.005, 0, 0, 0, 0});
    RavOzeRankedRiskView view;
    view.setList(*RavOzeRankedRisk::build(ctx(), meta, Json::array({party("A", "Payment-adjusted FIFO", 0)}),
                                          {}, false));
    EXPECT_EQ(view.past60(), "");
    // The bar keeps a minimum width of 0.02 even for an amount of 0.
    EXPECT_DOUBLE_EQ(view.rows()[0].bar, 0.02);
    // The row has 2 bills but no button text. This list was built with false as the last argument,
    // whereas the one with button texts above passes true.
    EXPECT_EQ(view.rows()[0].billsButton, "");
}

} // namespace zuvo::test
