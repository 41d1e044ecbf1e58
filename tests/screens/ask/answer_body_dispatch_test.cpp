// The bespoke bodies: which composed kind gets one, the payment queue's due bills and the salary
// composition's strip and legend, and the page drawing the chosen body in place of the renderer.
#include "rav_oze/theme/onb_theme.h"
#include "screens/ask/answer_page_support.h"
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/bodies/rav_oze_custom_bodies.h"
#include "screens/ask/bodies/rav_oze_queue_body.h"
#include "screens/ask/bodies/rav_oze_salary_body.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_body_dispatch_test {

// The kind in answer.body picks the body. The queue then works from the view rows and the salary
// body from answer.position, so a test fills in just the part it needs and leaves the rest at
// defaults.
struct Fixture
{
    ComposedAnswer answer;
    AskZuvoResult result;
    AskZuvoDecoded decoded;

    // Builds new inputs at each call, so a test can change the answer and ask again with the same
    // fixture.
    RavOzeBodyInputs inputs(Json viewRows = Json::array()) const
    {
        RavOzeBodyInputs in{answer, result, decoded};
        in.viewRows = std::move(viewRows);
        return in;
    }
};

// The age is Json rather than a number so that a test can pass text. A null age leaves the column
// out altogether, which is a different input from an age of 0.
Json bill(const char *party, const char *no, Json age, double amount)
{
    Json row{{"Party", party}, {"Bill No.", no}, {"Payable Outstanding", amount}};
    if (!age.is_null())
        row["Age Days"] = age;
    return row;
}

// Names count up from "Head 1". Shares are taken as given and not worked out from the amounts, so
// a test can put a share exactly on or just under a limit.
Json components(const std::vector<std::pair<double, double>> &amountAndShare)
{
    Json list = Json::array();
    int i = 0;
    for (const auto &[amount, share] : amountAndShare)
        list.push_back({{"name", "Head " + std::to_string(++i)}, {"amount", amount}, {"share", share}});
    return list;
}

// A missing key gives an empty list, the same as a list with nothing in it, so size checks cover
// both.
QVariantList listOf(const RavOzeCustomBody &body, const char *key)
{
    return body.model.value(QLatin1String(key)).toList();
}

} // namespace answer_body_dispatch_test

using namespace answer_body_dispatch_test;

// The table also pins the misses: "Queue" shows that the match is case-sensitive, and an unknown
// or empty kind gets no body.
TEST(AnswerBodyDispatchTest, OnlyTheKindsWithABuiltBodyGetOne)
{
    const std::pair<const char *, const char *> cases[] = {
        {"queue", "RavOzeQueueBody"},
        {"salary_cost", "RavOzeSalaryBody"},
        // Their bodies come later: until then the page falls through to its next rule.
        {"pareto", "RavOzeParetoBody"},
        {"position", "RavOzeTradePositionBody"},
        {"spotlight", "RavOzeSpotlightBody"},
        {"on_account", ""},
        {"age_heatmap", "RavOzeAgeHeatmapBody"},
        {"above_x", "RavOzeAboveXBody"},
        {"cash_flow", "RavOzeCashFlowBody"},
        {"Queue", ""},
        {"ranked", ""},
        {"", ""}};
    for (const auto &[kind, qml] : cases) {
        SCOPED_TRACE(kind);
        Fixture f;
        f.answer.body = QLatin1String(kind);
        // One head with a total that isn't zero goes to each kind, so the salary body has
        // something to draw and the other kinds show that the choice follows the kind, not the
        // data.
        f.answer.position = {{"components", components({{100, 100}})}, {"total", 100}};
        const RavOzeCustomBodies::Choice choice = RavOzeCustomBodies::choose(f.inputs());
        EXPECT_EQ(choice.body ? choice.body->qml : QString(), QLatin1String(qml));
        // The flag and the optional body have to agree for hits and misses alike.
        EXPECT_EQ(choice.custom, choice.body.has_value());
    }
}

TEST(AnswerBodyDispatchTest, TheQueueListsTheWeeksDueBillsMostOverdueFirst)
{
    // A positive age is days overdue and a negative one is days still to go. The total row is
    // dropped despite its age of 99, -8 falls just outside the week and -7 just inside. That
    // leaves ages 30, 0, 0 and -7, the missing age and the text "12" both counting as 0.
    Json rows = Json::array({bill("TOTAL", "", 99, 1e6), bill("Far Ahead", "B-8", -8, 500),
                             bill("Next Week", "B-7", -7, 700), bill("Late Ltd", "B-30", 30, -3000),
                             bill("", "B-0", Json(), 100), bill("Texty", "B-t", "12", 200)});
    Fixture f;
    f.answer.body = "queue";
    const RavOzeCustomBody body = *RavOzeCustomBodies::_customBody(f.inputs(rows));
    const QVariantList shown = listOf(body, "rows");
    ASSERT_EQ(shown.size(), 4);
    // The two bills that count as due today keep their input order. Only the overdue bill is
    // tinted, the one without a party name can't be tapped, and the amount of -3000 is shown as a
    // magnitude.
    const struct
    {
        QString party, sub, amount;
        bool tinted, tappable;
    } expected[] = {{"Late Ltd", "B-30 · was due 30d ago", "₹3,000", true, true},
                    {"", "B-0 · due today", "₹100", false, false},
                    {"Texty", "B-t · due today", "₹200", false, true},
                    {"Next Week", "B-7 · due in 7d", "₹700", false, true}};
    for (int i = 0; i < 4; ++i) {
        const QVariantMap row = shown[i].toMap();
        SCOPED_TRACE(i);
        EXPECT_EQ(row["rank"].toInt(), i + 1);
        EXPECT_EQ(row["party"].toString(), expected[i].party);
        EXPECT_EQ(row["sub"].toString(), expected[i].sub);
        EXPECT_EQ(row["amount"].toString(), expected[i].amount);
        EXPECT_EQ(row["tinted"].toBool(), expected[i].tinted);
        EXPECT_EQ(row["tappable"].toBool(), expected[i].tappable);
    }
    // Four rows fit under the limit, so there is no remainder to announce, and the empty text
    // stays blank because there are rows.
    EXPECT_EQ(body.model["more"].toString(), "");
    EXPECT_EQ(body.model["empty"].toString(), "");
    // "Payable Outstanding" is the expense family's.
    EXPECT_EQ(body.model["base"].toString(), OnbTheme::base(RavOzeFamily::expense).name());
}

TEST(AnswerBodyDispatchTest, TheQueueShowsTenThenCountsTheRestOrSaysNothingIsDue)
{
    // Ages 0 to 12 are all due, so thirteen bills qualify. They go in with the least overdue
    // first, so the 12-day bill at the top proves the sort, and 13 less the 10 shown gives the
    // "+3".
    Json thirteen = Json::array();
    for (int i = 0; i < 13; ++i)
        thirteen.push_back(bill("P", "B", i, 10));
    Fixture f;
    f.answer.body = "queue";
    RavOzeCustomBody body = *RavOzeCustomBodies::_customBody(f.inputs(thirteen));
    EXPECT_EQ(listOf(body, "rows").size(), 10);
    EXPECT_EQ(listOf(body, "rows").front().toMap()["sub"].toString(), "B · was due 12d ago");
    EXPECT_EQ(body.model["more"].toString(), "+3 more in the full list");

    // A bill due in 30 days is outside the week. The body is still chosen and carries a message
    // instead of rows.
    body = *RavOzeCustomBodies::_customBody(f.inputs(Json::array({bill("P", "B", -30, 10)})));
    EXPECT_TRUE(listOf(body, "rows").isEmpty());
    EXPECT_EQ(body.model["empty"].toString(), "Nothing is due this week.");
}

// The first five heads get a slice each and the last two, 40 and 20, fold into a sixth of weight
// 60. The weights then add up to the total of 1000, while the legend still lists seven heads.
TEST(AnswerBodyDispatchTest, TheSalaryStripHasFiveSlicesAndTheRestWithLabelsFromFourteenPerCent)
{
    Fixture f;
    f.answer.body = "salary_cost";
    // Shares of 14.0 and 13.9 sit on either side of the label limit. The credit head is kept apart
    // from the components, so it reaches the notes without changing a slice.
    f.answer.position = {
        {"components",
         components({{400, 40}, {200, 20}, {140, 14.0}, {139, 13.9}, {61, 6.1}, {40, 4}, {20, 2}})},
        {"credit_heads", Json::array({{{"name", "Staff loan recovery"}, {"amount", 1500}}})},
        {"total", 1000},
        {"tap_ledgers", true}};
    const RavOzeCustomBody body = *RavOzeCustomBodies::_customBody(f.inputs());
    const QVariantList slices = listOf(body, "slices"), legend = listOf(body, "legend");
    ASSERT_EQ(slices.size(), 6);
    ASSERT_EQ(legend.size(), 7);
    // The rest slice would be 6%, under the limit as well, so the last three labels are blank.
    const QStringList labels = {"40.0%", "20.0%", "14.0%", "", "", ""};
    const QList<int> weights = {400, 200, 140, 139, 61, 60};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const QVariantMap s = slices[i].toMap();
        EXPECT_EQ(s["label"].toString(), labels[i]);
        EXPECT_EQ(s["weight"].toInt(), weights[i]);
        // The shade depends on the slice's place among six, not on its amount.
        EXPECT_EQ(s["color"].toString(), OnbTheme::shade(OnbFamily::expense, i, 6).name());
        // Text turns dark from the third slice on, where the fill has become lighter.
        EXPECT_EQ(s["darkText"].toBool(), i >= 2);
    }
    // Without this, the colour checks below would also pass if each slice had the same shade.
    EXPECT_NE(slices[0].toMap()["color"], slices[5].toMap()["color"]);
    const QString rest = slices[5].toMap()["color"].toString();
    // Heads six and seven share the rest slice's colour, because that is where a reader finds them
    // in the strip.
    EXPECT_EQ(legend[5].toMap()["color"].toString(), rest);
    EXPECT_EQ(legend[6].toMap()["color"].toString(), rest);
    EXPECT_EQ(legend[0].toMap()["amount"].toString(), "₹400  ·  40.0%");
    EXPECT_TRUE(legend[0].toMap()["tappable"].toBool());
    // The caption counts heads, not slices: seven, although the strip has six parts.
    EXPECT_EQ(body.model["caption"].toString(), "One cost, 7 heads · darker = bigger slice.");
    EXPECT_EQ(body.model["notes"].toStringList(),
              QStringList{"Staff loan recovery nets to the credit side · ₹1,500 of recoveries over bookings; "
                          "kept out of the bar, counted in the KPIs."});
}

TEST(AnswerBodyDispatchTest, ASalaryOfOneHeadSaysSoAndANilTotalDrawsNothing)
{
    Fixture f;
    f.answer.body = "salary_cost";
    // The position has no tap_ledgers here, so the legend row must not be tappable, in contrast to
    // the test above.
    f.answer.position = {{"components", components({{100, 100}})}, {"total", 100}};
    RavOzeCustomBody body = *RavOzeCustomBodies::_customBody(f.inputs());
    EXPECT_EQ(body.model["caption"].toString(), "All of it sits in one head.");
    EXPECT_EQ(listOf(body, "slices").size(), 1);
    EXPECT_FALSE(listOf(body, "legend").front().toMap()["tappable"].toBool());

    // Three ways to have nothing to draw: a zero total, no heads, and no position at all. Each
    // must leave the model empty rather than divide by the total or draw a blank strip.
    for (const Json &position : {Json{{"components", components({{100, 100}})}, {"total", 0}},
                                 Json{{"components", Json::array()}, {"total", 100}}, Json::object()}) {
        f.answer.position = position;
        body = *RavOzeCustomBodies::_customBody(f.inputs());
        EXPECT_EQ(body.qml, "RavOzeSalaryBody"); // still the body: nothing else draws
        EXPECT_TRUE(body.model.isEmpty()) << position.dump();
    }
}

namespace answer_body_dispatch_test {

class AnswerBodyDispatchScreenTest : public ::testing::Test
{
protected:
    // The fakes come first because the ports are built from them, and members are destroyed in
    // reverse, so the ports go while the fakes still exist.
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports{fakes};
};

} // namespace answer_body_dispatch_test

TEST_F(AnswerBodyDispatchScreenTest, TheQueueDrawsInPlaceOfTheRendererAndOtherKindsFallThrough)
{
    Json rows = Json::array();
    // Ages run from 20 down to 8, so all thirteen bills are overdue and the limit of ten is what
    // shortens the list.
    for (int i = 0; i < 13; ++i)
        rows.push_back(bill("Supplier", "B", 20 - i, 1000));
    // The reply has to be in place before the page opens, since opening runs the question.
    fakes.attempts = {answered(rows)};
    AnswerPage queue;
    RavOzeAnswerScreenState *s =
        queue.open("Pay queue",
                   questionOf("party_ageing_outstanding",
                              {{"_c4x_analysis", "pay_queue"}, {"_ageing_side", "payables"}}),
                   januaryCtx());
    ASSERT_NE(s, nullptr);
    // Here the kind comes from composing the answer to a pay queue question, whereas the tests
    // above set it by hand.
    ASSERT_EQ(s->run()->answer().body, "queue");
    EXPECT_TRUE(s->bodies()->custom());
    EXPECT_EQ(queue.visible("queueBody"), 1);
    EXPECT_EQ(queue.visible("queueRow"), 10);
    EXPECT_EQ(queue.shown("queueMore")->property("text").toString(), "+3 more in the full list");
    // The bespoke body takes the renderer's place; both visible at once would show the answer
    // twice.
    EXPECT_EQ(queue.visible("answerBody"), 0);
    EXPECT_TRUE(queue.warnings.isEmpty()) << queue.warnings.join("\n").toStdString();

    fakes.attempts = {answered(Json::array({{{"Customer", "A"}, {"Sales", 10}}}))};
    AnswerPage sales;
    s = sales.open("Sales", questionOf("customer_wise_sales"), januaryCtx());
    ASSERT_NE(s, nullptr);
    // An empty name means that no bespoke body was chosen, and the renderer's own body must then
    // be the one drawn.
    EXPECT_EQ(s->bodies()->qml(), "");
    EXPECT_EQ(sales.visible("customBody"), 0);
    EXPECT_EQ(sales.visible("answerBody"), 1);
    EXPECT_TRUE(sales.warnings.isEmpty()) << sales.warnings.join("\n").toStdString();
}

} // namespace zuvo::test
