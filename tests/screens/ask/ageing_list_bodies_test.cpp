// The ageing lists: the forecast tiles, due-soon bills, the above-threshold ranking, the biggest and
// oldest bills, and concentration; their texts, colours, caps and the taps that grow them.
#include "rav_oze/renderer/rav_oze_age_band_rules.h"
#include "rav_oze/theme/onb_theme.h"
#include "screens/ask/answer_page_support.h"
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/bodies/rav_oze_above_x_body.h"
#include "screens/ask/bodies/rav_oze_due_soon_body.h"
#include "screens/ask/bodies/rav_oze_forecast_tiles.h"
#include "screens/ask/bodies/rav_oze_pareto_body.h"
#include "screens/ask/bodies/rav_oze_spotlight_body.h"
#include "screens/ask/body_fixture.h"
#include "support/age_band_block.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace ageing_list_bodies_test {

// A negative age means days left before the bill is due. Due Date is always empty here, which is
// why the due-soon test expects a dash for it.
Json listBill(const std::string &party, const std::string &no, double age, double amount,
              const char *guid = "")
{
    return {{"Party", party},  {"Bill No.", no},       {"Bill Date", "20250301"},         {"Due Date", ""},
            {"Age Days", age}, {"voucher_guid", guid}, {"Receivable Outstanding", amount}};
}

// The defaults of 2 bills and 40 days are what the status texts "oldest 40d · 2 bills" below are
// checked against.
Json listParty(const std::string &name, double amount, double bills = 2, double oldest = 40)
{
    return {{"Party", name}, {"Receivable Outstanding", amount}, {"Bills", bills}, {"Oldest Days", oldest}};
}

// Amounts fall in even steps from n times each down to each, so the rows are already ranked and
// the totals are easy to work out: 25 parties hold 325 parts, or 325,000, and 12 hold 78,000.
// Passing 0 for each makes every amount zero.
Json listParties(int n, double each = 1000)
{
    Json rows = Json::array();
    for (int i = 0; i < n; ++i)
        rows.push_back(listParty("Party " + std::to_string(i + 1), each * (n - i)));
    return rows;
}

QVariantList listRows(const QVariantMap &m)
{
    return m["rows"].toList();
}

} // namespace ageing_list_bodies_test

using namespace ageing_list_bodies_test;

TEST(AgeingListBodiesTest, TheForecastTilesSayTodayAndTheDayTheWindowEnds)
{
    ComposedAnswer a;
    a.body = "forecast";
    a.position = {{"overdue_now", 120000},    {"tipping", 30000},
                  {"overdue_future", 150000}, {"n", 7},
                  {"as_on", "01-Apr-2025"},   {"future_date", "08-Apr-2025"}};
    QVariantMap t = RavOzeForecastTiles::_forecastTiles(a);
    EXPECT_EQ(t["now"].toMap()["label"].toString(), "Overdue today (as on 01-Apr-2025)");
    EXPECT_EQ(t["now"].toMap()["value"].toString(), "₹1,20,000");
    EXPECT_EQ(t["future"].toMap()["label"].toString(), "Overdue by 08-Apr-2025 (if nothing collected)");
    EXPECT_EQ(t["future"].toMap()["value"].toString(), "₹1,50,000");

    // The second tile's label depends on tipping. With money about to tip over it names the end
    // date; with none it counts the days from n instead. Its value comes from overdue_future
    // either way.
    a.position["tipping"] = 0;
    a.position["overdue_future"] = 120000;
    t = RavOzeForecastTiles::_forecastTiles(a);
    EXPECT_EQ(t["future"].toMap()["label"].toString(), "Nothing tips over in 7 days");
    EXPECT_EQ(t["future"].toMap()["value"].toString(), "₹1,20,000");
    // A missing n reads as 0 days, not as an error or a blank.
    a.position.erase("n");
    EXPECT_EQ(RavOzeForecastTiles::_forecastTiles(a)["future"].toMap()["label"].toString(),
              "Nothing tips over in 0 days");
    // The tiles belong to the forecast body alone, so the same figures under another body give an
    // empty map.
    a.body = "ranked";
    EXPECT_TRUE(RavOzeForecastTiles::_forecastTiles(a).isEmpty());
}

TEST(AgeingListBodiesTest, DueSoonReadsTheDaysLeftAndListsEveryBillSoonestFirst)
{
    // The days left are the age with its sign turned. Half days go up, so -2.5 reads "3 days" and
    // -3.5 reads "4 days". Zero and positive ages both read "today", and near holds up to three
    // days left.
    const struct
    {
        double age;
        const char *text;
        bool near;
    } days[] = {{-1, "1 day", true}, {-5, "5 days", false},  {-3, "3 days", true},   {0, "today", true},
                {4, "today", true},  {-2.5, "3 days", true}, {-3.5, "4 days", false}};
    for (const auto &d : days) {
        SCOPED_TRACE(d.age);
        const auto [text, near] = RavOzeDueSoonBody::dueIn(d.age);
        EXPECT_EQ(text, d.text);
        EXPECT_EQ(near, d.near);
    }

    // Four rows go in and two come out. B3 is inside the window but its 0.004 is too small to
    // count as money, and the Total row is not a bill. The expected total of ₹300 is therefore 100
    // + 200 from B1 and B2.
    BodyFixture f("",
                  Json::array({listBill("Asha", "B1", -9, 100), listBill("", "B2", -1, 200, "g-2"),
                               listBill("Asha", "B3", -4, 0.004), listBill("Total", "", 0, 300)}),
                  Json::object(), {{"_ageing_rule", "due_soon"}, {"_ageing_days", 15}});
    RavOzeBodyInputs in = f.inputs();
    in.ageingDays = 15;
    const std::optional<RavOzeCustomBody> body = RavOzeDueSoonBody::dueSoonBody(in);
    ASSERT_TRUE(body);
    // A reference into body, so body has to outlive every use of m.
    const QVariantMap &m = body->model;
    EXPECT_EQ(m["title"].toString(), "Due in the next 15 days");
    EXPECT_TRUE(m["explain"].toString().contains("A reminder before the due date"));
    const QVariantList rows = listRows(m);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap()["party"].toString(), "—"); // soonest first, and no party to open
    EXPECT_FALSE(rows[0].toMap()["tappable"].toBool());
    EXPECT_EQ(rows[0].toMap()["guid"].toString(), "g-2");
    EXPECT_EQ(rows[1].toMap()["bill"].toString(), "Bill B1");
    EXPECT_EQ(rows[1].toMap()["dueDate"].toString(), "—");
    EXPECT_EQ(m["closing"].toString(), "All 2 bills · due within 15 days");
    EXPECT_EQ(m["total"].toString(), "₹300");

    BodyFixture one("", Json::array({listBill("Asha", "B1", -9, 100)}), Json::object(),
                    {{"_ageing_rule", "due_soon"}, {"_ageing_side", "payables"}});
    // The model is copied out because the optional returned here is a temporary that ends with
    // this statement.
    const QVariantMap supplier = RavOzeDueSoonBody::dueSoonBody(one.inputs())->model;
    EXPECT_EQ(supplier["explain"].toString(),
              "The full window, soonest first. Plan the outflow before the dates arrive.");
    // One bill takes the singular. This question gives no number of days, so only the start of the
    // closing line is checked.
    EXPECT_TRUE(supplier["closing"].toString().startsWith("All 1 bill · "));

    // Not a due-soon question, a forecast, or a party list: another body draws it.
    f.decoded.binds = {{"_ageing_rule", "due_soon"}, {"_c4x_analysis", "forecast"}};
    EXPECT_FALSE(RavOzeDueSoonBody::dueSoonBody(f.inputs()));
    f.decoded.binds = Json::object();
    EXPECT_FALSE(RavOzeDueSoonBody::dueSoonBody(f.inputs()));
    // The rule bind alone does not claim the answer: these rows are party totals and have no bill
    // number or age.
    BodyFixture parties("", listParties(3), Json::object(), {{"_ageing_rule", "due_soon"}});
    EXPECT_FALSE(RavOzeDueSoonBody::dueSoonBody(parties.inputs()));
}

TEST(AgeingListBodiesTest, AboveThresholdRanksTenAtATimeAndSaysWhatIsPastTheFlipBand)
{
    // The index counts from zero, so 3 picks the 91-180 band and the flip falls on the day before
    // it starts, 90.
    EXPECT_EQ(RavOzeAgeBandRules::_bandFlipDays(
                  {{"ranges", Json::array({{0, 30}, {31, 60}, {61, 90}, {91, 180}, {181, nullptr}})},
                   {"flip_index", 3}}),
              90);
    // Index 4 picks the open-ended last band. Its end is null, so the 180 has to come from its
    // start or from the band before.
    EXPECT_EQ(RavOzeAgeBandRules::_bandFlipDays(
                  {{"ranges", Json::array({{0, 30}, {31, 60}, {61, 90}, {91, 180}, {181, nullptr}})},
                   {"flip_index", 4}}),
              180);

    BodyFixture f("above_x", listParties(25));
    RavOzeBodyInputs in = f.inputs();
    QVariantMap m = RavOzeAboveXBody::_aboveXRankedBody(in);
    EXPECT_EQ(m["title"].toString(), "25 debtors");
    EXPECT_EQ(listRows(m).size(), 10);
    // The top ten hold 25 + 24 + … + 16 = 205 of 325 parts.
    EXPECT_EQ(m["more"].toString(), "Showing top 10 of 25 · about 63.1% of ₹3.25 L");
    EXPECT_EQ(m["button"].toString(), "Load next 10");
    // The shown count is held to the number of parties: 20 gives 20 rows, while 30 gives all 25
    // and clears both the "more" text and the button.
    in.aboveXShown = 20;
    EXPECT_EQ(listRows(RavOzeAboveXBody::_aboveXRankedBody(in)).size(), 20);
    in.aboveXShown = 30;
    m = RavOzeAboveXBody::_aboveXRankedBody(in);
    EXPECT_EQ(listRows(m).size(), 25);
    EXPECT_EQ(m["more"].toString(), "");
    EXPECT_EQ(m["button"].toString(), "");
    // Each bar is measured against the largest amount: 25,000 over 25,000 is 1.0, and the last
    // party's 1,000 over 25,000 is 0.04.
    EXPECT_DOUBLE_EQ(listRows(m)[0].toMap()["fill"].toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(listRows(m)[24].toMap()["fill"].toDouble(), 0.04);

    // Without a band block: every party is within 90 days with its oldest bill.
    EXPECT_EQ(listRows(m)[0].toMap()["status"].toString(), "✓ all within 90 days · oldest 40d · 2 bills");
    EXPECT_TRUE(
        m["legend"].toString().startsWith("Green = all within 90 days. Red = money past 90, worth a call."));

    // A has a single paisa past 90 days. It prints as ₹0 yet still counts as past due, so the
    // decision is made on the raw amount and not on the rounded text. The view's sums are all zero
    // here, which shows that the status is read from each party's own buckets.
    BodyFixture banded(
        "above_x", Json::array({listParty("A", 5000, 1), listParty("B", 3000, 3)}),
        {{"age_bands", dueDateBandBlock({0, 0, 0, 0, 0, 0},
                                        {{"A", {0, 4999.99, 0, 0, 0, 0.01}}, {"B", {3000, 0, 0, 0, 0, 0}}})}},
        {{"_ageing_side", "payables"}});
    m = RavOzeAboveXBody::_aboveXRankedBody(banded.inputs());
    EXPECT_EQ(m["title"].toString(), "2 creditors");
    EXPECT_EQ(listRows(m)[0].toMap()["status"].toString(), "● ₹0 past 90 days · 1 bill");
    EXPECT_TRUE(listRows(m)[0].toMap()["past"].toBool());
    EXPECT_EQ(listRows(m)[1].toMap()["status"].toString(), "✓ all within 90 days · oldest 40d · 3 bills");

    // Twelve parties with nothing owed keep the "Showing top 10" line, but a share of a zero total
    // cannot be worked out and shows as a dash.
    BodyFixture nothing("above_x", listParties(12, 0));
    EXPECT_EQ(RavOzeAboveXBody::_aboveXRankedBody(nothing.inputs())["more"].toString(),
              "Showing top 10 of 12 · about — of ₹0");

    BodyFixture one("above_x", Json::array({listParty("A", 0)}));
    m = RavOzeAboveXBody::_aboveXRankedBody(one.inputs());
    EXPECT_EQ(m["title"].toString(), "1 debtor");
    // Even an amount of zero gets a bar of 0.02, the smallest fill; 1,000 of 25,000 above stays
    // over that floor.
    EXPECT_DOUBLE_EQ(listRows(m)[0].toMap()["fill"].toDouble(), 0.02);
}

TEST(AgeingListBodiesTest, TheSpotlightShowsTheFiveBiggestAndTheOldestFirst)
{
    // Without the bill clock, an age of zero or less counts down to the due date in green. Red
    // starts after 90 days, so 90 stays dark and 91 turns red. With the bill clock the text gains
    // "old", while 45 and 120 days keep the same colour split.
    const struct
    {
        double age;
        bool billClock;
        const char *text, *color;
    } ages[] = {{0, false, "due in 0d", "#16A34A"}, {-4, false, "due in 4d", "#16A34A"},
                {90, false, "90d", "#1A1A2E"},      {91, false, "91d", "#991B1B"},
                {120, true, "120d old", "#991B1B"}, {45, true, "45d old", "#1A1A2E"}};
    for (const auto &a : ages) {
        SCOPED_TRACE(a.text);
        const auto [text, color] = RavOzeSpotlightBody::ageText(a.age, a.billClock);
        EXPECT_EQ(text, a.text);
        EXPECT_EQ(color, a.color);
    }

    // The largest bill is not the oldest, and neither order matches the input, so a list that was
    // left unsorted or sorted by the wrong field fails.
    BodyFixture three("spotlight",
                      Json::array({listBill("A", "S1", 10, 500), listBill("B", "S2", 200, 50, "g-2"),
                                   listBill("C", "S3", 60, 5000)}));
    QVariantMap m = RavOzeSpotlightBody::_oldestBillSections(three.inputs(), false);
    // Reduces a section to its bill numbers in display order, so one comparison covers both
    // content and ranking.
    const auto bills = [](const QVariantMap &section) {
        QStringList out;
        for (const QVariant &r : section["rows"].toList())
            out << r.toMap()["bill"].toString();
        return out;
    };
    EXPECT_EQ(bills(m["biggest"].toMap()), QStringList({"S3", "S1", "S2"}));
    EXPECT_EQ(bills(m["oldest"].toMap()), QStringList({"S2", "S3", "S1"}));
    EXPECT_EQ(m["oldest"].toMap()["more"].toString(), "");
    EXPECT_EQ(m["showing"].toString(), "Showing 3 of 3 · oldest first");
    EXPECT_TRUE(
        m["biggest"].toMap()["explain"].toString().contains("Age = days past due (bill date where none)"));
}

TEST(AgeingListBodiesTest, ConcentrationSplitsTheTopGroupFromTheRestInTheSidesWords)
{
    BodyFixture f("pareto", listParties(12));
    // The figures agree with the rows: the first ten of 12 hold 75,000 of 78,000, which is 96.2%.
    // The rest is then 100 - 96.2 = 3.8%, and 12 - 10 leaves 2 parties for the button.
    f.answer.position = {{"k", 10}, {"n", 12}, {"total", 78000}, {"topk", 75000}, {"share", 96.2}};
    QVariantMap m = RavOzeParetoBody::_paretoConcentrationBody(f.inputs());
    EXPECT_EQ(listRows(m).size(), 10);
    EXPECT_EQ(m["button"].toString(), "Show the other 2 customers");
    EXPECT_EQ(m["split"].toMap()["left"].toString(), "Top 10 customers · 96.2%");
    EXPECT_EQ(m["split"].toMap()["right"].toString(), "The other 2 · 3.8%");
    EXPECT_EQ(m["summary"].toString(), "These 10 customers = 96.2% of everything owed to you");
    EXPECT_TRUE(m["detail"].toString().endsWith("Chase these 10 and you've chased almost all of it."));
    EXPECT_EQ(listRows(m)[0].toMap()["phrase"].toString(), "of what you're owed");

    // Only the side changes, so customers become suppliers, "Chase" becomes "Settle" and the rows
    // take the expense colour. The bind stays in place for the remaining checks.
    f.decoded.binds = {{"_ageing_side", "payables"}};
    m = RavOzeParetoBody::_paretoConcentrationBody(f.inputs());
    EXPECT_EQ(m["button"].toString(), "Show the other 2 suppliers");
    EXPECT_TRUE(m["detail"].toString().endsWith("Settle these 10 and you've settled almost all of it."));
    EXPECT_EQ(listRows(m)[0].toMap()["color"].toString(), OnbTheme::base(RavOzeFamily::expense).name());

    // A share of 100 leaves no rest part; 0.4 no top part; a zero total reads 0.0%.
    f.answer.position = {{"k", 10}, {"n", 12}, {"total", 0}, {"share", 100}};
    m = RavOzeParetoBody::_paretoConcentrationBody(f.inputs());
    EXPECT_EQ(m["split"].toMap()["rest"].toInt(), 0);
    EXPECT_EQ(m["split"].toMap()["right"].toString(), "The other 2 · 0.0%");
    EXPECT_EQ(listRows(m)[0].toMap()["share"].toString(), "0.0%");
    f.answer.position["share"] = 0.4;
    EXPECT_EQ(RavOzeParetoBody::_paretoConcentrationBody(f.inputs())["split"].toMap()["top"].toInt(), 0);

    // An empty block: a top of 0, and the button offers every party.
    f.answer.position = Json::object();
    // With no n in the block, the button's 12 has to come from the rows themselves. It says
    // suppliers because the payables bind is still set.
    m = RavOzeParetoBody::_paretoConcentrationBody(f.inputs());
    EXPECT_EQ(m["heading"].toString(), "Your top 0");
    EXPECT_TRUE(listRows(m).isEmpty());
    EXPECT_EQ(m["button"].toString(), "Show the other 12 suppliers");
}

namespace ageing_list_bodies_test {

class AgeingListScreenTest : public ::testing::Test
{
protected:
    // One set of fakes serves every page a test opens, so the list of opened questions keeps
    // growing until it is cleared. It must also come before ports, which is built from it.
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports{fakes};

    // Opens the page on a single reply, then overwrites the composed answer's kind, body and
    // position, so a test can pick a list body without a reply that would lead to it. It returns
    // null when the page gives no screen state, so callers assert on the result before using it.
    RavOzeAnswerScreenState *open(AnswerPage &page, Json rows, const QString &body,
                                  Json binds = Json::object(), Json position = Json::object())
    {
        fakes.attempts = {answered(std::move(rows))};
        RavOzeAnswerScreenState *s = page.open(
            "Ageing", questionOf("party_ageing_outstanding", std::move(binds)), januaryCtx(), {1000, 3000});
        if (!s)
            return nullptr;
        // The callback refers to this method's own arguments, so it has to run before open
        // returns.
        s->run()->setAnswerForTest([&](ComposedAnswer &a) {
            a.kind = "ageing";
            a.body = body;
            a.position = position;
        });
        // Lets the page redraw for the replaced answer before anyone counts its rows.
        page.h.settle(100);
        return s;
    }
};

} // namespace ageing_list_bodies_test

TEST_F(AgeingListScreenTest, EachListGrowsOnItsOwnButtonAndItsNamesOpenThePartysBills)
{
    // Age and amount rise together from bill 0 to bill 29, giving 30 distinct bills for both
    // sections to rank.
    Json spot = Json::array();
    for (int i = 0; i < 30; ++i)
        spot.push_back(listBill("P" + std::to_string(i), "S" + std::to_string(i), i, 100 + i));
    {
        AnswerPage page;
        RavOzeAnswerScreenState *s = open(page, spot, "spotlight");
        ASSERT_NE(s, nullptr);
        // The two sections have their own limits: the biggest stay at five, while the oldest start
        // at eight. A click adds 20, so 8 becomes 28, and the next stops at 30.
        EXPECT_EQ(page.visible("spotlightBiggestRow"), 5);
        EXPECT_EQ(page.visible("spotlightOldestRow"), 8);
        EXPECT_EQ(page.shown("spotlightMore")->property("text").toString(), "Show more of the 30 open bills");
        page.click("spotlightMore");
        EXPECT_EQ(page.visible("spotlightOldestRow"), 28);
        page.click("spotlightMore");
        EXPECT_EQ(page.visible("spotlightOldestRow"), 30);
        EXPECT_EQ(page.visible("spotlightMore"), 0);
        EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
    }
    {
        AnswerPage page;
        RavOzeAnswerScreenState *s = open(page, listParties(25), "above_x");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(page.visible("aboveXRow"), 10);
        page.expectOutlinedButton("aboveXLoadMore");
        // Two clicks are needed, 10 to 20 and then 20 to 25, before the button goes away.
        page.click("aboveXLoadMore");
        page.click("aboveXLoadMore");
        EXPECT_EQ(page.visible("aboveXRow"), 25);
        EXPECT_EQ(page.visible("aboveXLoadMore"), 0);
        // Many rows carry this name; the click lands on the first, so the largest party, Party 1,
        // is the one opened.
        page.click("aboveXParty");
        ASSERT_EQ(fakes.opened.size(), 1u);
        EXPECT_EQ(fakes.opened[0].first, "Party 1 · pending bills");
        EXPECT_EQ(fakes.opened[0].second.binds.value("party", ""), "Party 1");
        EXPECT_EQ(fakes.opened[0].second.binds.value("_ageing_detail", ""), "bill");
        EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
    }
    {
        AnswerPage page;
        RavOzeAnswerScreenState *s =
            open(page, listParties(12), "pareto", Json::object(),
                 {{"k", 10}, {"n", 12}, {"total", 78000}, {"topk", 75000}, {"share", 96.2}});
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(page.visible("paretoRow"), 10);
        // Unlike the lists that grow in steps, one click here reveals the whole remainder.
        page.click("paretoShowAll");
        EXPECT_EQ(page.visible("paretoRow"), 12);
        EXPECT_EQ(page.visible("paretoShowAll"), 0);
        EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
    }
    {
        // The tap on Party 1 above is still recorded in the shared fakes. Without this the size
        // check below would find two openings instead of one.
        fakes.opened.clear();
        AnswerPage page;
        // The body name is empty, so the due-soon body is chosen from the binds. Asha has two days
        // left and Ravi six, so the first name to tap is Asha.
        RavOzeAnswerScreenState *s =
            open(page, Json::array({listBill("Asha", "B1", -2, 100), listBill("Ravi", "B2", -6, 200)}), "",
                 {{"_ageing_rule", "due_soon"}, {"_ageing_days", 7}});
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->bodies()->qml(), "RavOzeDueSoonBody");
        EXPECT_EQ(page.visible("dueSoonRow"), 2);
        page.click("dueSoonParty");
        ASSERT_EQ(fakes.opened.size(), 1u);
        EXPECT_EQ(fakes.opened[0].first, "Asha · pending bills");
        // The tapped party's bills are a question of their own and must not inherit the rule or
        // the window of the list they were opened from.
        EXPECT_FALSE(fakes.opened[0].second.binds.contains("_ageing_rule"));
        EXPECT_FALSE(fakes.opened[0].second.binds.contains("_ageing_days"));
        EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
    }
}

TEST_F(AgeingListScreenTest, TheForecastTilesStandAboveTheHeadline)
{
    AnswerPage page;
    // With tipping at 0 the second label needs only n, so no future_date is given.
    RavOzeAnswerScreenState *s = open(page, Json::array({listBill("Asha", "B1", -2, 100)}), "forecast",
                                      {{"_c4x_analysis", "forecast"}},
                                      {{"overdue_now", 120000},
                                       {"tipping", 0},
                                       {"overdue_future", 120000},
                                       {"n", 7},
                                       {"as_on", "01-Apr-2025"}});
    ASSERT_NE(s, nullptr);
    ASSERT_NE(page.shown("forecastTiles"), nullptr);
    QStringList labels;
    for (QQuickItem *i : page.h.items("forecastLabel"))
        labels << i->property("text").toString();
    // The order matters as well as the words: today's tile comes first, then the one for the end
    // of the window.
    EXPECT_EQ(labels, QStringList({"Overdue today (as on 01-Apr-2025)", "Nothing tips over in 7 days"}));
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
}

} // namespace zuvo::test
