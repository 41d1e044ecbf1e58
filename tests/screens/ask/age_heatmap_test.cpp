// How old each party's money is: the heat rows' bars, segments and average ages, fifteen more at a
// time, and on a narrow body the band cards of parties.
#include "rav_oze/renderer/rav_oze_age_band_rules.h"
#include "screens/ask/answer_page_support.h"
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/bodies/rav_oze_age_heatmap_body.h"
#include "screens/ask/body_fixture.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace age_heatmap_test {

using Heat = RavOzeAgeHeatmapBody;

// The amount is a Json and not a double, so that a test can also pass text with commas, such as
// "60,000".
Json heatBill(const std::string &party, double age, Json amount)
{
    return {{"Party", party},
            {"Bill No.", "B"},
            {"Age Days", age},
            {"Receivable Outstanding", std::move(amount)}};
}

QVariantList heatRows(const QVariantMap &m)
{
    return m["rows"].toList();
}

} // namespace age_heatmap_test

using namespace age_heatmap_test;

TEST(AgeHeatmapTest, EachBarIsThePartysShareOfTheLargestSplitByAge)
{
    // A holds 60000 at 10 days and 40000 at 100 days, so its weighted age is (600000 + 4000000) /
    // 100000 = 46 days. Were the text age of 400 counted, its 50000 would lift that to 164. C has
    // only ages of 0 and below.
    Json rows = Json::array({heatBill("A", 10, 60000),
                             heatBill("A", 100, 40000),
                             heatBill("B", 5, 1000),
                             heatBill("C", -3, 400),
                             heatBill("C", 0, 400),
                             heatBill("D", 20, 90000),
                             heatBill("D", 800, 0.01),
                             // text ages are left out of bars and averages alike
                             {{"Party", "A"}, {"Age Days", "400"}, {"Receivable Outstanding", 50000}},
                             heatBill("Total debtors", 0, 202000)});
    const QVariantMap m = Heat::_ageHeatmapBody(BodyFixture("age_heatmap", rows).inputs());
    const QVariantList heat = heatRows(m);
    // Nine rows give four parties: the bills of one party are merged, and the "Total debtors" row
    // does not become a bar of its own, although its 202000 would have been the largest.
    ASSERT_EQ(heat.size(), 4);
    const QVariantMap a = heat[0].toMap();
    EXPECT_EQ(a["party"].toString(), "A");
    EXPECT_EQ(a["avg"].toString(), "avg 46d");
    EXPECT_TRUE(a["bold"].toBool());
    // A's 100000 is the largest total, so its bar is full and the other bars are measured against
    // it.
    EXPECT_DOUBLE_EQ(a["fill"].toDouble(), 1.0);
    const QVariantList seg = a["segments"].toList();
    ASSERT_EQ(seg.size(), 2);
    // Shares are in thousandths: 60000 of 100000 is 600. The colours follow the age, with 10 days
    // taking scale entry 1 and 100 days entry 4.
    EXPECT_EQ(seg[0].toMap()["share"].toInt(), 600);
    EXPECT_EQ(seg[0].toMap()["color"].toString(), ravOzeAgeScale()[1].name());
    EXPECT_EQ(seg[1].toMap()["share"].toInt(), 400);
    EXPECT_EQ(seg[1].toMap()["color"].toString(), ravOzeAgeScale()[4].name());

    const QVariantMap d = heat[1].toMap(); // 0.01 of 1,00,000 still gets a share
    EXPECT_EQ(d["segments"].toList().back().toMap()["share"].toInt(), 1);
    const QVariantMap b = heat[2].toMap();
    // B's 1000 is only 0.01 of the largest total, yet the bar is drawn at 0.02, so a small party
    // keeps a visible sliver.
    EXPECT_DOUBLE_EQ(b["fill"].toDouble(), 0.02);
    EXPECT_FALSE(b["bold"].toBool());
    const QVariantMap c = heat[3].toMap();
    // The ages -3 and 0 average -1.5 over equal amounts, and the text then replaces the day count.
    // Both bills fall in the same band, which is why there is one segment with the first colour of
    // the scale.
    EXPECT_EQ(c["avg"].toString(), "not due yet");
    EXPECT_EQ(c["segments"].toList().size(), 1);
    EXPECT_EQ(c["segments"].toList()[0].toMap()["color"].toString(), ravOzeAgeScale()[0].name());

    // Amounts written as text with commas count as their numbers.
    const QVariantMap t = Heat::_ageHeatmapBody(
        BodyFixture("age_heatmap", Json::array({heatBill("E", 10, "60,000"), heatBill("E", 100, "40,000")}))
            .inputs());
    EXPECT_EQ(heatRows(t)[0].toMap()["avg"].toString(), "avg 46d");
}

TEST(AgeHeatmapTest, ANarrowBodyGroupsThePartiesByBandOldestFirst)
{
    Json rows = Json::array();
    // Seven parties aged 100 to 106 days owe 1000 to 7000, which adds up to the 28,000 in the
    // summary. All of them land in one band, one more than the six a band lists at first.
    for (int i = 0; i < 7; ++i)
        rows.push_back(heatBill("P" + std::to_string(i), 100 + i, 1000.0 * (i + 1)));
    // These two bills put P0 in a second band. They are under 90 days, so they must not raise the
    // crossed amount.
    rows.push_back(heatBill("P0", 40, 500));
    rows.push_back(heatBill("P0", 45, 500));
    rows.push_back(heatBill("Q", -5, 200));
    BodyFixture f("age_heatmap", rows);
    // The last width that still gets the band cards; 700, tried at the end, gets the heat rows.
    f.width = 699;
    const std::optional<RavOzeCustomBody> body = Heat::heatmapBody(f.inputs());
    ASSERT_TRUE(body);
    EXPECT_EQ(body->qml, "RavOzeDayBucketsBody");
    const QVariantMap &m = body->model;
    EXPECT_EQ(m["title"].toString(), "Debtors by age band");
    EXPECT_EQ(m["summary"].toString(),
              "₹28,000 has crossed 90 days. Tap a band to see the parties in it, largest first.");
    const QVariantList bands = m["bands"].toList();
    // Only bands with money in them become cards: here 100 to 106 days, 40 to 45 days, and not yet
    // due.
    ASSERT_EQ(bands.size(), 3);
    const QVariantMap old = bands[0].toMap();
    EXPECT_TRUE(old["open"].toBool());
    EXPECT_EQ(old["count"].toString(), "7 parties");
    EXPECT_EQ(old["parties"].toList().size(), 6);
    EXPECT_EQ(old["showAll"].toString(), "See all 7 parties in this band");
    EXPECT_EQ(old["parties"].toList()[0].toMap()["party"].toString(), "P6"); // largest first
    EXPECT_EQ(old["parties"].toList()[0].toMap()["sub"].toString(), "oldest 106d · 1 bill in this band");
    const QVariantMap mid = bands[1].toMap(); // P0 is in two bands
    EXPECT_FALSE(mid["open"].toBool());
    EXPECT_EQ(mid["parties"].toList()[0].toMap()["sub"].toString(), "oldest 45d · 2 bills in this band");
    // Q's bill has an age of -5, so there is no "oldest" part in its line.
    EXPECT_EQ(bands[2].toMap()["parties"].toList()[0].toMap()["sub"].toString(), "1 bill in this band");

    // The side in the binds decides the wording of the title; the rows stay the same.
    f.decoded.binds = {{"_ageing_side", "payables"}};
    EXPECT_EQ(Heat::heatmapBody(f.inputs())->model["title"].toString(), "Creditors by age band");
    f.width = 700;
    EXPECT_EQ(Heat::heatmapBody(f.inputs())->qml, "RavOzeAgeHeatmapBody");
}

namespace age_heatmap_test {

// Members are initialised in the order they are declared, so fakes must stay above ports, which is
// built from it.
class AgeHeatmapScreenTest : public ::testing::Test
{
protected:
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports{fakes};

    // Puts the reply in place before the page opens, then sets the answer's kind and body by hand
    // to select the heat map, and lets the page settle so that callers can count items at once.
    // Returns null when the page gives no state, so callers assert on it first.
    RavOzeAnswerScreenState *open(AnswerPage &page, Json rows, QSize size)
    {
        fakes.attempts = {answered(std::move(rows))};
        RavOzeAnswerScreenState *s =
            page.open("Heat", questionOf("party_ageing_outstanding", {{"_c4x_analysis", "age_heatmap"}}),
                      januaryCtx(), size);
        if (!s)
            return nullptr;
        s->run()->setAnswerForTest([](ComposedAnswer &a) {
            a.kind = "ageing";
            a.body = "age_heatmap";
        });
        page.h.settle(100);
        return s;
    }
};

} // namespace age_heatmap_test

TEST_F(AgeHeatmapScreenTest, FortyPartiesGrowFifteenAtATimeAndANarrowPageOpensBandsOnParties)
{
    // Amounts fall from 40000 to 1000. The first thirty parties are 10 days old and the last ten
    // are 430 to 439 days old, so the oldest band holds exactly ten parties.
    Json rows = Json::array();
    for (int i = 0; i < 40; ++i)
        rows.push_back(heatBill("Party " + std::to_string(i + 1), i < 30 ? 10 : 400 + i, 1000.0 * (40 - i)));
    {
        AnswerPage page;
        RavOzeAnswerScreenState *s = open(page, rows, {1200, 4000});
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(page.visible("heatRow"), 15);
        // The button names what the next click will add: 25 parties are left, so a full fifteen,
        // and after the click only 10.
        EXPECT_EQ(page.shown("heatMore")->property("text").toString(), "Show 15 more");
        page.click("heatMore");
        EXPECT_EQ(page.visible("heatRow"), 30);
        EXPECT_EQ(page.shown("heatMore")->property("text").toString(), "Show 10 more");
        page.click("heatMore");
        EXPECT_EQ(page.visible("heatRow"), 40);
        // With all forty parties on the page there is nothing left to add, so the button goes
        // away.
        EXPECT_EQ(page.visible("heatMore"), 0);
        EXPECT_EQ(page.visible("densityFooter"), 0);
        EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
    }
    {
        // A second page over the same rows, which the first call received as a copy. At 390 wide
        // the same answer comes as band cards.
        AnswerPage page;
        RavOzeAnswerScreenState *s = open(page, rows, {390, 3000});
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->bodies()->qml(), "RavOzeDayBucketsBody");
        EXPECT_EQ(page.visible("dayBandParty"), 6); // the oldest band, 6 of its parties
        page.click("dayBandShowAll");
        // All ten parties of the oldest band; the band of thirty stays closed and adds none.
        EXPECT_EQ(page.visible("dayBandParty"), 10);
        page.click("dayBandParty");
        // A tap on a party opens exactly one further answer, that party's pending bills.
        ASSERT_EQ(fakes.opened.size(), 1u);
        EXPECT_TRUE(fakes.opened[0].first.endsWith(" · pending bills"));
        EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
    }
}

} // namespace zuvo::test
