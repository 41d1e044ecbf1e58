// The answer's follow-up questions and the bill drawer of a party row.
#include "screens/ask/answer_screen_support.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_drills_test {

// Keeps the question as asked beside a copy that carries the window in force. Only the two dates
// are named in the copy, so the tests can give a window without touching the original question.
RavOzeDrillBase baseOf(AskZuvoDecoded own, const QString &from, const QString &to)
{
    AskZuvoDecoded effective =
        own.copyWith({.builtin = own.builtin.copyWith({.fromDate = from, .toDate = to})});
    return {own, effective, from, to, januaryCtx()};
}

// A receipts question grouped by month, the shape from which a month can be opened. The spec is
// filled first and then assigned, because the field is optional and empty until then.
AskZuvoDecoded receipts()
{
    AskZuvoDecoded d = questionOf("payment_receipt_line_fact");
    AskZuvoPaymentReceiptSpec pr;
    pr.type = "receipt";
    pr.groupBy = "month";
    d.builtin.paymentReceipt = pr;
    return d;
}

// The bill date is the same for every age, so the lateness shown in a drawer must come from "Age
// Days" and not from the date. A bill belongs to the payment-adjusted view unless a test says
// otherwise.
Json bill(const char *no, double age, double amount, const char *view = "Payment-adjusted FIFO")
{
    return {{"Party", "Navrang Textiles"}, {"Bill No.", no}, {"Bill Date", "20240801"}, {"Age Days", age},
            {"Outstanding", amount},       {"View", view}};
}

// Starts each test on a loaded list with one party, whose drawer is still closed. The tests then
// set the answer for the drawer's own load and open it.
class BillDrawerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The answer must be in place before start(), which begins the run that uses it.
        fakes.attempts = {partyList()};
        s = std::make_unique<RavOzeAnswerScreenState>();
        s->setCtx(januaryCtx());
        s->setTitle("Receivables by party");
        s->setDecoded(questionOf("party_ageing_outstanding", {{"_ageing_side", "receivables"}}));
        s->start();
        spinUntil([&] { return !s->loading(); });
    }
    static RavOzeAwsAttempt partyList()
    {
        RavOzeAwsAttempt a = answered(Json::array(
            {{{"Party", "Navrang Textiles"}, {"Outstanding", 48000}, {"Bills", 9}, {"Oldest Days", 200}},
             {{"Party", "TOTAL"}, {"Outstanding", 48000}, {"Bills", 9}}}));
        // The bill drawer belongs to the party table. The format is set here so that the rows are
        // not shown as the ranked-risk list, whose rows open without a drawer.
        a.result->ui.format = "table";
        return a;
    }
    // The map is a copy of the panel at the time of the call, so it has to be fetched again after
    // a toggle, a view change or a retry.
    QVariantMap panel() { return s->drawers()->billDrawerPanel("Navrang Textiles"); }
    // The key is passed with spaces around it while panel() asks without them, so each use also
    // checks that keys are trimmed. The attempts are replaced before the toggle, because opening
    // the drawer starts its load.
    void openDrawer(RavOzeAwsAttempt bills)
    {
        fakes.attempts = {std::move(bills)};
        s->drawers()->_toggleBillDrawer(" Navrang Textiles ");
        spinUntil([&] { return panel().value("state") != "loading"; });
    }

    // The order of these members matters: they are destroyed in reverse, so the screen state goes
    // first, then the ports, and the fakes they refer to go last.
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports{fakes};
    std::unique_ptr<RavOzeAnswerScreenState> s;
};

} // namespace answer_drills_test

using namespace answer_drills_test;

TEST(AnswerDrillsTest, AMonthOpensItsPartOfTheWindow)
{
    // The window starts in the middle of April, so the drill must take the part both share: 10 to
    // 30 April, not the whole month. June lies fully inside and ends with the window on the 30th.
    const RavOzeDrillBase b = baseOf(receipts(), "20250410", "20250630");
    const auto april = RavOzeAnswerDrills::month(b, "2025-04");
    ASSERT_TRUE(april);
    EXPECT_EQ(april->title, "Apr-2025 receipts");
    EXPECT_EQ(april->decoded.builtin.fromDate, "20250410");
    EXPECT_EQ(april->decoded.builtin.toDate, "20250430");
    // The spec is optional, so it is checked before its fields are read. The drill changes it from
    // monthly groups to single lines, which is why the grouping must be empty.
    ASSERT_TRUE(april->decoded.builtin.paymentReceipt);
    EXPECT_EQ(april->decoded.builtin.paymentReceipt->view, "detail");
    EXPECT_EQ(april->decoded.builtin.paymentReceipt->lineRole, "counterparty");
    EXPECT_EQ(april->decoded.builtin.paymentReceipt->groupBy, "");
    // The month is also accepted without a dash.
    const auto june = RavOzeAnswerDrills::month(b, "202506");
    ASSERT_TRUE(june);
    EXPECT_EQ(june->decoded.builtin.toDate, "20250630");
    // A month name, a month number above 12 and a text that is too short give no follow-up at all,
    // instead of a wrong window.
    for (const char *bad : {"Apr-25", "2025-13", "20"})
        EXPECT_FALSE(RavOzeAnswerDrills::month(b, bad)) << bad;
    // The month text is valid here, but the sales trend is not a receipts question and so has
    // nothing to open.
    EXPECT_FALSE(
        RavOzeAnswerDrills::month(baseOf(questionOf("sales_trend"), "20250410", "20250630"), "2025-04"));
}

TEST(AnswerDrillsTest, ItemFollowUpsByReport)
{
    // Without the bind the title speaks of the top 3 customers; with it, the bind's number is
    // used. That report opens itself again to keep its customer limit, while the two plain item
    // reports go to item_bills.
    const struct
    {
        const char *report;
        Json binds;
        const char *title;
        const char *opens;
    } cases[] = {
        {"items_for_top_customers", Json::object(), "Cement · bills · within your top 3 customers",
         "items_for_top_customers"},
        {"items_for_top_customers", Json{{"_top_customers", 5}},
         "Cement · bills · within your top 5 customers", "items_for_top_customers"},
        {"item_wise_sales", Json::object(), "Cement · sales bills", "item_bills"},
        {"item_wise_purchase", Json::object(), "Cement · purchase bills", "item_bills"},
    };
    for (const auto &c : cases) {
        const auto f =
            RavOzeAnswerDrills::item(baseOf(questionOf(c.report, c.binds), "20240401", "20250115"), "Cement");
        ASSERT_TRUE(f) << c.report;
        EXPECT_EQ(f->title, c.title);
        EXPECT_EQ(f->decoded.builtin.reportKey, c.opens);
        EXPECT_EQ(f->decoded.builtin.title, c.title);
    }
    // A report outside the item reports offers no follow-up for an item.
    EXPECT_FALSE(
        RavOzeAnswerDrills::item(baseOf(questionOf("sales_trend"), "20240401", "20250115"), "Cement"));
}

TEST(AnswerDrillsTest, PartyFollowUpsByReportAndBinds)
{
    AskZuvoResult rows;
    rows.rows = Json::array({{{"Party", "A"}, {"Bills", 2}}});
    ComposedAnswer ageing;
    ageing.kind = "ageing";
    using D = RavOzePartyDrill;
    // The binds tell how far the question has already been narrowed. Dues for party A have no
    // further drill, but a party of blanks counts as no party and still opens the pending bills.
    // Sales differ: with a party set, the drill to its bills stays available.
    const struct
    {
        const char *report;
        Json binds;
        D drill;
    } cases[] = {{"inactive_parties", Json::object(), D::yearWise},
                 {"inactive_parties", Json{{"_quiet_view", "journey"}}, D::none},
                 {"inactive_customers", Json::object(), D::itemsBought},
                 {"inactive_customers", Json{{"party", "A"}}, D::none},
                 {"customer_book", Json{{"_cb_view", "days_to_pay"}}, D::howTheyPaid},
                 {"customer_book", Json::object(), D::monthByMonth},
                 {"customer_book", Json{{"_cb_detail", "months"}}, D::none},
                 {"tds_check", Json{{"_tds_view", "register"}}, D::tdsDeducted},
                 {"tds_check", Json{{"_tds_view", "q194q"}}, D::tdsPurchaseBills},
                 {"tds_check", Json::object(), D::none},
                 {"payment_receipt_line_fact", Json::object(), D::vouchers},
                 {"customer_wise_sales", Json{{"party", "A"}}, D::salesBills},
                 {"vendor_wise_purchase", Json::object(), D::purchaseBills},
                 {"returns_by_party", Json::object(), D::creditNotes},
                 {"party_ageing_outstanding", Json::object(), D::pendingBills},
                 {"party_ageing_outstanding", Json{{"party", " "}}, D::pendingBills},
                 {"party_ageing_outstanding", Json{{"party", "A"}}, D::none}};
    for (const auto &c : cases)
        EXPECT_EQ(RavOzeAnswerDrills::partyDrill(questionOf(c.report, c.binds), &rows, &ageing), c.drill)
            << c.report << " " << c.binds.dump();
}

TEST(AnswerDrillsTest, TheQuestionsThePartyDrillsOpen)
{
    // The question is already limited to this party. The drill moves it to another report and asks
    // for the bill view through a bind.
    const RavOzeDrillBase sales =
        baseOf(questionOf("customer_wise_sales", {{"party", "Mehta Trading Co"}}), "20240401", "20250115");
    const RavOzeFollowUp bills =
        RavOzeAnswerDrills::party(sales, RavOzePartyDrill::salesBills, "Mehta Trading Co");
    EXPECT_EQ(bills.title, "Mehta Trading Co · sales bills");
    EXPECT_EQ(bills.decoded.builtin.reportKey, "customer_item_profile");
    EXPECT_EQ(bills.decoded.binds["_profile_view"], "bill");
    EXPECT_FALSE(bills.decoded.binds.contains("_profile_kind"));

    AskZuvoDecoded inactive = questionOf("inactive_customers");
    // The window is June 2025, yet the items cover 1 April 2024 to 31 March 2025. The drill takes
    // the full financial year before the context's year start and not the window, because an
    // inactive customer has bought nothing lately.
    RavOzeDrillBase b = baseOf(inactive, "20250601", "20250630");
    b.ctx.fyStartYmd = "20250401";
    const RavOzeFollowUp items = RavOzeAnswerDrills::party(b, RavOzePartyDrill::itemsBought, "Rao");
    EXPECT_EQ(items.title, "Rao · items bought");
    EXPECT_EQ(items.decoded.builtin.fromDate, "20240401");
    EXPECT_EQ(items.decoded.builtin.toDate, "20250331");

    // The filters on age and analysis must go, or the list would show only part of what the party
    // owes. The side stays, since without it a supplier's bills could be looked up among the
    // receivables.
    const RavOzeDrillBase dues = baseOf(questionOf("party_ageing_outstanding", {{"_ageing_rule", "over"},
                                                                                {"_ageing_days", 60},
                                                                                {"_ageing_side", "payables"},
                                                                                {"_c4x_analysis", "x"}}),
                                        "20240401", "20250115");
    const AskZuvoDecoded pending = RavOzeAnswerDrills::pendingBills(dues, "Shah & Co");
    EXPECT_EQ(pending.binds["party"], "Shah & Co");
    EXPECT_EQ(pending.binds["_ageing_detail"], "bill");
    EXPECT_EQ(pending.binds["_ageing_side"], "payables");
    for (const char *gone : {"_ageing_rule", "_ageing_days", "_c4x_analysis"})
        EXPECT_FALSE(pending.binds.contains(gone)) << gone;
    EXPECT_EQ(pending.builtin.title, "Shah & Co · pending bills");
}

TEST(AnswerDrillsTest, ATappedPartyOpensItsQuestionOnANewScreen)
{
    AnswerScreenFakes fakes;
    fakes.attempts = {answered(Json::array({{{"Customer", "Mehta Trading Co"}, {"Sales Value", 5000}}}))};
    AnswerScreenPorts ports(fakes);
    RavOzeAnswerScreenState s;
    s.setCtx(januaryCtx());
    s.setDecoded(questionOf("customer_wise_sales", {{"party", "Mehta Trading Co"}}));
    // The run has to finish first, because whether a party can be opened is also judged from the
    // loaded rows.
    s.start();
    spinUntil([&] { return !s.loading(); });
    ASSERT_TRUE(s.drills()->partyDrill());
    // The name is tapped with spaces around it, and the title of the opened question must not
    // contain them.
    s.drills()->tapParty(" Mehta Trading Co ");
    ASSERT_EQ(fakes.opened.size(), 1u);
    EXPECT_EQ(fakes.opened[0].first, "Mehta Trading Co · sales bills");
}

TEST_F(BillDrawerTest, NineBillsShowTheEightOldest)
{
    Json rows = Json::array();
    // The bills come in youngest first, with ages 0 to 80, so the drawer has to sort them itself
    // to put INV-8 on top. The temporary string behind c_str() lives until the end of the
    // statement, after the row has copied the text.
    for (int i = 0; i < 9; ++i)
        rows.push_back(bill(("INV-" + std::to_string(i)).c_str(), 10 * i, 1000));
    // The TOTAL row must be neither counted nor added: with it the header would say 10 bills and
    // the sum would be ₹18,000.
    rows.push_back(
        {{"Party", "TOTAL"}, {"Bill No.", ""}, {"Outstanding", 9000}, {"View", "Payment-adjusted FIFO"}});
    openDrawer(answered(rows));
    // The drawer asks its own ageing question for the one party, in the decoded form, instead of
    // filtering the rows of the page.
    ASSERT_EQ(fakes.runs.back().id, "ageing_1");
    EXPECT_TRUE(fakes.runs.back().decodedRun);
    EXPECT_EQ(fakes.runs.back().decoded.binds["party"], "Navrang Textiles");
    const QVariantMap p = panel();
    EXPECT_EQ(p.value("header").toString(), "9 open bills");
    // The sum covers all nine bills, although only eight lines are shown below it.
    EXPECT_EQ(p.value("sum").toString(), "₹9,000");
    ASSERT_EQ(p.value("lines").toList().size(), 8);
    EXPECT_EQ(p.value("lines").toList().at(0).toMap().value("bill").toString(), "INV-8");
    EXPECT_EQ(p.value("lines").toList().at(0).toMap().value("sub").toString(), "01-Aug-2024 · 80 days late");
    EXPECT_EQ(p.value("footer").toString(), "Showing the 8 oldest of 9. Tap the name for the full list.");
}

TEST_F(BillDrawerTest, OneBillAndTheClocks)
{
    // An age of 0 means the bill falls due today, so it is not yet late. A single bill also checks
    // the singular in the header and the shorter footer.
    openDrawer(answered(Json::array({bill("INV-1", 0, 500)})));
    QVariantMap p = panel();
    EXPECT_EQ(p.value("header").toString(), "1 open bill");
    EXPECT_EQ(p.value("footer").toString(), "Tap the name for the full bill screen.");
    EXPECT_EQ(p.value("lines").toList().at(0).toMap().value("sub").toString(), "01-Aug-2024 · not due yet");

    // With neither a number nor a date, the line shows a placeholder for the number and leaves the
    // second text empty, without a stray separator or an age on its own.
    Json undated = bill("", 0, 500);
    undated["Bill Date"] = "";
    const RavOzeBillLine bare = RavOzeBillDrawers::_billDrawerLine(undated, "Outstanding", false);
    EXPECT_EQ(bare.bill, "(no bill number)");
    EXPECT_EQ(bare.sub, "");
    // The same kind of line reads "days old" here and "days late" in the drawer above, which the
    // last argument decides. The age is rounded, so 12.6 becomes 13.
    EXPECT_EQ(RavOzeBillDrawers::_billDrawerLine(bill("A", 12.6, -50), "Outstanding", false).sub,
              "01-Aug-2024 · 13 days old");
}

TEST_F(BillDrawerTest, BothViewsListEachBillOnceFromTheSelectedView)
{
    // INV-1 comes once in each view. Only the selected view may count: 700 + 300 = 1000 on two
    // bills, where a plain sum over the rows would give 1900 on three.
    openDrawer(answered(Json::array(
        {bill("INV-1", 40, 700), bill("INV-2", 20, 300), bill("INV-1", 40, 900, "Tally bill-wise")})));
    EXPECT_EQ(panel().value("header").toString(), "2 open bills");
    EXPECT_EQ(panel().value("sum").toString(), "₹1,000");
    // The rows of both views are already loaded, so the panel changes at once and the test does
    // not wait.
    s->ageing()->selectView("Tally bill-wise");
    EXPECT_EQ(panel().value("header").toString(), "1 open bill");
    EXPECT_EQ(panel().value("sum").toString(), "₹900");
}

TEST_F(BillDrawerTest, ClosingAndReopeningReusesTheLoadAndAReRunReloads)
{
    openDrawer(answered(Json::array({bill("INV-1", 40, 700)})));
    EXPECT_EQ(s->drawers()->billDrawerLoads(), 1);
    // Closing removes the key from the open drawers but keeps the loaded bills. The second toggle
    // shows them again, and the load count stays at 1.
    s->drawers()->_toggleBillDrawer("Navrang Textiles");
    EXPECT_FALSE(s->drawers()->openDrawerKeys().contains("Navrang Textiles"));
    s->drawers()->_toggleBillDrawer("Navrang Textiles");
    EXPECT_EQ(s->drawers()->billDrawerLoads(), 1);
    EXPECT_EQ(panel().value("state").toString(), "bills");

    // A new window makes the kept bills outdated. The page's run takes the first answer, and the
    // drawer, which is still open, then loads the second one without being tapped.
    fakes.attempts = {partyList(), answered(Json::array({bill("INV-7", 10, 100), bill("INV-8", 5, 100)}))};
    s->periods()->selectPreset("last_fy");
    // Both conditions are needed: the page must have finished, and the drawer must have its new
    // bills, since its load starts on top of the page's run.
    spinUntil([&] { return !s->loading() && panel().value("state") == "bills"; });
    EXPECT_EQ(s->drawers()->billDrawerLoads(), 2);
    EXPECT_EQ(panel().value("header").toString(), "2 open bills");
    EXPECT_TRUE(s->drawers()->openDrawerKeys().contains("Navrang Textiles"));
}

TEST_F(BillDrawerTest, AFailedLoadOffersRetry)
{
    // The attempt fails with a technical message, but the panel shows its own fixed text, so the
    // wording of the failure does not reach the user.
    openDrawer(refused("AWS RAV Oze was unavailable for ageing_1."));
    EXPECT_EQ(panel().value("state").toString(), "failed");
    EXPECT_EQ(panel().value("message").toString(), RavOzeBillDrawerPanel::kFailed);
    // The next answer has to be in place before the retry, which starts a new load for the drawer
    // that is already open.
    fakes.attempts = {answered(Json::array({bill("INV-1", 40, 700)}))};
    s->drawers()->retryBillDrawer("Navrang Textiles");
    spinUntil([&] { return panel().value("state") != "loading"; });
    EXPECT_EQ(panel().value("state").toString(), "bills");
    s->drawers()->_toggleBillDrawer("   "); // a blank key has no drawer
    EXPECT_EQ(s->drawers()->openDrawerKeys().size(), 1);
}

} // namespace zuvo::test
