// Dues by age: a tile per band that holds money and the total, the counting sentence on either
// clock, and a tile's drill with its title and age bounds, a drill from a drill among them.
#include "screens/ask/answer_page_support.h"
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/bodies/rav_oze_dues_strip.h"
#include "screens/ask/body_fixture.h"
#include "support/age_band_block.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace dues_strip_test {

using Strip = RavOzeDuesStrip;

// Only the name and amount vary; the bill count and oldest age are fixed filler that the checks
// here don't look at.
Json stripParty(const std::string &name, double amount)
{
    return {{"Party", name}, {"Receivable Outstanding", amount}, {"Bills", 2}, {"Oldest Days", 40}};
}

// The two parties owe 700 and 300, which agrees with the total of 1000 that the strip tests pass
// in.
BodyFixture stripFixture(Json block, Json binds = Json::object())
{
    return BodyFixture(QString(), Json::array({stripParty("A", 700), stripParty("B", 300)}),
                       {{"age_bands", block}}, std::move(binds));
}

// Density has to be switched on by hand, since the fixture's plain inputs leave it off and the
// strip is then empty.
RavOzeBodyInputs dense(const BodyFixture &f)
{
    RavOzeBodyInputs in = f.inputs();
    in.density = true;
    return in;
}

// Labels, ranges and bucket sums are parallel lists, one entry per band, and the null upper bound
// leaves the last band open. Sums exist for one view only. The measured argument changes nothing
// but terms_measured, so any difference in the sentence comes from that.
Json billDateBlock(bool measured)
{
    return {{"basis", "bill_date"},
            {"terms", 45},
            {"terms_measured", measured},
            {"labels", {"0-45 · within terms", "46-90", "91-180", "180+"}},
            {"ranges", Json::array({{0, 45}, {46, 90}, {91, 180}, {181, nullptr}})},
            {"flip_index", 1},
            {"buckets", {{"Payment-adjusted FIFO", {500, 0, 0, 500}}}},
            {"party_buckets", {{"Payment-adjusted FIFO", Json::object()}}}};
}

} // namespace dues_strip_test

using namespace dues_strip_test;

TEST(DuesStripTest, OneTileForEachBandWithMoneyThenTheTotal)
{
    // The six sums run from not due to 120+. Bands with zero or less get no tile, which leaves
    // 200, 300 and 500.
    const BodyFixture f = stripFixture(dueDateBandBlock({200, 300, 0, 0, 500, -4}));
    // The total comes from this argument and not from the bands: with the -4 they add up to 996,
    // yet the strip must read ₹1,000.
    const QVariantMap strip = Strip::_ageBandStrip(dense(f), 1000);
    EXPECT_EQ(strip["heading"].toString(), "Dues by age");
    const QVariantList tiles = strip["tiles"].toList();
    ASSERT_EQ(tiles.size(), 3); // nothing in 31-60 or 61-90, and a negative 120+
    const struct
    {
        const char *label, *amount;
        // This is the band's index in the block, not the tile's place in the strip. The third tile
        // carries 4 because bands 2 and 3 were skipped, and openBand needs the index to find the
        // right bounds.
        int band;
        bool old;
    } expected[] = {{"NOT DUE", "₹200", 0, false}, {"0-30", "₹300", 1, false}, {"91-120", "₹500", 4, true}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QVariantMap t = tiles[i].toMap();
        EXPECT_EQ(t["label"].toString(), expected[i].label);
        EXPECT_EQ(t["amount"].toString(), expected[i].amount);
        EXPECT_EQ(t["band"].toInt(), expected[i].band);
        EXPECT_EQ(t["old"].toBool(), expected[i].old);
    }
    EXPECT_EQ(strip["total"].toString(), "₹1,000");
    EXPECT_TRUE(strip["sentence"].toString().startsWith(
        "Ages count days past the DUE date (bill date where none). \"Not due\" is money not yet payable."));

    // Sums missing for the selected view: the total tile alone.
    RavOzeBodyInputs billWise = dense(f);
    billWise.view = QStringLiteral("Tally bill-wise");
    EXPECT_TRUE(Strip::_ageBandStrip(billWise, 1000)["tiles"].toList().isEmpty());

    // Not in density mode, and not for the concentration or above-threshold answers.
    EXPECT_TRUE(Strip::_ageBandStrip(f.inputs(), 1000).isEmpty());
    // Density is on for both kinds, so only the body kind can empty the strip.
    for (const char *kind : {"pareto", "above_x"}) {
        BodyFixture other = f;
        other.answer.body = kind;
        EXPECT_TRUE(Strip::_ageBandStrip(dense(other), 1000).isEmpty()) << kind;
    }
}

// Both variants use 45 days, but only measured terms may be called typical for these bills;
// otherwise the sentence calls the brackets standard.
TEST(DuesStripTest, TheBillDateSentenceSaysWhetherTheTermsWereMeasured)
{
    EXPECT_EQ(Strip::_ageBandStrip(dense(stripFixture(billDateBlock(true))), 1000)["sentence"].toString(),
              "Ages count days since the INVOICE. Your bills are typically due ~45 days from the invoice, so "
              "0-45 is within terms. Tap any bucket for its bills, highest first.");
    EXPECT_EQ(
        Strip::_ageBandStrip(dense(stripFixture(billDateBlock(false))), 1000)["sentence"].toString(),
        "Ages count days since the INVOICE. No due dates on these bills · standard 45-day brackets. Tap "
        "any bucket for its bills, highest first.");
    // The tile keeps only the part of "0-45 · within terms" before the dot, as the sentence
    // already explains the terms.
    EXPECT_EQ(Strip::_ageBandStrip(dense(stripFixture(billDateBlock(true))), 1000)["tiles"]
                  .toList()[0]
                  .toMap()["label"],
              "0-45");
}

// With no _ageing_side bind the title speaks of receivables.
TEST(DuesStripTest, ABandTileOpensThatBandsBillsWithItsOwnBoundsOnly)
{
    const Json block = dueDateBandBlock({200, 300, 0, 0, 500, 100});
    const struct
    {
        Json binds;
        int band;
        const char *title;
        // An empty bound means the bind must be absent, not zero. Not due has no minimum and a
        // maximum of 0; 120+ starts at 121 and has no maximum.
        std::optional<int> min, max;
    } cases[] = {
        {{{"_ageing_side", "receivables"}}, 1, "Receivables 0-30 days overdue · highest first", 1, 30},
        {Json::object(), 0, "Receivables not yet due · highest first", std::nullopt, 0},
        {Json::object(), 5, "Receivables 120+ days overdue · highest first", 121, std::nullopt},
        {{{"_ageing_side", "payables"}}, 4, "Payables 91-120 days overdue · highest first", 91, 120},
        // From a 0-30 drill: its maximum goes with it.
        {{{"_ageing_detail", "bill"}, {"_ageing_age_min", 1}, {"_ageing_age_max", 30}},
         5,
         "Receivables 120+ days overdue · highest first",
         121,
         std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        // These are the plain inputs without density, so opening a band doesn't depend on the
        // strip being shown.
        const std::optional<RavOzeFollowUp> drill =
            Strip::openBand(stripFixture(block, c.binds).inputs(), c.band);
        ASSERT_TRUE(drill);
        EXPECT_EQ(drill->title, c.title);
        const Json &b = drill->decoded.binds;
        EXPECT_EQ(b.value("_ageing_detail", ""), "bill");
        // Presence is checked apart from the value, to catch a bound left over from the earlier
        // drill. A stale maximum of 30 beside a minimum of 121 would match no bill at all.
        EXPECT_EQ(b.contains("_ageing_age_min"), c.min.has_value());
        EXPECT_EQ(b.contains("_ageing_age_max"), c.max.has_value());
        if (c.min)
            EXPECT_EQ(b["_ageing_age_min"].get<int>(), *c.min);
        if (c.max)
            EXPECT_EQ(b["_ageing_age_max"].get<int>(), *c.max);
    }
    // On the bill-date clock the title says "days old", since an age counted from the invoice
    // doesn't mean the bill is overdue.
    EXPECT_EQ(
        Strip::openBand(stripFixture(billDateBlock(true), {{"_ageing_side", "payables"}}).inputs(), 0)->title,
        "Payables 0-45 days old · highest first");
    // The block has six bands, 0 to 5, so index 6 is one past the end and opens nothing.
    EXPECT_FALSE(Strip::openBand(stripFixture(block).inputs(), 6));
}

namespace dues_strip_test {

// The ports are built from the fakes, so fakes must stay declared first: members are initialised
// in declaration order.
class DuesStripScreenTest : public ::testing::Test
{
protected:
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports{fakes};
};

} // namespace dues_strip_test

TEST_F(DuesStripScreenTest, TheStripStandsAboveThePartyListAndItsTileOpensTheBand)
{
    // Both ageing views, as the party report sends them: that is what puts the screen in density mode.
    Json rows = Json::array();
    for (const char *view : {"Payment-adjusted FIFO", "Tally bill-wise"})
        for (Json row : {stripParty("A", 700), stripParty("B", 300), stripParty("Total debtors", 1000)}) {
            // The loop variable is a copy, so each of the six rows gets its own View.
            row["View"] = view;
            rows.push_back(row);
        }
    fakes.attempts = {
        answered(rows, {{"age_bands", dueDateBandBlock({200, 300, 0, 0, 500, 0})}}, "ranked_risk")};
    AnswerPage page;
    RavOzeAnswerScreenState *s =
        page.open("Who owes", questionOf("party_ageing_outstanding"), januaryCtx(), {1280, 2000});
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(page.visible("duesTile"), 3);
    // Each view's rows add up to 2,000 with "Total debtors" among them, so ₹1,000 shows that this
    // row isn't counted on top of the parties.
    EXPECT_EQ(page.shown("duesTotalAmount")->property("text").toString(), "₹1,000");
    // The click lands on the not-due tile, as the title and the maximum age of 0 below confirm.
    page.click("duesTile");
    ASSERT_EQ(fakes.opened.size(), 1u);
    EXPECT_EQ(fakes.opened[0].first, "Receivables not yet due · highest first");
    // The fallback of -1 tells a missing bind from a real bound of 0.
    EXPECT_EQ(fakes.opened[0].second.binds.value("_ageing_age_max", -1), 0);
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
}

} // namespace zuvo::test
