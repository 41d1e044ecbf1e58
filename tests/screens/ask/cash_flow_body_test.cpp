// The cash-flow body as drawn: the strip, the tables of each view with their cell texts, styles and
// taps, the transfers note and the open-ledger button, and the page drawing it with its follow-ups.
#include "rav_oze/renderer/answer_table_support.h"
#include "screens/ask/answer_page_support.h"
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/bodies/rav_oze_cash_flow_body.h"
#include "screens/ask/bodies/rav_oze_custom_bodies.h"
#include "screens/ask/rav_oze_answer_ageing.h"

#include <QVariantList>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace cash_flow_body_test {

using Body = RavOzeCashFlowBody;

// The body reads its data from the answer's position block, so the result is left empty and a test
// varies only the block it passes in.
struct CfFixture
{
    ComposedAnswer answer;
    AskZuvoResult result;
    // The question covers the whole year from 20240401, while the blocks below that carry dates
    // start on 20241001. The gap lets a test see which of the two a follow-up takes its period
    // from.
    AskZuvoDecoded decoded =
        questionOf("cash_flow", {{"_cf_view", "identity"}}, QString("20240401"), QString("20250331"));

    explicit CfFixture(Json position)
    {
        answer.body = QStringLiteral("cash_flow");
        answer.position = std::move(position);
    }
    RavOzeBodyInputs inputs() const
    {
        RavOzeBodyInputs in{answer, result, decoded};
        in.effective = decoded;
        return in;
    }
    // Checks that the inputs lead to this body and returns its model. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value; with no body the map is empty, and
    // the caller's lookups then fail as plain mismatches.
    QVariantMap model() const
    {
        const std::optional<RavOzeCustomBody> body = RavOzeCustomBodies::_customBody(inputs());
        EXPECT_TRUE(body && body->qml == "RavOzeCashFlowBody");
        return body ? body->model : QVariantMap();
    }
};

// value() gives an empty item for an index out of range, so a missing table, row or cell reads as
// an empty map or text and not as a crash. The three helpers below build on this one and keep that
// behaviour.
QVariantMap cfTable(const QVariantMap &model, int t)
{
    return model.value("tables").toList().value(t).toMap();
}
QVariantMap cfRow(const QVariantMap &model, int t, int r)
{
    return cfTable(model, t).value("rows").toList().value(r).toMap();
}
QVariantMap cfCell(const QVariantMap &model, int t, int r, int c)
{
    return cfRow(model, t, r).value("cells").toList().value(c).toMap();
}
QString cfText(const QVariantMap &model, int t, int r, int c)
{
    return cfCell(model, t, r, c).value("text").toString();
}

// A block whose figures agree: -5,000 at the start plus 250,000 in less 240,000 out gives 5,000,
// which is also the sum of the accounts, -3,000 and 8,000. Customers less Refunds gives the
// 250,000 of money in. The odd rows are deliberate: a section that no table shows, a Less given as
// true and not 1, and a total that carries a gloss and a side word.
Json cfIdentityBlock()
{
    return {{"view", "identity"},
            {"meta",
             {{"opening_net", -5000},
              {"closing_net", 5000},
              {"in_total", 250000},
              {"out_total", 240000},
              {"from", "20241001"},
              {"to", "20241231"}}},
            {"rows",
             {{{"Section", "MONEY IN"},
               {"Head", "Customers"},
               {"Amount", 251200},
               {"Share", 100.4},
               {"Gloss", "sales"}},
              {{"Section", "MONEY IN"}, {"Head", "Refunds"}, {"Amount", 1200}, {"Less", 1}},
              {{"Section", "MONEY IN"}, {"Head", "Total"}, {"Amount", 250000}, {"TOTAL", 1}, {"Gloss", "x"}},
              {{"Section", "MONEY OUT"}, {"Head", "Rent"}, {"Amount", 240000}, {"Less", true}},
              {{"Section", "ELSEWHERE"}, {"Head", "Hidden"}, {"Amount", 1}},
              {{"Section", "WHERE IT STANDS"},
               {"Account", "HDFC"},
               {"Balance", -3000},
               {"Side", "Cr"},
               {"SideWord", "OD used"}},
              {{"Section", "WHERE IT STANDS"}, {"Account", "Cash"}, {"Balance", 8000}, {"Side", "Dr"}},
              {{"Section", "WHERE IT STANDS"},
               {"Account", "Total"},
               {"Balance", 5000},
               {"Side", "Net Dr"},
               {"SideWord", "no"},
               {"TOTAL", 1}}}}};
}

} // namespace cash_flow_body_test

using namespace cash_flow_body_test;

TEST(CashFlowBodyTest, TheIdentityViewDrawsTheStripTheTwoSidesAndWhereItStands)
{
    const QVariantMap m = CfFixture(cfIdentityBlock()).model();
    EXPECT_EQ(m["view"].toString(), "identity");
    const QVariantMap strip = m["strip"].toMap();
    // A net of −5,000 and of 5,000 read alike: the strip shows magnitudes.
    EXPECT_EQ(strip["opening"].toString(), "₹5,000");
    EXPECT_EQ(strip["closing"].toString(), "₹5,000");
    EXPECT_EQ(strip["moneyIn"].toString(), "₹2,50,000");
    EXPECT_EQ(strip["inColor"].toString(), "#16a34a");
    EXPECT_EQ(strip["outColor"].toString(), "#ef4444");

    // An ASSERT, as the checks below address the three tables by position: money in, money out,
    // then the balances.
    ASSERT_EQ(m["tables"].toList().size(), 3);
    EXPECT_EQ(cfTable(m, 0)["caption"].toString(), "MONEY IN · ₹2,50,000");
    EXPECT_EQ(cfTable(m, 0)["headers"].toStringList(),
              QStringList({"Where it came from", "Amount", "% of side"}));
    EXPECT_EQ(cfTable(m, 1)["caption"].toString(), "MONEY OUT · ₹2,40,000");
    EXPECT_EQ(cfTable(m, 2)["caption"].toString(), "WHERE IT STANDS");

    // Refunds has Less set to 1, so it gets a minus sign, a muted label and no tap. The total is
    // bold, banded and not tappable, and its gloss "x" is dropped. A row without a share shows a
    // dash.
    const struct
    {
        int t, r;
        const char *label, *amount, *share, *role, *gloss;
        bool bold, tappable;
        const char *band;
    } rows[] = {
        {0, 0, "Customers", "₹2,51,200", "100.4%", "link", "sales", false, true, ""},
        {0, 1, "Refunds", "−₹1,200", "—", "muted", "", false, false, ""},
        {0, 2, "Total", "₹2,50,000", "—", "ink", "", true, false, "total"},
        // `true` is no flag: an ordinary head.
        {1, 0, "Rent", "₹2,40,000", "—", "link", "", false, true, ""},
    };
    for (const auto &c : rows) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(cfText(m, c.t, c.r, 0), QString::fromUtf8(c.label));
        EXPECT_EQ(cfText(m, c.t, c.r, 1), QString::fromUtf8(c.amount));
        EXPECT_EQ(cfText(m, c.t, c.r, 2), QString::fromUtf8(c.share));
        EXPECT_EQ(cfCell(m, c.t, c.r, 0)["role"].toString(), c.role);
        EXPECT_EQ(cfCell(m, c.t, c.r, 1)["bold"].toBool(), c.bold);
        EXPECT_EQ(cfRow(m, c.t, c.r)["gloss"].toString(), c.gloss);
        EXPECT_EQ(cfRow(m, c.t, c.r)["tappable"].toBool(), c.tappable);
        EXPECT_EQ(cfRow(m, c.t, c.r)["band"].toString(), c.band);
    }
    EXPECT_EQ(cfTable(m, 1)["rows"].toList().size(), 1); // another section's rows are not shown

    // The side word replaces the side where there is one, so HDFC reads "OD used" and not "Cr",
    // and Cash falls back to "Dr". The total keeps its own side, "Net Dr", although it carries a
    // word. Amounts are magnitudes: -3,000 reads ₹3,000.
    const std::pair<const char *, const char *> sides[] = {
        {"₹3,000", "OD used"}, {"₹8,000", "Dr"}, {"₹5,000", "Net Dr"}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(cfText(m, 2, r, 1), QString::fromUtf8(sides[r].first));
        EXPECT_EQ(cfText(m, 2, r, 2), sides[r].second);
    }
    // A tap on an account opens its ledger; the total has none to open.
    EXPECT_TRUE(cfRow(m, 2, 0)["tappable"].toBool());
    EXPECT_FALSE(cfRow(m, 2, 2)["tappable"].toBool());
}

TEST(CashFlowBodyTest, AMissingViewOrAMissingSectionStillDrawsTheIdentityTables)
{
    // Three ways to fall back to the identity view: no view named, a view name that is not known,
    // and an empty block. A section without rows still gets its table with headings, so the layout
    // does not depend on the data.
    for (const Json &block : {Json{{"rows", Json::array({{{"Section", "MONEY IN"}, {"Head", "Sales"}}})}},
                              Json{{"view", "months"}}, Json::object()}) {
        SCOPED_TRACE(block.dump());
        const QVariantMap m = CfFixture(block).model();
        EXPECT_EQ(m["view"].toString(), "identity");
        EXPECT_TRUE(m.contains("strip"));
        ASSERT_EQ(m["tables"].toList().size(), 3);
        EXPECT_EQ(cfTable(m, 1)["rows"].toList().size(), 0);
        EXPECT_EQ(cfTable(m, 2)["headers"].toStringList().size(), 3);
    }
}

TEST(CashFlowBodyTest, EachTapAsksWhatItsTableAsks)
{
    // The rows put money in first, but this view draws money out first, so table 0 holds Rent and
    // table 1 holds Sales. The identity view has the opposite order, as its cases below show.
    Json nature{{"view", "nature"},
                {"meta", {{"from", "20241001"}, {"to", "20241231"}}},
                {"rows",
                 {{{"Section", "MONEY IN"}, {"Nature", "Sales"}, {"Amount", 10}},
                  {{"Section", "MONEY OUT"}, {"Nature", "Rent"}, {"Amount", 5}},
                  {{"Section", "MONEY OUT"}, {"Nature", "Total"}, {"Amount", 5}, {"TOTAL", 1}}}}};
    // A tap leads to a follow-up question, to a ledger or to nothing. Totals, Less rows, the lines
    // of the bridge and a table index out of range, here 7, give nothing; an account row gives a
    // ledger name and no question.
    const struct
    {
        Json block;
        int t, r;
        const char *title; // "" for no follow-up
        const char *ledger;
        Json binds;
    } cases[] = {
        {nature,
         0,
         0,
         "Rent · ledger-wise",
         "",
         {{"_cf_view", "nature_ledgers"}, {"_cf_nature", "Rent"}, {"_cf_direction", "out"}}},
        {nature,
         1,
         0,
         "Sales · ledger-wise",
         "",
         {{"_cf_view", "nature_ledgers"}, {"_cf_nature", "Sales"}, {"_cf_direction", "in"}}},
        {nature, 0, 1, "", "", nullptr},
        {cfIdentityBlock(),
         0,
         0,
         "Customers",
         "",
         {{"_cf_view", "bucket_parties"},
          {"_cf_bucket", "custom"},
          {"_cf_bucket_head", "Customers"},
          {"_cf_direction", "in"}}},
        {cfIdentityBlock(),
         1,
         0,
         "Rent",
         "",
         {{"_cf_view", "bucket_parties"},
          {"_cf_bucket", "custom"},
          {"_cf_bucket_head", "Rent"},
          {"_cf_direction", "out"}}},
        {cfIdentityBlock(), 0, 1, "", "", nullptr},
        {cfIdentityBlock(), 2, 0, "", "HDFC", nullptr},
        {cfIdentityBlock(), 2, 2, "", "", nullptr},
        {cfIdentityBlock(), 7, 0, "", "", nullptr},
        {{{"view", "bridge"}, {"rows", {{{"Line", "Profit"}, {"Amount", 5}}}}}, 0, 0, "", "", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.block.value("view", "") << " " << c.t << "/" << c.r);
        const CfFixture f(c.block);
        const Body::Tap tap = Body::tapOf(f.inputs(), c.t, c.r);
        EXPECT_EQ(tap.ledger, c.ledger);
        // An empty title in the case stands for no follow-up, so its first character is compared
        // with the terminator.
        ASSERT_EQ(tap.followUp.has_value(), *c.title != 0);
        // The binds of such a case are null and there is no question to read, so the rest of the
        // loop is for follow-ups only.
        if (!tap.followUp)
            continue;
        EXPECT_EQ(tap.followUp->title, QString::fromUtf8(c.title));
        // Both sides are parsed again as nlohmann::json, which keeps object keys sorted, so the
        // order in which the binds were added does not matter.
        EXPECT_EQ(nlohmann::json::parse(tap.followUp->decoded.binds.dump()),
                  nlohmann::json::parse(c.binds.dump()));
        // The date comes from the block's meta; the fixture's question itself starts on 20240401.
        EXPECT_EQ(tap.followUp->decoded.builtin.fromDate, QString("20241001"));
    }
}

TEST(CashFlowBodyTest, TheOpenLedgerButtonNeedsALedgerThatIsNotATotal)
{
    // The third case puts the total first, so the button must look past it and take its name from
    // the first row that is a real ledger. With only a total, or no rows, there is no button.
    const struct
    {
        Json rows;
        const char *ledger;
    } cases[] = {
        {{{{"Ledger", "Total"}, {"Amount", 5}, {"TOTAL", 1}}}, nullptr},
        {Json::array(), nullptr},
        {{{{"Ledger", "Total"}, {"TOTAL", 1}}, {{"Ledger", "Office Rent"}, {"Amount", 5}, {"Vouchers", 3}}},
         "Office Rent"},
    };
    for (const auto &c : cases) {
        const QVariantMap m = CfFixture({{"view", "nature_ledgers"}, {"rows", c.rows}}).model();
        SCOPED_TRACE(c.rows.dump());
        EXPECT_EQ(m.contains("openLedger"), c.ledger != nullptr);
        EXPECT_FALSE(m.contains("strip"));
        if (c.ledger) {
            EXPECT_EQ(m["openLedger"].toMap()["label"].toString(), QString("Open %1 ledger").arg(c.ledger));
            // The total keeps its place as row 0, so Office Rent is row 1, and column 3 holds its
            // voucher count.
            EXPECT_EQ(cfText(m, 0, 1, 3), "3");
            EXPECT_EQ(cfTable(m, 0)["headers"].toStringList(),
                      QStringList({"Ledger", "Paid", "% of head", "Vouchers"}));
        }
    }
}

TEST(CashFlowTablesTest, TheStatementInsertsASectionRowAtEachChangeAndIndentsItsLines)
{
    // The section goes from none to Operating and back to none, which is two changes, so these six
    // rows become eight in the table. Two rows carry a Head but are a subtotal and a total, to
    // show that a Head alone does not make a row tappable.
    const Json rows = Json::array({
        {{"Particulars", "Cash at start"}, {"Amount", 100}},
        {{"Section", "Operating"}, {"Particulars", "Collections"}},
        {{"Section", "Operating"},
         {"Particulars", "From customers"},
         {"Amount", 900},
         {"Head", "Customers"},
         {"Indent", 1.7}},
        {{"Section", "Operating"},
         {"Particulars", "Net operating"},
         {"Amount", -250},
         {"Head", "X"},
         {"SUB", 1}},
        {{"Particulars", "Rounding"}, {"Amount", -0.004}, {"Head", "R"}, {"Dir", "in"}},
        {{"Particulars", "Net change"}, {"Amount", 750}, {"Head", "X"}, {"TOTAL", 1}},
    });
    const QVariantMap m = CfFixture({{"view", "indirect"}, {"rows", rows}}).model();
    // The model names the kind of drawing, not the view asked for: indirect is drawn as a
    // statement, and so has no column headings.
    EXPECT_EQ(m["view"].toString(), "statement");
    EXPECT_TRUE(cfTable(m, 0)["headers"].toList().isEmpty());
    // Source is the row's place in the block, or -1 for an inserted section row. Leaving a section
    // inserts a row too, with an empty label. A missing amount stays blank, -250 is put in
    // brackets, and -0.004 rounds to ₹0 with no sign or brackets. The row with an Indent of 1.7 is
    // drawn at 24, the others at 10.
    const struct
    {
        bool section;
        const char *label, *amount, *role;
        bool bold, tappable;
        double indent;
        int source;
    } expected[] = {
        {false, "Cash at start", "₹100", "ink", false, false, 10, 0},
        {true, "OPERATING", "", "muted", true, false, 10, -1},
        {false, "Collections", "", "muted", false, false, 10, 1},
        {false, "From customers", "₹900", "link", false, true, 24, 2},
        {false, "Net operating", "(₹250)", "ink", true, false, 10, 3},
        {true, "", "", "muted", true, false, 10, -1},
        {false, "Rounding", "₹0", "link", false, true, 10, 4},
        {false, "Net change", "₹750", "ink", true, false, 10, 5},
    };
    // The size is asserted first, so a surplus or missing section row stops the test here instead
    // of shifting the comparisons that follow.
    ASSERT_EQ(cfTable(m, 0)["rows"].toList().size(), int(std::size(expected)));
    for (int r = 0; r < int(std::size(expected)); ++r) {
        const auto &e = expected[r];
        SCOPED_TRACE(e.label);
        EXPECT_EQ(cfRow(m, 0, r)["section"].toBool(), e.section);
        EXPECT_EQ(cfText(m, 0, r, 0), QString::fromUtf8(e.label));
        EXPECT_EQ(cfText(m, 0, r, 1), QString::fromUtf8(e.amount));
        EXPECT_EQ(cfCell(m, 0, r, 0)["role"].toString(), e.role);
        EXPECT_EQ(cfCell(m, 0, r, 0)["bold"].toBool(), e.bold);
        EXPECT_EQ(cfRow(m, 0, r)["tappable"].toBool(), e.tappable);
        EXPECT_DOUBLE_EQ(cfRow(m, 0, r)["indent"].toDouble(), e.indent);
        EXPECT_EQ(cfRow(m, 0, r)["source"].toInt(), e.source);
    }
    const CfFixture f({{"view", "activity"}, {"rows", rows}});
    // The row number given to tapOf is the source, not the place in the drawn table. Source 2 is
    // From customers, drawn at 3, and source 4 is Rounding, drawn at 6. With no Dir the question
    // asks for "out"; Rounding has Dir set to "in" and keeps it.
    EXPECT_EQ(Body::tapOf(f.inputs(), 0, 2).followUp->decoded.binds.value("_cf_direction", ""), "out");
    EXPECT_EQ(Body::tapOf(f.inputs(), 0, 4).followUp->decoded.binds.value("_cf_direction", ""), "in");
}

TEST(CashFlowTablesTest, TheBridgeAndPartyTablesReadTheirOwnColumns)
{
    const QVariantMap bridge = CfFixture({{"view", "bridge"},
                                          {"rows",
                                           {{{"Line", "Profit"}, {"Amount", -250}, {"Why", "a loss"}},
                                            {{"Line", "Cash"}, {"Amount", 0}, {"TOTAL", 1}}}}})
                                   .model();
    EXPECT_EQ(cfTable(bridge, 0)["headers"].toStringList(), QStringList({"The bridge", "Amount", "Why"}));
    // A negative amount is bracketed here as in the statement, whereas the identity view puts a
    // minus sign before a Less row.
    EXPECT_EQ(cfText(bridge, 0, 0, 1), "(₹250)");
    EXPECT_EQ(cfText(bridge, 0, 0, 2), "a loss");
    EXPECT_FALSE(cfRow(bridge, 0, 0)["tappable"].toBool());
    EXPECT_EQ(cfText(bridge, 0, 1, 1), "₹0");
    EXPECT_EQ(cfRow(bridge, 0, 1)["band"].toString(), "total");

    // The first heading comes from the noun in the meta, with a capital letter. An empty noun and
    // a missing one are different cases: the first gives "Party", the second "Parties".
    const std::pair<Json, const char *> nouns[] = {
        {{{"noun", "suppliers"}}, "Suppliers"}, {{{"noun", ""}}, "Party"}, {Json::object(), "Parties"}};
    for (const auto &[meta, title] : nouns) {
        const QVariantMap m = CfFixture({{"view", "bucket_parties"},
                                         {"meta", meta},
                                         {"rows", {{{"Party", "Ravi"}, {"Amount", 5}, {"Payments", 2}}}}})
                                  .model();
        EXPECT_EQ(cfTable(m, 0)["headers"].toStringList(),
                  QStringList({title, "Amount", "% of bucket", "Payments"}))
            << meta.dump();
        EXPECT_EQ(cfText(m, 0, 0, 3), "2");
    }
}

TEST(CashFlowTablesTest, TheTransfersNoteShowsAboveAPaisaWithItsEntries)
{
    // The limit itself, 0.01, gives no note and 0.02 does. A missing count reads as 0 and takes
    // the plural, a count of 3.9 is cut to 3, and an amount that arrives as the text "5000" is
    // read as a number.
    const struct
    {
        Json meta;
        const char *tail; // nullptr: no note
    } cases[] = {
        {{{"transfers_amt", 0.01}, {"transfers_n", 1}}, nullptr},
        {{{"transfers_amt", 0.02}, {"transfers_n", 1}}, " in 1 contra entry · not counted above."},
        {{{"transfers_amt", 5000}}, " in 0 contra entries · not counted above."},
        {{{"transfers_amt", "5000"}, {"transfers_n", 3.9}}, " in 3 contra entries · not counted above."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.meta.dump());
        // The block holds only its meta, so the note depends neither on rows nor on a named view.
        const QVariantMap m = CfFixture(Json{{"meta", c.meta}}).model();
        ASSERT_EQ(m.contains("transfers"), c.tail != nullptr);
        if (c.tail)
            EXPECT_EQ(m["transfers"].toMap()["tail"].toString(), QString::fromUtf8(c.tail));
    }
    EXPECT_EQ(CfFixture(Json{{"meta", {{"transfers_amt", 5000}}}})
                  .model()["transfers"]
                  .toMap()["amount"]
                  .toString(),
              "₹5,000 moved between your own cash & bank");
}

namespace cash_flow_body_test {

class CashFlowBodyScreenTest : public ::testing::Test
{
protected:
    // The fakes are declared before the ports built on them, as members are made in this order and
    // destroyed in reverse; swapped, the ports would be given an object not yet constructed.
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports{fakes};
    RecordingDrillLayer layer;
};

} // namespace cash_flow_body_test

TEST_F(CashFlowBodyScreenTest, ThePageDrawsTheIdentityAndEveryTapAsksOrOpens)
{
    // Starts from the same block as the body tests, then adds the view and the transfers to the
    // meta, because here the page has to compose the answer from a result instead of being handed
    // a finished position.
    Json meta = cfIdentityBlock()["meta"];
    meta["cf_view"] = "identity";
    meta["transfers_amt"] = 2500;
    meta["transfers_n"] = 2;
    fakes.attempts = {answered(cfIdentityBlock()["rows"], meta)};
    AnswerPage page;
    RavOzeAnswerScreenState *s = page.open(
        "Cash movement", questionOf("cash_flow", Json::object(), QString("20240401"), QString("20250331")),
        januaryCtx(), {1000, 2000});
    ASSERT_NE(s, nullptr);
    // Shows that the composed answer chose this body; the counts of drawn items below mean nothing
    // without it.
    ASSERT_EQ(s->run()->answer().body, "cash_flow");
    EXPECT_EQ(page.visible("cashFlowBody"), 1);
    // The cells are the opening balance, money in, money out and the closing balance.
    EXPECT_EQ(page.visible("stripCell"), 4);
    EXPECT_EQ(page.visible("cfTable"), 3);
    EXPECT_EQ(page.visible("transfersNote"), 1);
    // The identity view offers ledgers by tapping an account, so the separate button must not be
    // drawn.
    EXPECT_EQ(page.visible("openLedgerButton"), 0);
    EXPECT_EQ(page.visible("cfTap"), 4); // Customers, Rent and the two accounts
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();

    page.click("stripTap");
    // Four items bear this name. The title checked below is "Customers", so the click lands on the
    // first tappable row of the first table.
    page.click("cfTap");
    page.click("dottedNoteTap");
    // Asserted before the entries are read by index: one opening for each of the three clicks, in
    // the order they were made.
    ASSERT_EQ(fakes.opened.size(), 3u);
    EXPECT_EQ(fakes.opened[0].first, "What the money was for");
    EXPECT_EQ(fakes.opened[1].first, "Customers");
    EXPECT_EQ(fakes.opened[2].first, "Own-account transfers · cash ↔ bank");
    // All three follow-ups keep the period in the answer's meta, from 20241001, although the page
    // was opened with a question that starts on 20240401.
    for (const auto &[title, decoded] : fakes.opened)
        EXPECT_EQ(decoded.builtin.fromDate, QString("20241001")) << title.toStdString();
}

} // namespace zuvo::test
