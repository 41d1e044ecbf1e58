// The customer and item profile, the inactive-customers list and the voucher register as drawn:
// their texts, caps and "Show all" buttons, and each on the page with its taps.
#include "screens/ask/answer_page_support.h"
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/bodies/rav_oze_custom_bodies.h"
#include "screens/ask/bodies/rav_oze_profile_body.h"
#include "screens/ask/rav_oze_answer_ageing.h"

#include <QVariantList>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace list_bodies_test {

// Checks the custom answer bodies at two levels. The fixture hands rows, meta and a decoded
// question to the body chooser and reads the resulting model, which is where texts, sums and caps
// are compared. The screen tests feed the same kinds of rows through fake answers into a real
// page, then count visible items and click. The row builders end with a line that is no entry, so
// a body that counted it would show a wrong sum or number.
struct LbFixture
{
    ComposedAnswer answer;
    AskZuvoResult result;
    AskZuvoDecoded decoded;
    bool partyTap = true;

    // The report key and the meta together decide which body is chosen, while the binds carry the
    // question's filters, such as a party, which can change the texts or rule the body out.
    LbFixture(const char *reportKey, Json rows, Json meta, Json binds = Json::object())
    {
        answer.kind = QStringLiteral("table");
        decoded = questionOf(reportKey, std::move(binds));
        result.rows = std::move(rows);
        result.meta = std::move(meta);
    }
    // Empty when the chooser has no custom body for the answer; several tests expect just that.
    // The effective question equals the decoded one here, as no view was picked on the screen.
    std::optional<RavOzeCustomBody> body() const
    {
        RavOzeBodyInputs in{answer, result, decoded};
        in.effective = decoded;
        in.reportKey = decoded.builtin.reportKey;
        in.partyTap = partyTap;
        return RavOzeCustomBodies::choose(in).body;
    }
    // Uses EXPECT because an ASSERT cannot return from a function with a result. With the wrong
    // body or none the test goes on, and its later comparisons fail too.
    QVariantMap model(const char *qml) const
    {
        const std::optional<RavOzeCustomBody> b = body();
        EXPECT_TRUE(b && b->qml == qml) << (b ? b->qml.toStdString() : "none");
        return b ? b->model : QVariantMap();
    }
};

// A missing list or an index past its end gives an empty map rather than a crash, so a lookup that
// finds nothing reads as empty text.
QVariantMap lbAt(const QVariantMap &m, const char *list, int i)
{
    return m.value(QLatin1String(list)).toList().value(i).toMap();
}

// Bill i is worth 1,000 times its number, so seven bills make 28,000. The day is 10 + i, which
// stays a January date up to 22 bills. The closing Total line would turn the sum into 28,001 if it
// were counted.
Json lbBills(int n, double paise = 0)
{
    Json rows = Json::array();
    for (int i = 0; i < n; ++i)
        rows.push_back({{"ymd", "202501" + std::to_string(10 + i)},
                        {"Bill No.", "S-" + std::to_string(i + 1)},
                        {"voucher_guid", "g" + std::to_string(i + 1)},
                        {"Sales", 1000.0 * (i + 1) + (i == 0 ? paise : 0)},
                        {"Purchase", 10},
                        {"Returned", 20}});
    rows.push_back({{"ymd", "Total"}, {"Sales", 1}});
    return rows;
}

// Customer 1 has a negative amount and customer 2 no last sale. The others fall by 10,000 down to
// 10,000 for the last one, so with n = 9 customers 7 to 9 hold 30,000, 20,000 and 10,000. The last
// line is spelled " total", with a space and in lower case, and must still be recognised.
Json lbInactive(int n)
{
    Json rows = Json::array();
    for (int i = 1; i <= n; ++i)
        rows.push_back({{"Party", "Customer " + std::to_string(i)},
                        {"Last FY Sales", i == 1 ? -250000.0 : 10000.0 * (n + 1 - i)},
                        {"Last Sale", i == 2 ? "" : "12-Feb-2024"}});
    rows.push_back({{"Party", " total"}, {"Last FY Sales", 1}});
    return rows;
}

// Entry 1 lacks a voucher number, entry 2 lacks a type, and entry 3 alone has a quantity and a
// bill. Changing these cases changes the card texts expected below.
Json lbEntry(int i, double value, const char *date)
{
    return {{"voucher_guid", "v" + std::to_string(i)},
            {"Date", date},
            {"Value", value},
            {"Voucher No", i == 1 ? "" : std::to_string(i)},
            {"Type", i == 2 ? "" : "Receipt"},
            {"Ledger", "Ravi Traders"},
            {"Note", " by NEFT "},
            {"Qty", i == 3 ? "5" : "0"},
            {"Bills", i == 3 ? "S-1" : ""},
            {"Bank Ref", ""}};
}

// Dates and amounts rise together, so the newest entry is also the largest: n = 12 gives 78,000 in
// all and 12,000 on top. The odd amount goes on the newest entry, where both the total and the
// first card show it.
Json lbRegister(int n, double odd = 0)
{
    Json rows = Json::array();
    for (int i = 1; i <= n; ++i)
        rows.push_back(
            lbEntry(i, 1000.0 * i + (i == n ? odd : 0), ("202501" + std::to_string(10 + i)).c_str()));
    rows.push_back({{"Party", "Total"}, {"Value", 99}}); // no voucher: not an entry
    return rows;
}

// The detail view selects the register, and the type supplies the word used in its titles and
// totals, also for an entry whose own type is empty.
const Json kRegisterMeta{{"pr_view", "detail"}, {"pr_type", "Receipt"}};

} // namespace list_bodies_test

using namespace list_bodies_test;

TEST(ProfileBodyTest, AnItemReadsItsQuantityUnitRateAndShare)
{
    // Shares are of 1,000, which is both the TOTAL line and the sum of the amounts without their
    // signs: 750 gives 75.0% and -240 gives 24.0%. The last item's 1.0% is drawn with a fill of
    // 0.02, the least a bar gets here, so that it stays visible.
    const struct
    {
        Json row;
        // The first of several units is used, a fraction gets three decimals, and a rate of 0 or a
        // missing sale date drops its part of the line. Without a unit the rate stands alone, as
        // in "@ ₹10".
        const char *detail, *share;
        double fill;
    } cases[] = {
        {{{"Item", "Bolt"},
          {"Taxable Value", 750},
          {"Qty", 2.5},
          {"Unit", "Nos,Pcs"},
          {"Avg Rate", 300},
          {"Last Sale", "12-Jan-2025"}},
         "2.500 Nos · @ ₹300/Nos · last bought 12-Jan-2025",
         "75.0%",
         0.75},
        {{{"Item", "Nut"}, {"Taxable Value", -240}, {"Qty", "1,200"}, {"Unit", ""}, {"Avg Rate", 0}},
         "1,200",
         "24.0%",
         0.24},
        {{{"Taxable Value", 10}, {"Qty", 1}, {"Avg Rate", 10}}, "1 · @ ₹10", "1.0%", 0.02},
    };
    Json rows = Json::array();
    for (const auto &c : cases)
        rows.push_back(c.row);
    rows.push_back({{"Item", "TOTAL"}, {"Taxable Value", 1000}});
    const QVariantMap m = LbFixture("customer_item_profile", rows, Json::object()).model("RavOzeProfileBody");
    EXPECT_EQ(m["view"].toString(), "item");
    EXPECT_EQ(m["segment"].toMap()["chosen"].toString(), "item");
    // Three items, not four: the TOTAL line is left out of the count.
    EXPECT_EQ(m["footer"].toString(), "3 items · ₹1,000 in all");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lbAt(m, "items", i)["detail"].toString(), QString::fromUtf8(cases[i].detail));
        EXPECT_EQ(lbAt(m, "items", i)["share"].toString(), cases[i].share);
        EXPECT_DOUBLE_EQ(lbAt(m, "items", i)["fill"].toDouble(), cases[i].fill);
    }
    EXPECT_EQ(lbAt(m, "items", 2)["name"].toString(), "—");

    // A profile with nothing but its total still draws, with zeros, rather than falling back to
    // another body.
    const QVariantMap totals =
        LbFixture("customer_item_profile", Json::array({{{"Item", "Total"}}}), Json::object())
            .model("RavOzeProfileBody");
    EXPECT_EQ(totals["footer"].toString(), "0 items · ₹0 in all");
    // The period view is left to another body, while the month view below keeps this one but marks
    // neither segment option as chosen.
    EXPECT_FALSE(LbFixture("customer_item_profile", rows, {{"profile_view", "period"}}).body());
    EXPECT_EQ(LbFixture("customer_item_profile", rows, {{"profile_view", "month"}})
                  .model("RavOzeProfileBody")["segment"]
                  .toMap()["chosen"]
                  .toString(),
              "");
}

TEST(ProfileBodyTest, TheBillViewShowsSixOfItsBillsWithTheirItemsAndTheKindsTexts)
{
    // Items are looked up by voucher GUID. g1 has a list with one item, g2 a string where a list
    // belongs, and the rest have no entry; the last two kinds must give a bill without lines, not
    // an error.
    const Json meta{
        {"profile_view", "bill"},
        {"bill_items", {{"g1", {{{"item", "Bolt"}, {"qty", "2 Nos"}, {"val", -500}}}}, {"g2", "x"}}}};
    const QVariantMap m = LbFixture("customer_item_profile", lbBills(7), meta).model("RavOzeProfileBody");
    EXPECT_EQ(m["title"].toString(), "Sales timeline");
    EXPECT_TRUE(m["segment"].toMap()["show"].toBool());
    EXPECT_EQ(m["bills"].toList().size(), 6);
    // The amount covers all seven bills, not just the six on show: 1,000 + 2,000 and so on up to
    // 7,000 is 28,000.
    EXPECT_EQ(m["footer"].toString(), "Showing 6 of 7 bills · ₹28,000 in all");
    EXPECT_EQ(m["button"].toString(), "Show all 7 bills");
    const QVariantMap first = lbAt(m, "bills", 0);
    EXPECT_EQ(first["day"].toString(), "10");
    EXPECT_EQ(first["month"].toString(), "JAN");
    EXPECT_EQ(first["year"].toString(), "2025");
    EXPECT_EQ(first["number"].toString(), "S-1");
    EXPECT_EQ(first["lines"].toList().size(), 1);
    EXPECT_EQ(first["lines"].toList()[0].toMap()["value"].toString(), "₹500");
    EXPECT_TRUE(lbAt(m, "bills", 1)["lines"].toList().isEmpty());

    // The kind chooses the column that is summed. The same single bill therefore gives 10 from
    // Purchase, 20 from Returned and 1,000 from Sales, and the item and bill segment shows for
    // sales alone.
    const struct
    {
        const char *kind, *title, *footer;
        bool segment;
    } kinds[] = {{"purchase", "Purchase timeline", "Showing 1 of 1 bills · ₹10 in all", false},
                 {"credit_note", "Credit notes", "Showing 1 of 1 notes · ₹20 in all", false},
                 {"sales", "Sales timeline", "Showing 1 of 1 bills · ₹1,000 in all", true}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        Json rows = lbBills(1);
        rows[0]["ymd"] = "2025011";
        const QVariantMap b =
            LbFixture("customer_item_profile", rows, {{"profile_view", "bill"}, {"profile_kind", k.kind}})
                .model("RavOzeProfileBody");
        EXPECT_EQ(b["title"].toString(), k.title);
        EXPECT_EQ(b["footer"].toString(), QString::fromUtf8(k.footer));
        EXPECT_EQ(b["segment"].toMap()["show"].toBool(), k.segment);
        EXPECT_EQ(b["button"].toString(), "");
        EXPECT_EQ(lbAt(b, "bills", 0)["day"].toString(), ""); // seven characters: no date
    }
}

TEST(InactiveListTest, SixShowAndTheRestAreCounted)
{
    // The footer sums what is hidden, unlike the bill list, whose footer sums everything. With
    // nine customers the three hidden ones make 30,000 + 20,000 + 10,000 = 60,000; with six
    // nothing is hidden, so footer and button stay empty.
    const struct
    {
        int n;
        const char *footer, *button;
    } cases[] = {{6, "", ""},
                 {7, "Showing 6 of 7 · ₹10,000 in 1 more", "Show all 7"},
                 {9, "Showing 6 of 9 · ₹60,000 in 3 more", "Show all 9"}};
    // Customer 2 has no profile on purpose, so its entry must report none, and Customer 1 has a
    // single item to check the singular.
    const Json profiles{{"Customer 1", {{"item", "Bolt"}, {"items", 1}}},
                        {"Customer 3", {{"item", "Nut"}, {"items", 4}}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        const QVariantMap m =
            LbFixture("inactive_customers", lbInactive(c.n), {{"inactive_profiles", profiles}})
                .model("RavOzeInactiveBody");
        EXPECT_EQ(m["entries"].toList().size(), 6);
        EXPECT_EQ(m["footer"].toString(), QString::fromUtf8(c.footer));
        EXPECT_EQ(m["button"].toString(), c.button);
        // The amount is -250,000 in the row: the sign is dropped and the value shortened to lakhs,
        // 2.5 × 100,000.
        EXPECT_EQ(lbAt(m, "entries", 0)["amount"].toString(), "₹2.50 L");
        EXPECT_EQ(lbAt(m, "entries", 0)["items"].toString(), " · 1 item");
        EXPECT_EQ(lbAt(m, "entries", 2)["items"].toString(), " · 4 items");
        EXPECT_FALSE(lbAt(m, "entries", 1)["profile"].toBool());
        EXPECT_EQ(lbAt(m, "entries", 1)["last"].toString(), "—");
        EXPECT_EQ(lbAt(m, "entries", 2)["last"].toString(), "last order 12-Feb-2024");
    }
    LbFixture untappable("inactive_customers", lbInactive(2), Json::object());
    EXPECT_TRUE(untappable.model("RavOzeInactiveBody")["tappable"].toBool());
    untappable.partyTap = false; // the screen's handler opens nothing for this answer
    EXPECT_FALSE(untappable.model("RavOzeInactiveBody")["tappable"].toBool());
    // Unlike the item profile and the register, this list is not drawn at all when no customer is
    // left.
    EXPECT_FALSE(LbFixture("inactive_customers", Json::array({{{"Party", "Total"}}}), Json::object()).body());
    // A question already bound to one party is not a list of inactive customers, so the chooser
    // declines although the rows would fit.
    EXPECT_FALSE(
        LbFixture("inactive_customers", lbInactive(3), Json::object(), {{"party", "Customer 1"}}).body());
}

TEST(RegisterBodyTest, TwelveShowNewestFirstAndThePaiseRuleTakesEveryAmount)
{
    // The total covers hidden entries as well: thirteen make 91,000 with twelve on show. An odd
    // 0.5 on one entry makes the total 6,000.50, and from then on two decimals are used
    // throughout.
    const struct
    {
        int n;
        double odd;
        const char *total, *first, *button;
    } cases[] = {
        {12, 0, "₹78,000", "₹12,000", ""},
        {13, 0, "₹91,000", "₹13,000", "Show all 13 entries"},
        {3, 0.5, "₹6,000.50", "₹3,000.50", ""},
        // Below the paise rule the money text keeps its own third decimal.
        {3, 0.004, "₹6,000.004", "₹3,000.004", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.odd);
        const QVariantMap m = LbFixture("payment_receipt_line_fact", lbRegister(c.n, c.odd), kRegisterMeta)
                                  .model("RavOzeRegisterBody");
        EXPECT_EQ(m["entries"].toList().size(), std::min(c.n, 12));
        EXPECT_EQ(m["total"].toString(), QString::fromUtf8(c.total));
        EXPECT_EQ(lbAt(m, "entries", 0)["amount"].toString(), QString::fromUtf8(c.first));
        EXPECT_EQ(m["button"].toString(), c.button);
        EXPECT_EQ(m["totalLead"].toString(), QString("Total receipts · %1 vouchers").arg(c.n));
    }
    const QVariantMap paise =
        LbFixture("payment_receipt_line_fact", lbRegister(3, 0.5), kRegisterMeta).model("RavOzeRegisterBody");
    // Index 2 is the oldest entry, exactly 1,000. It gets ".00" only because another entry in the
    // register has paise.
    EXPECT_EQ(lbAt(paise, "entries", 2)["amount"].toString(), "₹1,000.00");
}

TEST(RegisterBodyTest, EachCardReadsItsLinesAndAPartysRegisterDrawsNoLedger)
{
    const QVariantMap m =
        LbFixture("payment_receipt_line_fact", lbRegister(3), kRegisterMeta).model("RavOzeRegisterBody");
    // Newest first: 3, 2, 1.
    EXPECT_EQ(lbAt(m, "entries", 0)["head"].toString(), "Receipt 3 ›");
    // The note loses its outer spaces, and the empty bank reference adds no line. A quantity of
    // "0" counts as none, which is why entry 1 further down shows its note alone.
    EXPECT_EQ(lbAt(m, "entries", 0)["lines"].toStringList(),
              QStringList({"by NEFT", "Qty: 5", "Against: S-1"}));
    EXPECT_EQ(lbAt(m, "entries", 1)["head"].toString(), "Receipt 2 ›"); // its own type is empty
    EXPECT_EQ(lbAt(m, "entries", 2)["head"].toString(), "Receipt entry ›");
    EXPECT_EQ(lbAt(m, "entries", 2)["lines"].toStringList(), QStringList({"by NEFT"}));
    EXPECT_EQ(lbAt(m, "entries", 0)["ledger"].toString(), "Ravi Traders");
    EXPECT_EQ(lbAt(m, "entries", 0)["day"].toString(), "13");
    EXPECT_EQ(lbAt(m, "entries", 0)["guid"].toString(), "v3");
    EXPECT_EQ(m["title"].toString(), "Receipt entries");
    EXPECT_EQ(m["totalNote"].toString(),
              "₹6,000 = the sum of 3 receipt entries below. Each entry opens its voucher.");

    // With the party in the question each card would repeat the same ledger name, so it is left
    // empty. One entry also checks the singular in both total texts.
    const QVariantMap party =
        LbFixture("payment_receipt_line_fact", lbRegister(1), kRegisterMeta, {{"party", "Ravi"}})
            .model("RavOzeRegisterBody");
    EXPECT_EQ(lbAt(party, "entries", 0)["ledger"].toString(), "");
    EXPECT_EQ(party["totalNote"].toString(),
              "₹1,000 = the sum of 1 receipt entry below. Each entry opens its voucher.");
    EXPECT_EQ(party["totalLead"].toString(), "Total receipts · 1 voucher");

    // The row has a value but no voucher GUID, so it is not an entry and its 5 stays out of the
    // total. The register is still drawn, with a text for the empty state, and the noun "
    // deduction " is trimmed before it gets its plural.
    const QVariantMap none =
        LbFixture("payment_receipt_line_fact", Json::array({{{"Value", 5}}}),
                  {{"pr_view", "detail"}, {"pr_type", "TDS"}, {"pr_noun", " deduction "}})
            .model("RavOzeRegisterBody");
    EXPECT_EQ(none["total"].toString(), "₹0");
    EXPECT_EQ(none["totalLead"].toString(), "Total deductions · 0 vouchers");
    EXPECT_FALSE(none["empty"].toString().isEmpty());
    EXPECT_TRUE(none["entries"].toList().isEmpty());
}

namespace list_bodies_test {

class ListBodiesScreenTest : public ::testing::Test
{
protected:
    // Must be declared before the ports: they are built from the fakes and, as members are
    // destroyed in reverse order, are also gone before them.
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports{fakes};
};

} // namespace list_bodies_test

TEST_F(ListBodiesScreenTest, TheRegisterShowsTwelveThenAllAndAnEntryOpensItsVoucher)
{
    fakes.attempts = {answered(lbRegister(13), kRegisterMeta)};
    AnswerPage page;
    RavOzeAnswerScreenState *s =
        page.open("Receipts", questionOf("payment_receipt_line_fact"), januaryCtx(), {1000, 4000});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(page.visible("registerBody"), 1);
    EXPECT_EQ(page.visible("registerEntry"), 12);
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
    page.expectOutlinedButton("registerShowAll");
    // Showing the rest works on the answer already loaded; a single answer is prepared because no
    // second question should be asked.
    page.click("registerShowAll");
    EXPECT_EQ(page.visible("registerEntry"), 13);
    EXPECT_EQ(page.visible("registerShowAll"), 0);
}

TEST_F(ListBodiesScreenTest, TheProfileSegmentAsksAgainAndResetsTheBillList)
{
    Json billMeta{{"profile_view", "bill"}};
    // Three answers for three questions, used in order: the opening one in the item view, then one
    // for the segment click and one for the repeated pick.
    fakes.attempts = {answered(lbBills(7), Json{{"profile_view", "item"}}), answered(lbBills(7), billMeta),
                      answered(lbBills(7), billMeta)};
    // The first answer was built from bill rows, which do not suit the item view, so they are
    // replaced with one item row before the page opens.
    fakes.attempts.front().result->rows =
        Json::array({{{"Item", "Bolt"}, {"Taxable Value", 100}, {"Qty", 1}}});
    AnswerPage page;
    RavOzeAnswerScreenState *s =
        page.open("Ravi · items bought", questionOf("customer_item_profile", {{"party", "Ravi"}}),
                  januaryCtx(), {1000, 3000});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(page.visible("profileItem"), 1);
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
    page.click("profileSegmentOption");
    spinUntil([&] { return !s->loading(); });
    page.h.settle(100);
    // The choice travels as a bind of the effective question, so the new run really asks for bills
    // instead of redrawing the old rows.
    EXPECT_EQ(RavOzeAnswerAgeing::bindText(s->run()->_effectiveDecoded().binds, "_profile_view"), "bill");
    EXPECT_EQ(page.visible("profileBill"), 6);
    page.expectOutlinedButton("profileShowAll");
    page.click("profileShowAll");
    EXPECT_EQ(page.visible("profileBill"), 7);
    // Picks the view that is already chosen. It still asks again, and the new answer must start
    // from six bills although the list had been opened to seven.
    s->bodies()->pickProfileView("bill");
    spinUntil([&] { return !s->loading(); });
    page.h.settle(100);
    EXPECT_EQ(page.visible("profileBill"), 6);
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
}

TEST_F(ListBodiesScreenTest, AnInactiveCustomerOpensWhatItBought)
{
    fakes.attempts = {answered(lbInactive(7))};
    AnswerPage page;
    RavOzeAnswerScreenState *s = page.open("Inactive", questionOf("inactive_customers"), januaryCtx(),
                                           {1000, 2000}, 5000, "C4-inactive");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(page.visible("inactiveEntry"), 6);
    EXPECT_EQ(page.visible("inactiveFooter"), 1);
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
    page.expectOutlinedButton("inactiveShowAll");
    page.click("inactiveShowAll");
    EXPECT_EQ(page.visible("inactiveEntry"), 7);
    // Several entries share this object name; the one opened is the first, Customer 1, and the
    // title is built from the customer's name.
    page.click("inactiveEntry");
    ASSERT_EQ(fakes.opened.size(), 1u);
    EXPECT_EQ(fakes.opened[0].first, "Customer 1 · items bought");
}

} // namespace zuvo::test
