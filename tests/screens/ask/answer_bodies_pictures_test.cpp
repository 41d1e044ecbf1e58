// Pictures of the bespoke answer bodies, light and dark: over the simulator's books where the report
// is built, from fixtures otherwise.
#include "screens/ask/answer_pictures_support.h"
#include "screens/ask/rav_oze_answer_ageing.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_bodies_pictures_test {

// Each picture goes through the inherited take(), which hands the open screen to a callback. The
// callbacks check the QML body's name, so a question that starts drawing with another body fails
// the test instead of quietly changing the picture.
class AnswerBodiesPictures : public AnswerControlsPictures
{
protected:
    // A body whose report the stand-in does not serve yet, drawn from a fixture reply.
    void takeFixture(const QString &name, QSize size, const QString &title, const AskZuvoDecoded &d,
                     Json rows, Json meta, const char *qml,
                     const std::function<void(QmlHarness &, RavOzeAnswerScreenState &)> &act = {})
    {
        // Both objects have to live until take() returns, because the screen gets its reply
        // through them. ports is built from fakes and so comes second.
        AnswerScreenFakes fakes;
        AnswerScreenPorts ports{fakes};
        fakes.attempts = {answered(std::move(rows), std::move(meta))};
        take(name, size, title, d, [&](QmlHarness &h, RavOzeAnswerScreenState &s) {
            EXPECT_EQ(s.bodies()->qml(), qml);
            // act is empty unless a caller supplies one, and calling an empty std::function
            // throws.
            if (act)
                act(h, s);
        });
    }
    // Fixes the period to 1 April 2025 through 31 March 2026, so the pictures do not depend on the
    // day they are taken.
    AskZuvoDecoded question(const char *key, Json binds = Json::object()) const
    {
        return questionOf(key, std::move(binds), QString("20250401"), QString("20260331"));
    }
};

} // namespace answer_bodies_pictures_test

using namespace answer_bodies_pictures_test;

TEST_F(AnswerBodiesPictures, TradePosition)
{
    take("answer-position", QSize(900, 1200), "Trade position · debtors vs creditors",
         ageing({{"_ageing_detail", "position"}}), [](QmlHarness &, RavOzeAnswerScreenState &s) {
             EXPECT_EQ(s.bodies()->qml(), "RavOzeTradePositionBody");
         });
}

TEST_F(AnswerBodiesPictures, CashFlow)
{
    // One question key and one body serve all three pictures; only the _cf_view bind changes what
    // is drawn, and each view gets its own height.
    const struct
    {
        const char *name, *view, *title;
        int height;
    } views[] = {{"answer-cash-flow", "identity", "Cash & bank movement", 1800},
                 {"answer-cash-flow-statement", "activity", "Cash flow statement", 1200},
                 {"answer-cash-flow-nature", "nature", "What the money was for", 1400}};
    for (const auto &v : views)
        take(v.name, QSize(900, v.height), v.title, question("cash_flow", {{"_cf_view", v.view}}),
             [](QmlHarness &, RavOzeAnswerScreenState &s) {
                 EXPECT_EQ(s.bodies()->qml(), "RavOzeCashFlowBody");
             });
}

TEST_F(AnswerBodiesPictures, OnAccountAndTheReconcileWorksheet)
{
    // Filled in by the first picture's callback with the first party of the on-account reply. The
    // worksheets below therefore use a party known to be in the books, and the first picture has
    // to be taken before them.
    QString party;
    take("answer-on-account", QSize(900, 1100), "Receipts not matched to bills",
         ageing({{"_ageing_detail", "on_account"}}), [&party](QmlHarness &, RavOzeAnswerScreenState &s) {
             EXPECT_EQ(s.bodies()->qml(), "RavOzeOnAccountList");
             const Json rows = s.run()->_result()->meta.value("onacc_rows", Json::array());
             // Protects rows[0]. A failed assertion here leaves only the callback, not the test,
             // so party stays empty and the assertion after take() is what stops the rest.
             ASSERT_FALSE(rows.empty());
             party = RavOzeAnswerAgeing::bindText(rows[0], "party");
         });
    ASSERT_FALSE(party.isEmpty());
    // The same detail bind as the list above; adding a party turns the list into that party's
    // reconcile worksheet.
    const AskZuvoDecoded sheet = ageing({{"_ageing_detail", "on_account"}, {"party", party.toStdString()}});
    take("answer-reconcile", QSize(900, 4400), party + " · reconcile", sheet,
         [](QmlHarness &h, RavOzeAnswerScreenState &s) {
             EXPECT_EQ(s.bodies()->qml(), "RavOzeReconcileWorksheet");
             // Opens both sections before the picture is taken, then waits for the layout to
             // settle, so their contents are part of it.
             s.bodies()->toggleDisclosure("unset");
             s.bodies()->toggleDisclosure("bills");
             h.settle(300);
         });
    take("answer-reconcile-howto", QSize(900, 2800), party + " · reconcile", sheet,
         [](QmlHarness &h, RavOzeAnswerScreenState &) {
             click(h, "reconcileHowTo");
             h.settle(400);
         });
}

TEST_F(AnswerBodiesPictures, ProfileInactiveAndRegister)
{
    // The rows differ on purpose in what they carry: a unit with two names, a fractional quantity,
    // a missing last sale and a closing total. The total is the sum of the three items, 412,500 +
    // 186,000 + 9,600 = 608,100.
    const Json items = Json::array({
        {{"Item", "Cotton shirting 58\""},
         {"Taxable Value", 412500},
         {"Qty", 1650},
         {"Unit", "Mtr,Metre"},
         {"Avg Rate", 250},
         {"Last Sale", "14-Mar-2026"}},
        {{"Item", "Linen blend"},
         {"Taxable Value", 186000},
         {"Qty", 465.5},
         {"Unit", "Mtr"},
         {"Avg Rate", 399.57},
         {"Last Sale", "02-Feb-2026"}},
        {{"Item", "Buttons (gross)"},
         {"Taxable Value", 9600},
         {"Qty", 80},
         {"Unit", "Gross"},
         {"Avg Rate", 120}},
        {{"Item", "Total"}, {"Taxable Value", 608100}},
    });
    const AskZuvoDecoded profile = question("customer_item_profile", {{"party", "Navrang Textiles"}});
    takeFixture("answer-profile-items", QSize(900, 900), "Navrang Textiles · items bought", profile, items,
                {{"profile_view", "item"}}, "RavOzeProfileBody");
    Json bills = Json::array();
    Json billItems = Json::object();
    // Eight bills keep the day at two digits, running from 28 down to 14; from the eleventh on,
    // the date text would be one digit short.
    for (int i = 0; i < 8; ++i) {
        const std::string guid = "pv-" + std::to_string(i);
        bills.push_back({{"ymd", "202603" + std::to_string(28 - 2 * i)},
                         {"Bill No.", "SI/" + std::to_string(412 - i)},
                         {"voucher_guid", guid},
                         {"Sales", 18500.0 + 3250 * i}});
        // Keyed by the bill's voucher_guid, which ties the lines to their bill. The two values add
        // up to its sales: for i = 2, 10,000 + 15,000 = 25,000.
        billItems[guid] = {
            {{"item", "Cotton shirting"}, {"qty", "40 Mtr"}, {"val", 10000}},
            {{"item", "Linen blend"}, {"qty", std::to_string(10 + i) + " Mtr"}, {"val", 8500.0 + 3250 * i}}};
    }
    takeFixture("answer-profile-bills", QSize(900, 1500), "Navrang Textiles · bills", profile, bills,
                {{"profile_view", "bill"}, {"bill_items", billItems}}, "RavOzeProfileBody");
    Json inactive = Json::array();
    const char *names[] = {"Sagar Fabrics", "Meher Garments", "Kiran Stores",   "Om Sai Traders",
                           "Patel & Sons",  "Lotus Boutique", "Rajdhani Mills", "Anand Cloth House"};
    Json profiles = Json::object();
    for (int i = 0; i < 8; ++i) {
        // Sales fall as 425,000 divided by 1, 2, 3 and so on. The sixth party has no last sale
        // date, so the picture includes an empty one.
        inactive.push_back({{"Party", names[i]},
                            {"Last FY Sales", 425000.0 / (i + 1)},
                            {"Last Sale", i == 5 ? "" : "1" + std::to_string(i) + "-Jan-2025"}});
        // Only every second party gets a profile, so rows with and without one appear side by
        // side.
        if (i % 2 == 0)
            profiles[names[i]] = {{"item", "Cotton shirting"}, {"items", i + 1}};
    }
    questionId = "C4-inactive";
    takeFixture("answer-inactive", QSize(900, 1000), "Bought last FY, silent this FY",
                question("inactive_customers"), inactive, {{"inactive_profiles", profiles}},
                "RavOzeInactiveBody");

    // The id set for the inactive picture would otherwise still apply to the register question.
    questionId.clear();
    AskZuvoDecoded receipts = question("payment_receipt_line_fact");
    AskZuvoPaymentReceiptSpec pr;
    // The type and view travel in the question's builtin spec and not in its binds, so the spec
    // must be attached before take() asks the question.
    pr.type = "receipt";
    pr.view = "detail";
    receipts.builtin.paymentReceipt = pr;
    take(
        "answer-register", QSize(900, 1800), "Receipts", receipts,
        [](QmlHarness &, RavOzeAnswerScreenState &s) { EXPECT_EQ(s.bodies()->qml(), "RavOzeRegisterBody"); });
}

} // namespace zuvo::test
