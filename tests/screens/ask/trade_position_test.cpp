// The trade position body: the two clocks and who finances whom, the sides with their tails past 90
// days, the net as a reconciliation, and a side opening its party-wise list over the screen's window.
#include "screens/ask/answer_page_support.h"
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/bodies/rav_oze_custom_bodies.h"
#include "screens/ask/bodies/rav_oze_trade_position_body.h"
#include "screens/ask/rav_oze_answer_ageing.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace trade_position_test {

// Holds the parts a body is built from, so a test can change one of them and ask for the model or
// a follow-up again.
struct Fixture
{
    ComposedAnswer answer;
    AskZuvoResult result;
    AskZuvoDecoded decoded;

    // Put together afresh on each call, so changes a test makes to decoded are picked up. The
    // window is fixed here, and the follow-up test expects exactly these two dates back.
    RavOzeBodyInputs inputs() const
    {
        RavOzeBodyInputs in{answer, result, decoded};
        in.effective = decoded;
        in.fromYmd = QStringLiteral("20240401");
        in.toYmd = QStringLiteral("20250115");
        return in;
    }
    QVariantMap model(Json position)
    {
        // This name makes the custom body lookup choose the trade position; going through the
        // lookup tests that choice along with the model.
        answer.body = QStringLiteral("position");
        answer.position = std::move(position);
        const std::optional<RavOzeCustomBody> body = RavOzeCustomBodies::_customBody(inputs());
        // Not a fatal check, because gtest allows those only in functions returning void. A wrong
        // body is reported here, and a missing one yields an empty map instead of a crash.
        EXPECT_TRUE(body && body->qml == "RavOzeTradePositionBody");
        return body ? body->model : QVariantMap();
    }
};

// A missing list or an index past its end gives an empty map, so a lost row shows up as a failed
// comparison and not as a crash.
QVariantMap at(const QVariantMap &model, const char *list, int i)
{
    return model.value(QLatin1String(list)).toList().value(i).toMap();
}

// The net equals 1250000 − 830000, and the oldest payable has a fraction so that its rounding to
// whole days can be seen.
Json fullBlock()
{
    return {{"recv_total", 1250000}, {"pay_total", 830000},   {"net", 420000},     {"recv_avg_days", 45},
            {"pay_avg_days", 60},    {"recv_over90", 180000}, {"pay_over90", 0},   {"recv_parties", 14},
            {"pay_parties", 9},      {"recv_oldest", 212},    {"pay_oldest", 75.4}};
}

} // namespace trade_position_test

using namespace trade_position_test;

TEST(TradePositionTest, TheClockSaysWhoFinancesWhom)
{
    struct Case
    {
        double collect, pay;
        // Each gauge is its rounded age over the longer of the two, so the longer is full: 45
        // against 60 gives 0.75 and 1. The floor is 0.03, which also covers two zero ages, where
        // there is nothing to divide by.
        double collectFill, payFill;
        const char *collectDays, *payDays;
        // The gap is taken between the rounded ages. 30.5 becomes 31, so against 31 there is no
        // gap and both gauges are full; 0.4 becomes 0, so against 100 the gap is 100 days.
        const char *note;
    } cases[] = {
        {45, 60, 0.75, 1.0, "45d", "60d",
         "Suppliers give you 15 days more than you give customers, so on average they finance your trade."},
        {30, 31, 30.0 / 31, 1.0, "30d", "31d",
         "Suppliers give you 1 day more than you give customers, so on average they finance your trade."},
        {31, 30, 1.0, 30.0 / 31, "31d", "30d",
         "You give customers 1 day more than your suppliers give you, so on average you finance the trade."},
        {90, 20, 1.0, 20.0 / 90, "90d", "20d",
         "You give customers 70 days more than your suppliers give you, so on average you finance the "
         "trade."},
        // Halves round away from zero; a tiny age still shows a sliver of gauge.
        {30.5, 31, 1.0, 1.0, "31d", "31d", "You collect and pay on the same clock."},
        {0, 0, 0.03, 0.03, "0d", "0d", "You collect and pay on the same clock."},
        {0.4, 100, 0.03, 1.0, "0d", "100d",
         "Suppliers give you 100 days more than you give customers, so on average they finance your trade."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.collect << " / " << c.pay);
        Fixture f;
        // Only the two ages are given; the rest of the block is absent and must not disturb the
        // clock.
        const QVariantMap m = f.model({{"recv_avg_days", c.collect}, {"pay_avg_days", c.pay}});
        // Gauge 0 is the collecting side and gauge 1 the paying side, the same order as the sides
        // list.
        EXPECT_DOUBLE_EQ(at(m, "gauges", 0)["fill"].toDouble(), c.collectFill);
        EXPECT_DOUBLE_EQ(at(m, "gauges", 1)["fill"].toDouble(), c.payFill);
        EXPECT_EQ(at(m, "gauges", 0)["days"].toString(), c.collectDays);
        EXPECT_EQ(at(m, "gauges", 1)["days"].toString(), c.payDays);
        EXPECT_EQ(m["note"].toString(), QString::fromUtf8(c.note));
    }
}

TEST(TradePositionTest, AFullBlockReadsBothSidesAndTheNetUnchanged)
{
    Fixture f;
    Json block = fullBlock();
    block["net"] = 400000; // not recomputed from the totals
    const QVariantMap m = f.model(block);
    EXPECT_EQ(m["clock"].toString(), "You wait about 45 days to be paid, and take about 60 days to pay.");
    EXPECT_EQ(at(m, "gauges", 0)["color"].toString(), "#16a34a");
    EXPECT_EQ(at(m, "gauges", 1)["color"].toString(), "#ef4444");
    // Only the end is compared, because the sentence on who finances whom comes first. One side
    // with a tail is enough to add this one, and it then names both amounts, even a zero.
    EXPECT_TRUE(m["note"].toString().endsWith(
        " Watch the tails: ₹1.80 L owed to you and ₹0 you owe have crossed 90 days."))
        << m["note"].toString().toStdString();

    const QVariantMap recv = at(m, "sides", 0), pay = at(m, "sides", 1);
    EXPECT_EQ(recv["title"].toString(), "Owed to you");
    EXPECT_EQ(recv["sub"].toString(), "14 parties · oldest 212d");
    EXPECT_EQ(recv["amount"].toString(), "₹12.50 L");
    // The sides use the short form in lakhs, where 180000 is ₹1.80 L; the reconciliation rows
    // further down give the same kind of amount in full.
    EXPECT_EQ(recv["tail"].toString(), "₹1.80 L past 90");
    EXPECT_TRUE(recv["tailAdverse"].toBool());
    EXPECT_TRUE(recv["receivables"].toBool());
    EXPECT_EQ(pay["title"].toString(), "You owe");
    // The oldest age of 75.4 days is shown as 75.
    EXPECT_EQ(pay["sub"].toString(), "9 parties · oldest 75d");
    EXPECT_EQ(pay["tail"].toString(), "nothing past 90");
    EXPECT_FALSE(pay["tailAdverse"].toBool());
    EXPECT_FALSE(pay["receivables"].toBool());

    EXPECT_EQ(at(m, "recon", 0)["value"].toString(), "+ ₹12,50,000");
    EXPECT_EQ(at(m, "recon", 1)["value"].toString(), "− ₹8,30,000");
    // The last row takes its amount from the block: the rows above it differ by 4,20,000, yet
    // 4,00,000 is shown. Its sign chooses the label.
    EXPECT_EQ(at(m, "recon", 2)["label"].toString(), "Net in your favour");
    EXPECT_EQ(at(m, "recon", 2)["value"].toString(), "₹4,00,000");
    EXPECT_TRUE(at(m, "recon", 2)["strong"].toBool());
    EXPECT_FALSE(at(m, "recon", 0)["strong"].toBool());
}

TEST(TradePositionTest, TailsAndTheNetAtTheirEdges)
{
    struct Case
    {
        Json block;
        // Tells whether the note should carry the sentence on the tails.
        bool tails;
        // The limit lies at half a paisa: 0.004 is nothing, while 0.006 counts as a tail although
        // it is still printed as ₹0.
        const char *recvTail, *payTail;
        // The direction is told by the label and the colour, so −25000.5 is printed without a
        // minus. A net of zero counts as in favour.
        const char *net, *netValue, *netColour;
    } cases[] = {
        // An empty block: everything at zero, in favour.
        {Json::object(), false, "nothing past 90", "nothing past 90", "Net in your favour", "₹0", "#16a34a"},
        // Half a paisa is nothing past 90.
        {{{"recv_over90", 0.004}, {"pay_over90", 0}},
         false,
         "nothing past 90",
         "nothing past 90",
         "Net in your favour",
         "₹0",
         "#16a34a"},
        {{{"pay_over90", 0.006}},
         true,
         "nothing past 90",
         "₹0 past 90",
         "Net in your favour",
         "₹0",
         "#16a34a"},
        {{{"net", -25000.5}},
         false,
         "nothing past 90",
         "nothing past 90",
         "Net against you",
         "₹25,000.50",
         "#991b1b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.block.dump());
        // A new fixture for each case, so nothing of the previous block carries over.
        Fixture f;
        const QVariantMap m = f.model(c.block);
        EXPECT_EQ(m["note"].toString().contains("Watch the tails"), c.tails);
        EXPECT_EQ(at(m, "sides", 0)["tail"].toString(), QString::fromUtf8(c.recvTail));
        EXPECT_EQ(at(m, "sides", 1)["tail"].toString(), QString::fromUtf8(c.payTail));
        EXPECT_EQ(at(m, "recon", 2)["label"].toString(), c.net);
        EXPECT_EQ(at(m, "recon", 2)["value"].toString(), QString::fromUtf8(c.netValue));
        EXPECT_EQ(at(m, "recon", 2)["color"].toString(), c.netColour);
    }
}

TEST(TradePositionTest, ASideOpensItsPartyWiseListOverTheWindow)
{
    Fixture f;
    // The starting binds hold one key that must change, the detail, one that must go, the
    // analysis, and one that must stay, the ageing rule.
    f.decoded = questionOf("party_ageing_outstanding", {{"_ageing_side", "receivables"},
                                                        {"_ageing_detail", "position"},
                                                        {"_c4x_analysis", "trade_position"},
                                                        {"_ageing_rule", "fifo"}});
    // Set to something only so that the check at the end can show it is cleared for the list.
    f.decoded.builtin.valueBasis = QStringLiteral("invoice");
    const struct
    {
        bool receivables;
        const char *title, *side;
    } cases[] = {{true, "Debtors · who owes you (party-wise)", "receivables"},
                 {false, "Creditors · whom you owe (party-wise)", "payables"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.side);
        // Builds the follow-up from the inputs and the side tapped. The side comes from the flag
        // and not from the binds, which say receivables in both cases.
        const RavOzeFollowUp up = RavOzeTradePositionBody::openSide(f.inputs(), c.receivables);
        EXPECT_EQ(up.title, QString::fromUtf8(c.title));
        // The whole object is compared, so a key left over from the position question fails the
        // test as surely as a missing one.
        EXPECT_EQ(up.decoded.binds,
                  Json({{"_ageing_side", c.side}, {"_ageing_detail", "party"}, {"_ageing_rule", "fifo"}}));
        const AskZuvoBuiltinSpec &b = up.decoded.builtin;
        EXPECT_EQ(b.reportKey, "party_ageing_outstanding");
        EXPECT_EQ(b.entityKey, "");
        // The dates are those of the inputs' window; the starting question was built without any.
        EXPECT_EQ(b.fromDate, QString("20240401"));
        EXPECT_EQ(b.toDate, QString("20250115"));
        EXPECT_EQ(b.title, QString::fromUtf8(c.title));
        EXPECT_EQ(b.valueBasis, "");
    }
}

namespace trade_position_test {

// The ports are built from the fakes and so have to be declared after them.
class TradePositionScreenTest : public ::testing::Test
{
protected:
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports{fakes};
};

} // namespace trade_position_test

TEST_F(TradePositionScreenTest, ThePageDrawsThreeCardsAndASideOpensItsList)
{
    // The rows alone would make an ordinary answer; the "position" block beside them is what turns
    // the page into this body.
    fakes.attempts = {answered(Json::array({{{"Side", "Owed to you"}, {"Amount", 1250000}},
                                            {{"Side", "You owe"}, {"Amount", 830000}}}),
                               {{"position", fullBlock()}})};
    AnswerPage page;
    // The window ends on 20241231, before the January date of the context, so the date check at
    // the end shows that the list takes the window of the screen.
    RavOzeAnswerScreenState *s =
        page.open("Trade position",
                  questionOf("party_ageing_outstanding", {{"_ageing_detail", "position"}},
                             QString("20240401"), QString("20241231")),
                  januaryCtx());
    ASSERT_NE(s, nullptr);
    // Fatal, because the counts that follow mean nothing if another body was chosen.
    ASSERT_EQ(s->run()->answer().body, "position");
    EXPECT_EQ(page.visible("tradePositionBody"), 1);
    EXPECT_EQ(page.visible("tradeGauge"), 2);
    EXPECT_EQ(page.visible("tradeSide"), 2);
    EXPECT_EQ(page.visible("tradeRecon"), 3);
    // The custom body takes the place of the general one; both must not be drawn together.
    EXPECT_EQ(page.visible("answerBody"), 0);
    EXPECT_EQ(page.shown("tradeClock")->property("text").toString(),
              "You wait about 45 days to be paid, and take about 60 days to pay.");
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();

    // Two items carry this name, and the title below shows that the click lands on the receivables
    // side.
    page.click("tradeSide");
    ASSERT_EQ(fakes.opened.size(), 1u);
    EXPECT_EQ(fakes.opened[0].first, "Debtors · who owes you (party-wise)");
    EXPECT_EQ(fakes.opened[0].second.builtin.fromDate, QString("20240401"));
    EXPECT_EQ(fakes.opened[0].second.builtin.toDate, QString("20241231"));
    // The opened question asks for the party list and no longer for the position, so the tap leads
    // on and does not open this page again.
    EXPECT_EQ(RavOzeAnswerAgeing::bindText(fakes.opened[0].second.binds, "_ageing_detail"), "party");
}

} // namespace zuvo::test
