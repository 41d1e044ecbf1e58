// The on-account party list and one party's reconcile worksheet as drawn: texts of each side, the
// cap of five parties, the worksheet's totals and its suggested matching, and both on the page.
#include "screens/ask/answer_page_support.h"
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/bodies/rav_oze_custom_bodies.h"
#include "screens/ask/bodies/rav_oze_on_account_body.h"
#include "screens/ask/rav_oze_answer_ageing.h"

#include <QVariantList>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace on_account_body_test {

// Inputs for one answer body, held together so that a test can ask for the body several times. The
// question covers the year 20240401 to 20250331, while inputs() gives a narrower window, so a test
// can tell which of the two a result took its dates from.
struct OaFixture
{
    ComposedAnswer answer;
    AskZuvoResult result;
    AskZuvoDecoded decoded;

    OaFixture(Json binds, Json rows, Json meta)
    {
        answer.body = QStringLiteral("on_account");
        decoded = questionOf("party_ageing_outstanding", std::move(binds), QString("20240401"),
                             QString("20250331"));
        // Set so that the worksheet test can show that this basis is not carried into the
        // follow-up question.
        decoded.builtin.valueBasis = QStringLiteral("invoice");
        result.rows = std::move(rows);
        result.meta = std::move(meta);
    }
    // Builds fresh inputs on each call from the three members. The effective question is the same
    // as the decoded one, and the dates are October to December 2024, deliberately different from
    // the question's own.
    RavOzeBodyInputs inputs() const
    {
        RavOzeBodyInputs in{answer, result, decoded};
        in.effective = decoded;
        in.fromYmd = QStringLiteral("20241001");
        in.toYmd = QStringLiteral("20241231");
        return in;
    }
    // Goes through the general body choice rather than calling the on-account code directly, so
    // each test also covers which body gets picked. An empty optional means that nothing is drawn.
    std::optional<RavOzeCustomBody> body() const { return RavOzeCustomBodies::_customBody(inputs()); }
    // Checks that the expected QML component was chosen and hands back its model. A mismatch is
    // recorded without stopping the test; with no body the map is empty, so the checks that follow
    // fail on blank values instead of reading an empty optional.
    QVariantMap model(const char *qml) const
    {
        const std::optional<RavOzeCustomBody> b = body();
        EXPECT_TRUE(b && b->qml == qml) << (b ? b->qml.toStdString() : "none");
        return b ? b->model : QVariantMap();
    }
};

// Reads entry i of a list held in the model. A missing list or an index past the end gives an
// empty map, so a wrong model shows up as a failed comparison and not as a crash.
QVariantMap oaAt(const QVariantMap &m, const char *list, int i)
{
    return m.value(QLatin1String(list)).toList().value(i).toMap();
}

// Makes n parties whose unmatched amounts fall by 1,00,000 each, down to 1,00,000 for the last.
// With n = 8 the sixth to eighth hold 3, 2 and 1 lakh, which is the ₹6.00 L expected in the
// footer. Party 2 has next to nothing open and party 3 has no unset money. The other parties'
// money is text with Indian commas, so reading such text is covered too.
Json oaParties(int n)
{
    Json rows = Json::array();
    for (int i = 1; i <= n; ++i)
        rows.push_back({{"party", "Party " + std::to_string(i)},
                        {"unmatched", 100000.0 * (n + 1 - i)},
                        {"open_with_untracked", i == 2 ? 0.004 : 50000.0 * i},
                        {"money_unset", i == 3 ? Json(0) : Json("1,25,000")}});
    return rows;
}

// A report row for money not yet set against a bill, keyed by the column titles the worksheet
// reads. Leaving out the guid gives an empty one, as for a row that has no voucher to point to.
Json oaMoney(const char *ref, double amount, const char *date, const char *guid = "")
{
    return {{"Party", "Ravi Traders"}, {"Bill / Ref", ref}, {"What it is", "Money received, not set"},
            {"To reconcile", amount},  {"Date", date},      {"voucher_guid", guid}};
}

// An open bill as it comes in the meta, with lower-case keys unlike the report rows. Its guid is
// made from the reference, so it differs from bill to bill.
Json oaBill(const char *ref, double amount, const char *date)
{
    return {{"ref", ref}, {"date", date}, {"amount", amount}, {"voucher_guid", std::string("g-") + ref}};
}

} // namespace on_account_body_test

using namespace on_account_body_test;

TEST(OnAccountListTest, FiveShowAndTheRestAddUpToReconcile)
{
    // Five parties fit exactly, so there is neither footer nor button. From six on, the footer
    // sums only the parties left out: with 6 that is the last one's 1,00,000.
    const struct
    {
        int n;
        const char *footer, *button;
    } cases[] = {
        {5, "", ""},
        {6, "Top 5 shown · 1 more add up to ₹1.00 L to reconcile", "Show all 6 customers"},
        {8, "Top 5 shown · 3 more add up to ₹6.00 L to reconcile", "Show all 8 customers"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        // The report holds a single row while the meta holds c.n parties, so the title's count can
        // only be right if the list is built from onacc_rows.
        const OaFixture f(Json::object(), Json::array({{{"Party", "x"}}}), {{"onacc_rows", oaParties(c.n)}});
        const QVariantMap m = f.model("RavOzeOnAccountList");
        EXPECT_EQ(m["title"].toString(), QString("%1 customers").arg(c.n));
        // The model itself stops at five entries, whatever the number of parties; the title and
        // the button still give the full count.
        EXPECT_EQ(m["entries"].toList().size(), 5);
        EXPECT_EQ(m["footer"].toString(), QString::fromUtf8(c.footer));
        EXPECT_EQ(m["button"].toString(), c.button);
    }
}

TEST(OnAccountListTest, EachEntryReadsItsTwoFiguresAndEachSideItsOwnTexts)
{
    const OaFixture customers(Json::object(), Json::array({{{"Party", "x"}}}),
                              {{"onacc_rows", oaParties(3)}});
    const QVariantMap m = customers.model("RavOzeOnAccountList");
    EXPECT_EQ(m["explanation"].toString(),
              "For each customer: bills still open, and money received that hasn't "
              "been set against them. Tap to reconcile.");
    // Party 1 has 50,000 × 1 open and party 3 has 50,000 × 3, hence ₹1.50 L. Party 2's 0.004
    // counts as nothing open, which also sets the none flag.
    const struct
    {
        const char *open;
        bool none;
        const char *unset;
    } entries[] = {{"₹50,000", false, "₹1.25 L"}, {"None open", true, "₹1.25 L"}, {"₹1.50 L", false, "—"}};
    for (int i = 0; i < 3; ++i) {
        const QVariantMap e = oaAt(m, "entries", i);
        EXPECT_EQ(e["position"].toInt(), i + 1);
        EXPECT_EQ(e["party"].toString(), QString("Party %1").arg(i + 1));
        EXPECT_EQ(e["open"].toMap()["label"].toString(), "OPEN BILLS");
        EXPECT_EQ(e["open"].toMap()["value"].toString(), QString::fromUtf8(entries[i].open));
        EXPECT_EQ(e["open"].toMap()["none"].toBool(), entries[i].none);
        EXPECT_EQ(e["unset"].toMap()["label"].toString(), "RECEIVED, NOT SET");
        EXPECT_EQ(e["unset"].toMap()["value"].toString(), QString::fromUtf8(entries[i].unset));
        // Only the open side uses the none flag here: party 3's missing money is drawn as a dash,
        // yet its flag stays false.
        EXPECT_FALSE(e["unset"].toMap()["none"].toBool());
    }

    // The side comes from the _ageing_side bind alone. The rows have the same form as for
    // customers, so only the wording may change; six parties are used to bring up the button,
    // which names the side too.
    const OaFixture suppliers({{"_ageing_side", "payables"}}, Json::array({{{"Party", "x"}}}),
                              {{"onacc_rows", oaParties(6)}});
    const QVariantMap s = suppliers.model("RavOzeOnAccountList");
    EXPECT_EQ(s["title"].toString(), "6 suppliers");
    EXPECT_EQ(s["explanation"].toString(),
              "For each supplier: bills still open, and money paid that hasn't been "
              "set against them. Tap to reconcile.");
    EXPECT_EQ(oaAt(s, "entries", 0)["unset"].toMap()["label"].toString(), "PAID, NOT SET");
    EXPECT_EQ(s["button"].toString(), "Show all 6 suppliers");
}

TEST(OnAccountListTest, NoRowsDrawNoListAndAWorksheetOpensOverTheScreensWindow)
{
    // A missing key, an empty array and a value that is not an array all have to end in no body,
    // even though the report itself has a row.
    for (const Json &meta : {Json::object(), Json{{"onacc_rows", Json::array()}}, Json{{"onacc_rows", "x"}}})
        EXPECT_FALSE(OaFixture(Json::object(), Json::array({{{"Party", "x"}}}), meta).body()) << meta.dump();

    // Rows and meta are left empty because the follow-up is built from the question's binds and
    // the window alone.
    const OaFixture f({{"_ageing_side", "receivables"}, {"_ageing_rule", "fifo"}}, Json::array(),
                      Json::object());
    const RavOzeFollowUp up = RavOzeOnAccountBody::openWorksheet(f.inputs(), "Ravi Traders");
    EXPECT_EQ(up.title, "Ravi Traders · reconcile");
    // The side and the rule must travel with the party, or the worksheet would be worked out on
    // other terms than the list it was opened from.
    EXPECT_EQ(up.decoded.binds,
              Json({{"_ageing_side", "receivables"}, {"_ageing_rule", "fifo"}, {"party", "Ravi Traders"}}));
    const AskZuvoBuiltinSpec &b = up.decoded.builtin;
    EXPECT_EQ(b.reportKey, "party_ageing_outstanding");
    EXPECT_EQ(b.entityKey, "party");
    // These are the dates from inputs(), not the full year in the decoded question, so the
    // worksheet covers the same period as the screen.
    EXPECT_EQ(b.fromDate, QString("20241001"));
    EXPECT_EQ(b.toDate, QString("20241231"));
    EXPECT_EQ(b.title, "Ravi Traders · reconcile");
    // The fixture's question had the basis "invoice"; the follow-up starts without one.
    EXPECT_EQ(b.valueBasis, "");
}

TEST(ReconcileWorksheetTest, TheWorksheetSumsItsItemsAndSuggestsTheMatching)
{
    // The later receipt stands first, and the two dates are written in different forms, so both
    // sorting and date reading are put to work. The 0.005 row is too small to count and the Total
    // row is no item: counting that total would double the money to 20,000.
    const Json rows = Json::array({
        oaMoney("Rcpt 12", 5000, "2025-04-02", "g-r12"),
        oaMoney("Rcpt 11", 5000, "20250401"),
        oaMoney("Tiny", 0.005, "20250301"),
        {{"Party", "Total"}, {"To reconcile", 10000}},
    });
    const Json meta{
        {"onacc_open_bill_rows", {oaBill("B-1", 3000, "20250110"), oaBill("B-2", 5000, "20250210")}}};
    const QVariantMap m =
        OaFixture({{"party", "Ravi Traders"}}, rows, meta).model("RavOzeReconcileWorksheet");

    // The equation's three lines: bills 3,000 + 5,000 = 8,000, less receipts 5,000 + 5,000 =
    // 10,000, leaves −2,000. A negative result keeps its sign before the rupee mark.
    const QStringList eq[] = {{"Open bills in Tally", "2 bills, as entered", "₹8,000"},
                              {"− Received, not set against bills", "2 items", "₹10,000"},
                              {"= Actually due", "", "− ₹2,000"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(oaAt(m, "eq", i)["label"].toString(), eq[i][0]);
        EXPECT_EQ(oaAt(m, "eq", i)["sub"].toString(), eq[i][1]);
        EXPECT_EQ(oaAt(m, "eq", i)["value"].toString(), eq[i][2]);
    }
    EXPECT_EQ(m["check"].toString(), "✓ matches the customer's ledger balance");

    // The order is fixed: the unset money comes first and the bills second. The tests on the page
    // rely on it too when they click the first header.
    const QVariantMap unset = oaAt(m, "disclosures", 0), bills = oaAt(m, "disclosures", 1);
    EXPECT_EQ(unset["title"].toString(), "Money received, not set");
    EXPECT_EQ(unset["sub"].toString(), "2 items · ₹10,000");
    EXPECT_FALSE(unset["open"].toBool());
    // Fatal, because the lines below index into the rows directly.
    ASSERT_EQ(unset["rows"].toList().size(), 2);
    // The raw rows keep the report's order, so the receipt of 2 April stays ahead of the one of 1
    // April. Only the matching further down goes by date.
    const QVariantMap first = unset["rows"].toList()[0].toMap();
    EXPECT_EQ(first["title"].toString(), "Rcpt 12");
    EXPECT_EQ(first["sub"].toString(), "Money received, not set · 02-Apr-2025");
    EXPECT_EQ(first["guid"].toString(), "g-r12");
    // The second receipt came without a guid, and the row carries it as empty text rather than
    // borrowing another.
    EXPECT_EQ(unset["rows"].toList()[1].toMap()["guid"].toString(), "");
    EXPECT_EQ(bills["title"].toString(), "All open bills");
    EXPECT_EQ(bills["sub"].toString(), "2 bills · ₹8,000");
    EXPECT_EQ(bills["rows"].toList()[0].toMap()["sub"].toString(), "10-Jan-2025");

    const QVariantMap matching = m["matching"].toMap();
    const QVariantList pairings = matching["pairings"].toList();
    // The pairing goes by receipt date, not by row order, and the indexes below depend on there
    // being one pairing per counted receipt.
    ASSERT_EQ(pairings.size(), 2);
    // The older receipt pairs exactly with the 5,000 bill; the later one clears the oldest bill.
    const QVariantMap exact = pairings[0].toMap(), fifo = pairings[1].toMap();
    EXPECT_EQ(exact["header"].toString(), "Receipt · 01-Apr-2025");
    EXPECT_EQ(exact["caption"].toString(), "CLEARS");
    EXPECT_EQ(exact["clearances"].toList()[0].toMap()["text"].toString(), "Bill B-2");
    EXPECT_EQ(exact["clearances"].toList()[0].toMap()["chip"].toString(), "exact");
    EXPECT_TRUE(exact["clearances"].toList()[0].toMap()["highlight"].toBool());
    EXPECT_EQ(fifo["header"].toString(), "Receipt · 02-Apr-2025");
    EXPECT_EQ(fifo["caption"].toString(), "CLEARS, OLDEST FIRST");
    // The pairing shows what lands on the bill, not the size of the receipt: 3,000 of the 5,000 is
    // used and the other 2,000 is left over.
    EXPECT_EQ(fifo["clearances"].toList()[0].toMap()["amount"].toString(), "₹3,000");
    EXPECT_EQ(fifo["clearances"].toList()[0].toMap()["chip"].toString(), "FIFO");
    // The figure in brackets is the same −2,000 as in the equation, since matching moves money
    // between bills but does not change what is due. The same 2,000 is named as the advance in the
    // next line.
    EXPECT_EQ(matching["summary"].toString(), "Once set this way: 2 bills clear, 0 remain (− ₹2,000)");
    EXPECT_EQ(matching["advance"].toString(), "₹2,000 would stay as an advance.");
    EXPECT_TRUE(m["howto"].toMap()["lines"].toString().startsWith(
        "1. Open the party ledger in Tally and go to the receipt voucher.\n2. In the bill-wise"));
}

TEST(ReconcileWorksheetTest, WhatShowsFollowsTheItemsTheBillsAndTheSide)
{
    // An amount not tied to a tracked bill. It arrives among the report rows like the money does,
    // but its "What it is" text puts it on the bills' side.
    const Json untracked{{"Party", "Ravi"},
                         {"Bill / Ref", "Opening"},
                         {"What it is", "Bills / opening balance"},
                         {"To reconcile", 7000}};
    // The matching needs both money and bills listed in onacc_open_bill_rows. Case one has only
    // the untracked 7,000, so 7,000 − 2,000 = 5,000 is due but nothing can be paired. Case two
    // adds a listed bill of 100 but has no money. In the last case 1,000 pairs exactly with B, and
    // C's 400 is what remains.
    const struct
    {
        const char *name;
        Json binds, rows, meta;
        bool matching;
        const char *billsSub, *moneyLabel, *due, *summary, *advance;
    } cases[] = {
        {"untracked bills only: no matching",
         {{"party", "Ravi"}},
         {untracked, oaMoney("R", 2000, "")},
         Json::object(),
         false,
         "1 bill · ₹7,000",
         "− Received, not set against bills",
         "₹5,000",
         "",
         ""},
        {"bills and no money: no matching",
         {{"party", "Ravi"}},
         {untracked},
         {{"onacc_open_bill_rows", {oaBill("B", 100, "20250101")}}},
         false,
         "2 bills · ₹7,100",
         "− Received, not set against bills",
         "₹7,100",
         "",
         ""},
        {"money beyond the bills: an advance, never a due",
         {{"party", "Ravi"}},
         {oaMoney("R", 7000, "20250105")},
         {{"onacc_open_bill_rows", {oaBill("B", 5000, "20250101")}}},
         true,
         "1 bill · ₹5,000",
         "− Received, not set against bills",
         "− ₹2,000",
         "Once set this way: 1 bill clears, 0 remain (− ₹2,000)",
         "₹2,000 would stay as an advance."},
        {"a supplier, one bill cleared, one remaining",
         {{"party", "Kaveri"}, {"_ageing_side", "payables"}},
         {oaMoney("P", 1000, "20250105")},
         {{"onacc_open_bill_rows", {oaBill("B", 1000, "20250101"), oaBill("C", 400, "20250102")}}},
         true,
         "2 bills · ₹1,400",
         "− Paid, not set against bills",
         "₹400",
         "Once set this way: 1 bill clears, 1 remain (₹400)",
         "No advance left over · every rupee lands on a bill."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantMap m = OaFixture(c.binds, c.rows, c.meta).model("RavOzeReconcileWorksheet");
        // Checks that the key is absent, not merely empty, when there is nothing to suggest; the
        // how-to steps come and go with it.
        EXPECT_EQ(m.contains("matching"), c.matching);
        EXPECT_EQ(m.contains("howto"), c.matching);
        EXPECT_EQ(oaAt(m, "disclosures", 1)["sub"].toString(), QString::fromUtf8(c.billsSub));
        EXPECT_EQ(oaAt(m, "eq", 1)["label"].toString(), QString::fromUtf8(c.moneyLabel));
        EXPECT_EQ(oaAt(m, "eq", 2)["value"].toString(), QString::fromUtf8(c.due));
        EXPECT_FALSE(m["footnote"].toString().isEmpty());
        // The blank summary and advance of the first two cases only fill the struct and are not
        // compared.
        if (c.matching) {
            EXPECT_EQ(m["matching"].toMap()["summary"].toString(), QString::fromUtf8(c.summary));
            EXPECT_EQ(m["matching"].toMap()["advance"].toString(), QString::fromUtf8(c.advance));
        }
        // This tests only that the bind is there, which works because the supplier case is the
        // only one to set it. A case added with a receivables side would wrongly be held to the
        // supplier texts.
        if (c.matching && c.binds.contains("_ageing_side")) {
            EXPECT_EQ(oaAt(m, "eq", 2)["label"].toString(), "= Actually payable");
            EXPECT_EQ(m["check"].toString(), "✓ matches the supplier's ledger balance");
            EXPECT_EQ(oaAt(m, "disclosures", 0)["title"].toString(), "Money paid, not set");
            EXPECT_TRUE(
                m["matching"].toMap()["note"].toString().startsWith("Exact-amount payments pair first;"));
        }
    }
}

namespace on_account_body_test {

// Sets up the answer screen with scripted replies. The ports are built from the fakes, so fakes
// has to be declared first: members are initialised in the order they are declared.
class OnAccountScreenTest : public ::testing::Test
{
protected:
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports{fakes};
};

// Meta for a scripted reply: a total is always there, and the caller adds the parties or the
// bills. Where both have the same key, the caller's value wins.
Json oaMeta(Json extra)
{
    Json meta{{"onacc_total", 500000}};
    meta.update(extra);
    return meta;
}

} // namespace on_account_body_test

TEST_F(OnAccountScreenTest, TheListShowsFiveThenAllAndAPartyOpensItsWorksheet)
{
    // The reply has to be in place before the page opens, as opening it runs the question. Six
    // parties are the fewest that bring up the footer and the button.
    fakes.attempts = {answered(Json::array({{{"Party", "Party 1"}, {"To reconcile", 100}}}),
                               oaMeta({{"onacc_rows", oaParties(6)}}))};
    AnswerPage page;
    RavOzeAnswerScreenState *s =
        page.open("On account", questionOf("party_ageing_outstanding", {{"_ageing_detail", "on_account"}}),
                  januaryCtx());
    ASSERT_NE(s, nullptr);
    // Fatal, since every item looked up below belongs to this body.
    ASSERT_EQ(s->run()->answer().body, "on_account");
    EXPECT_EQ(page.visible("onAccountList"), 1);
    EXPECT_EQ(page.visible("onAccountEntry"), 5);
    EXPECT_EQ(page.visible("onAccountFooter"), 1);
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();

    page.expectOutlinedButton("onAccountShowAll");
    page.click("onAccountShowAll");
    // Once all are shown, there is nothing left to add up or to reveal, so both the button and the
    // footer go.
    EXPECT_EQ(page.visible("onAccountEntry"), 6);
    EXPECT_EQ(page.visible("onAccountShowAll"), 0);
    EXPECT_EQ(page.visible("onAccountFooter"), 0);

    // Six items carry this name; the click lands on the first, which is why Party 1 is expected.
    page.click("onAccountEntry");
    // The opened question is recorded by the fakes, so its title and binds can be read here.
    // Exactly one may be there, and the check is fatal because the next lines index it.
    ASSERT_EQ(fakes.opened.size(), 1u);
    EXPECT_EQ(fakes.opened[0].first, "Party 1 · reconcile");
    EXPECT_EQ(RavOzeAnswerAgeing::bindText(fakes.opened[0].second.binds, "party"), "Party 1");
}

TEST_F(OnAccountScreenTest, TheWorksheetsDisclosuresOpenAndTheHowToSheetShowsItsSteps)
{
    const Json rows =
        Json::array({oaMoney("Rcpt 11", 5000, "20250401"), oaMoney("Rcpt 12", 5000, "20250402")});
    fakes.attempts = {
        answered(rows, oaMeta({{"onacc_open_bill_rows",
                                {oaBill("B-1", 3000, "20250110"), oaBill("B-2", 5000, "20250210")}}}))};
    AnswerPage page;
    // The party bind makes the difference: with the same detail bind but no party, the list is
    // drawn instead.
    RavOzeAnswerScreenState *s = page.open(
        "Ravi · reconcile",
        questionOf("party_ageing_outstanding", {{"_ageing_detail", "on_account"}, {"party", "Ravi"}}),
        januaryCtx(), {1000, 2000});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(page.visible("reconcileWorksheet"), 1);
    EXPECT_EQ(page.visible("reconcileEqRow"), 3);
    // Both disclosures start closed, so no raw row is visible until a header is clicked.
    EXPECT_EQ(page.visible("reconcileRawRow"), 0);
    EXPECT_EQ(page.visible("reconcilePairing"), 2);
    EXPECT_EQ(page.shown("reconcileSummary")->property("text").toString(),
              "Once set this way: 2 bills clear, 0 remain (− ₹2,000)");
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();

    page.click("reconcileDisclosureHeader");
    EXPECT_EQ(page.visible("reconcileRawRow"), 2);
    // The open state is kept in the model, so it is checked there as well as by the rows drawn.
    EXPECT_TRUE(s->bodies()->model()["disclosures"].toList()[0].toMap()["open"].toBool());
    page.click("reconcileHowTo");
    // Gives the sheet time to come up before its lines are counted.
    page.h.settle(300);
    EXPECT_EQ(page.visible("reconcileHowToLines"), 1);
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
}

} // namespace zuvo::test
