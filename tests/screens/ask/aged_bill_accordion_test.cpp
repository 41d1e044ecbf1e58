// One party's bills by age: when the answer is such a list, the band cards oldest first with the
// crossed-threshold summary, the bill rows' age texts, and the cards opening, expanding and
// showing all their bills on the page.
#include "screens/ask/answer_page_support.h"
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/bodies/rav_oze_aged_bill_body.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace aged_bill_accordion_test {

using Body = RavOzeAgedBillBody;

// The age is given directly and does not follow from the fixed bill date, so a test picks a band
// just by its number of days. The due date is left empty, and the guid is too unless a test needs
// to find it again.
Json partyBill(const std::string &no, double age, double amount, const char *guid = "")
{
    return {{"Party", "Rao Distributors"},
            {"Bill No.", no},
            {"Bill Date", "20250110"},
            {"Due Date", ""},
            {"Age Days", age},
            {"Receivable Outstanding", amount},
            {"voucher_guid", guid}};
}

// Owns the answer, result and decoded question that a body's inputs are made from. The defaults,
// an ageing answer with a party bound, meet what the accordion asks for, so a test can spoil one
// condition at a time.
struct BillsFixture
{
    ComposedAnswer answer;
    AskZuvoResult result;
    AskZuvoDecoded decoded;

    explicit BillsFixture(Json rows, Json meta = Json::object())
    {
        answer.kind = "ageing";
        result.rows = std::move(rows);
        result.meta = std::move(meta);
        decoded.binds = {{"party", "Rao Distributors"}};
    }
    RavOzeBodyInputs inputs() const
    {
        RavOzeBodyInputs in{answer, result, decoded};
        // The initialiser above covers only the first three members, so the rows in view are set
        // here, to the full unfiltered result.
        in.viewRows = result.rows;
        return in;
    }
};

} // namespace aged_bill_accordion_test

using namespace aged_bill_accordion_test;

TEST(AgedBillAccordionTest, OnlyOnePartysListOfTwoOrMoreBillsGetsTheAccordion)
{
    // The accepted case, on which the later refusals are built by changing one thing each.
    const Json two = Json::array({partyBill("B1", 10, 100), partyBill("B2", 20, 100)});
    EXPECT_TRUE(Body::_singlePartyAgeBills(BillsFixture(two).inputs()));
    EXPECT_FALSE(Body::_singlePartyAgeBills(BillsFixture(Json::array({partyBill("B1", 10, 100)})).inputs()));
    // A bill with nothing left open does not count.
    EXPECT_FALSE(Body::_singlePartyAgeBills(
        BillsFixture(Json::array({partyBill("B1", 10, 100), partyBill("B2", 5, 0.004)})).inputs()));
    BillsFixture noParty(two);
    // A party of nothing but spaces counts as no party, even though the bind is there.
    noParty.decoded.binds = {{"party", "  "}};
    EXPECT_FALSE(Body::_singlePartyAgeBills(noParty.inputs()));
    BillsFixture otherKind(two);
    otherKind.answer.kind = "ranked";
    EXPECT_FALSE(Body::_singlePartyAgeBills(otherKind.inputs()));
    // Two rows pass the count, but they belong to different parties and carry no bill fields, so
    // this is a party list and not one party's bills.
    BillsFixture parties(Json::array(
        {{{"Party", "A"}, {"Receivable Outstanding", 1}}, {{"Party", "B"}, {"Receivable Outstanding", 1}}}));
    EXPECT_FALSE(Body::_singlePartyAgeBills(parties.inputs()));
}

TEST(AgedBillAccordionTest, BandsListOldestFirstWithOnlyTheOldestOpenAndTheCrossedMoneyOnTop)
{
    // The rows are out of age order on purpose, so that the order of the bands below comes from
    // the body and not from the input.
    BillsFixture f(Json::array(
        {partyBill("B40", 40, 2000), partyBill("B100", 100, 12500, "g-100"), partyBill("B-5", -5, 700)}));
    const QVariantMap m = Body::accordionBody(f.inputs())->model;
    EXPECT_EQ(m["title"].toString(), "3 bills by age");
    EXPECT_EQ(m["toggle"].toString(), "Expand all");
    // Only the 100 day bill is past 90 days, so the sum is its 12,500 without the 2000 at 40 days.
    // Just the start of the sentence is compared.
    EXPECT_TRUE(
        m["summary"].toString().startsWith("₹12,500 has crossed 90 days. Ages count days past the due "
                                           "date (bill date where none). Tap a band"));
    const QVariantList bands = m["bands"].toList();
    ASSERT_EQ(bands.size(), 3);
    // One line for each band in display order. The age -5 reads "due in 5d" and not as a negative
    // number, and only the first band starts open.
    const struct
    {
        const char *title, *count, *age, *ageColor;
        bool open;
    } expected[] = {{"91-120 days past due", "1 bill", "100d overdue", "#991B1B", true},
                    {"31-60 days past due", "1 bill", "40d overdue", "#1A1A2E", false},
                    {"Not due yet", "1 bill", "due in 5d", "#16A34A", false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QVariantMap b = bands[i].toMap();
        EXPECT_EQ(b["title"].toString(), expected[i].title);
        EXPECT_EQ(b["count"].toString(), expected[i].count);
        EXPECT_EQ(b["open"].toBool(), expected[i].open);
        const QVariantMap row = b["bills"].toList().front().toMap();
        EXPECT_EQ(row["age"].toString(), expected[i].age);
        EXPECT_EQ(row["ageColor"].toString(), expected[i].ageColor);
        // The empty due date of the rows is shown as a dash.
        EXPECT_EQ(row["dueDate"].toString(), "—");
    }
    EXPECT_EQ(bands[2].toMap()["sub"].toString(), "due dates still ahead");
    // The guid has to come through unchanged from the reply's voucher_guid to the bill row.
    EXPECT_EQ(bands[0].toMap()["bills"].toList().front().toMap()["guid"].toString(), "g-100");

    // With bills of 10 and 50 days the crossed sum would be zero, and a sentence takes the place
    // of the amount.
    BillsFixture young(Json::array({partyBill("B1", 10, 100), partyBill("B2", 50, 100)}));
    EXPECT_TRUE(Body::accordionBody(young.inputs())
                    ->model["summary"]
                    .toString()
                    .startsWith("Nothing has crossed 90 days. "));
    // When the meta says that ages run from the bill date, 45 days means "old" and not "overdue",
    // and the summary explains the other way of counting.
    BillsFixture billClock(Json::array({partyBill("B1", 45, 100), partyBill("B2", 5, 100)}),
                           {{"ageing_basis", "bill_date"}});
    const QVariantList billBands = Body::accordionBody(billClock.inputs())->model["bands"].toList();
    EXPECT_EQ(billBands.front().toMap()["bills"].toList().front().toMap()["age"].toString(), "45d old");
    EXPECT_TRUE(Body::accordionBody(billClock.inputs())
                    ->model["summary"]
                    .toString()
                    .contains("Ages count days since the invoice."));
}

TEST(AgedBillAccordionTest, ABandOfNineBillsShowsEightAndOffersTheRest)
{
    // Ages 100 to 108 all fall in the 91-120 band. The amounts are equal, so only the age can put
    // B8, at 108 days, first.
    Json rows = Json::array();
    for (int i = 0; i < 9; ++i)
        rows.push_back(partyBill("B" + std::to_string(i), 100 + i, 10));
    const QVariantMap band =
        Body::accordionBody(BillsFixture(rows).inputs())->model["bands"].toList().front().toMap();
    // The cut to eight is made in the model itself, not just on the page; showAll still names the
    // full nine.
    EXPECT_EQ(band["bills"].toList().size(), 8);
    EXPECT_EQ(band["bills"].toList().front().toMap()["bill"].toString(), "B8"); // oldest first
    EXPECT_EQ(band["showAll"].toString(), "Show all 9 bills in this band");
}

namespace aged_bill_accordion_test {

// The order of the members matters: ports is built from fakes, so fakes has to be declared first.
class AgedBillAccordionScreenTest : public ::testing::Test
{
protected:
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports{fakes};
};

} // namespace aged_bill_accordion_test

TEST_F(AgedBillAccordionScreenTest, CardsOpenExpandAndShowAllTheirBills)
{
    // Eleven bills in three bands: one at 40 days, one not yet due, and nine at 100 to 108 days.
    // The nine are one more than a band lists at first.
    Json rows = Json::array({partyBill("B40", 40, 2000), partyBill("B-5", -5, 700)});
    for (int i = 0; i < 9; ++i)
        rows.push_back(partyBill("C" + std::to_string(i), 100 + i, 10));
    fakes.attempts = {answered(rows)};
    AnswerPage page;
    RavOzeAnswerScreenState *s = page.open(
        "Rao's bills",
        questionOf("party_ageing_outstanding", {{"party", "Rao Distributors"}, {"_ageing_detail", "bill"}}),
        januaryCtx(), {1000, 2400});
    ASSERT_NE(s, nullptr);
    // The kind is set by hand and the body name cleared, so the accordion is chosen from the party
    // and its rows and not by a named analysis.
    s->run()->setAnswerForTest([](ComposedAnswer &a) {
        a.kind = "ageing";
        a.body.clear();
    });
    page.h.settle(100);
    ASSERT_EQ(s->bodies()->qml(), "RavOzeAgedBillBody");
    EXPECT_EQ(page.visible("bandCard"), 3);
    // Only the oldest band is open, and it shows eight of its nine bills.
    EXPECT_EQ(page.visible("agedBillRow"), 8);
    page.click("bandShowAll");
    EXPECT_EQ(page.visible("agedBillRow"), 9);
    EXPECT_EQ(page.visible("bandShowAll"), 0);
    page.click("agedBillsToggle");
    // Expanding opens the other two bands, one bill each: 9 + 1 + 1 = 11. The oldest band keeps
    // showing all nine.
    EXPECT_EQ(page.visible("agedBillRow"), 11);
    EXPECT_EQ(page.shown("agedBillsToggle")->property("text").toString(), "Collapse");
    page.click("agedBillsToggle");
    // Collapsing goes back to the oldest band alone and does not close everything. It is still
    // listed in full, so nine rows and not eight.
    EXPECT_EQ(page.visible("agedBillRow"), 9);
    page.click("bandHeader"); // the oldest closes
    EXPECT_EQ(page.visible("agedBillRow"), 0);
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
}

TEST_F(AgedBillAccordionScreenTest, TheTieBadgeStandsUnderTheAccordionOnly)
{
    // The two bills add up to 2700, the fifo_total given in the meta below, so the badge can state
    // that the figures agree.
    const Json rows = Json::array({partyBill("B1", 40, 2000), partyBill("B2", -5, 700)});
    const struct
    {
        Json binds;
        const char *body;
        bool badge;
    } cases[] = {
        {{{"party", "Rao Distributors"}, {"_ageing_detail", "bill"}}, "RavOzeAgedBillBody", true},
        // The due-soon list claims the same bills first, and has no badge.
        {{{"party", "Rao Distributors"}, {"_ageing_rule", "due_soon"}}, "RavOzeDueSoonBody", false},
    };
    // Each case gets its own reply and a new page, so nothing carries over from the one before.
    // The rows are the same in both, and only the binds decide which body takes them.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        fakes.attempts = {answered(rows, {{"fifo_total", 2700}})};
        AnswerPage page;
        RavOzeAnswerScreenState *s = page.open("Rao's bills", questionOf("party_ageing_outstanding", c.binds),
                                               januaryCtx(), {1000, 2400});
        ASSERT_NE(s, nullptr);
        s->run()->setAnswerForTest([](ComposedAnswer &a) {
            a.kind = "ageing";
            a.body.clear();
        });
        page.h.settle(100);
        EXPECT_EQ(s->bodies()->qml(), c.body);
        EXPECT_EQ(page.visible("tieBadge"), c.badge ? 1 : 0);
        // The wording is checked only where a badge is expected.
        if (c.badge)
            EXPECT_EQ(
                s->cards()->tieBadge()["text"].toString(),
                "✓ Buckets above and bills below add to the same ₹2,700 · and match this party's ledger to "
                "the rupee.");
        EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
    }
}

} // namespace zuvo::test
