// Pictures of the bespoke answer bodies, light and dark: over the simulator's books where the report
// is built, from fixtures otherwise.
#include "screens/ask/answer_pictures_support.h"
#include "screens/ask/rav_oze_answer_ageing.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_bodies_pictures_test {

class AnswerBodiesPictures : public AnswerControlsPictures
{
protected:
    // A body whose report the stand-in does not serve yet, drawn from a fixture reply.
    void takeFixture(const QString &name, QSize size, const QString &title, const AskZuvoDecoded &d,
                     Json rows, Json meta, const char *qml,
                     const std::function<void(QmlHarness &, RavOzeAnswerScreenState &)> &act = {})
    {
        AnswerScreenFakes fakes;
        AnswerScreenPorts ports{fakes};
        fakes.attempts = {answered(std::move(rows), std::move(meta))};
        take(name, size, title, d, [&](QmlHarness &h, RavOzeAnswerScreenState &s) {
            EXPECT_EQ(s.bodies()->qml(), qml);
            if (act)
                act(h, s);
        });
    }
    static Json cashFlowRows()
    {
        return Json::array({
            {{"Section", "MONEY IN"},
             {"Head", "Customers paid you"},
             {"Amount", 1845000},
             {"Share", 92.3},
             {"Gloss", "receipts against sales"}},
            {{"Section", "MONEY IN"}, {"Head", "Loans taken"}, {"Amount", 200000}, {"Share", 10.0}},
            {{"Section", "MONEY IN"},
             {"Head", "Refunds paid back"},
             {"Amount", 45000},
             {"Share", 2.3},
             {"Less", 1}},
            {{"Section", "MONEY IN"},
             {"Head", "Total money in"},
             {"Amount", 2000000},
             {"Share", 100},
             {"TOTAL", 1}},
            {{"Section", "MONEY OUT"},
             {"Head", "Suppliers"},
             {"Amount", 1210000},
             {"Share", 70.1},
             {"Gloss", "purchases paid"}},
            {{"Section", "MONEY OUT"}, {"Head", "Salaries"}, {"Amount", 380000}, {"Share", 22.0}},
            {{"Section", "MONEY OUT"}, {"Head", "Rent & utilities"}, {"Amount", 135000}, {"Share", 7.9}},
            {{"Section", "MONEY OUT"},
             {"Head", "Total money out"},
             {"Amount", 1725000},
             {"Share", 100},
             {"TOTAL", 1}},
            {{"Section", "WHERE IT STANDS"},
             {"Account", "HDFC Current A/c"},
             {"Balance", 612000},
             {"Side", "Dr"},
             {"SideWord", "money you have"}},
            {{"Section", "WHERE IT STANDS"},
             {"Account", "SBI OD A/c"},
             {"Balance", -150000},
             {"Side", "Cr"},
             {"SideWord", "OD used"}},
            {{"Section", "WHERE IT STANDS"},
             {"Account", "Cash"},
             {"Balance", 38000},
             {"Side", "Dr"},
             {"SideWord", "money you have"}},
            {{"Section", "WHERE IT STANDS"},
             {"Account", "Net"},
             {"Balance", 500000},
             {"Side", "Net Dr"},
             {"TOTAL", 1}},
        });
    }
    static Json cashFlowMeta(const char *view)
    {
        return {{"cf_view", view},     {"opening_net", 225000}, {"closing_net", 500000},
                {"in_total", 2000000}, {"out_total", 1725000},  {"transfers_amt", 300000},
                {"transfers_n", 4},    {"from", "20250401"},    {"to", "20260331"}};
    }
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
    takeFixture("answer-cash-flow", QSize(900, 1700), "Cash & bank movement", question("cash_flow"),
                cashFlowRows(), cashFlowMeta("identity"), "RavOzeCashFlowBody");
    const Json statement = Json::array({
        {{"Section", "Operating activities"},
         {"Particulars", "Collections from customers"},
         {"Amount", 1845000},
         {"Head", "Customers paid you"},
         {"Dir", "in"},
         {"Indent", 1}},
        {{"Section", "Operating activities"},
         {"Particulars", "Paid to suppliers"},
         {"Amount", -1210000},
         {"Head", "Suppliers"},
         {"Indent", 1}},
        {{"Section", "Operating activities"},
         {"Particulars", "Salaries and rent"},
         {"Amount", -515000},
         {"Indent", 1}},
        {{"Section", "Operating activities"},
         {"Particulars", "Net cash from operations"},
         {"Amount", 120000},
         {"SUB", 1}},
        {{"Section", "Financing activities"},
         {"Particulars", "Loans taken"},
         {"Amount", 200000},
         {"Head", "Loans taken"},
         {"Dir", "in"},
         {"Indent", 1}},
        {{"Section", "Financing activities"},
         {"Particulars", "Refunds paid back"},
         {"Amount", -45000},
         {"Indent", 1}},
        {{"Section", "Financing activities"},
         {"Particulars", "Net cash from financing"},
         {"Amount", 155000},
         {"SUB", 1}},
        {{"Section", ""}, {"Particulars", "Net change in cash & bank"}, {"Amount", 275000}, {"TOTAL", 1}},
    });
    takeFixture("answer-cash-flow-statement", QSize(900, 900), "Cash flow statement", question("cash_flow"),
                statement, cashFlowMeta("activity"), "RavOzeCashFlowBody");
    const Json nature = Json::array({
        {{"Section", "MONEY OUT"},
         {"Nature", "Stock purchases"},
         {"Amount", 1210000},
         {"Share", 70.1},
         {"Gloss", "goods for resale"}},
        {{"Section", "MONEY OUT"}, {"Nature", "People"}, {"Amount", 380000}, {"Share", 22.0}},
        {{"Section", "MONEY OUT"}, {"Nature", "Premises"}, {"Amount", 135000}, {"Share", 7.9}},
        {{"Section", "MONEY OUT"}, {"Nature", "Total"}, {"Amount", 1725000}, {"Share", 100}, {"TOTAL", 1}},
        {{"Section", "MONEY IN"}, {"Nature", "Sales"}, {"Amount", 1845000}, {"Share", 92.3}},
        {{"Section", "MONEY IN"}, {"Nature", "Borrowing"}, {"Amount", 200000}, {"Share", 10.0}},
        {{"Section", "MONEY IN"}, {"Nature", "Total"}, {"Amount", 2000000}, {"Share", 100}, {"TOTAL", 1}},
    });
    takeFixture("answer-cash-flow-nature", QSize(900, 1000), "What the money was for", question("cash_flow"),
                nature, cashFlowMeta("nature"), "RavOzeCashFlowBody");
}

TEST_F(AnswerBodiesPictures, OnAccountAndTheReconcileWorksheet)
{
    QString party;
    take("answer-on-account", QSize(900, 1100), "Receipts not matched to bills",
         ageing({{"_ageing_detail", "on_account"}}), [&party](QmlHarness &, RavOzeAnswerScreenState &s) {
             EXPECT_EQ(s.bodies()->qml(), "RavOzeOnAccountList");
             const Json rows = s.run()->_result()->meta.value("onacc_rows", Json::array());
             ASSERT_FALSE(rows.empty());
             party = RavOzeAnswerAgeing::bindText(rows[0], "party");
         });
    ASSERT_FALSE(party.isEmpty());
    const AskZuvoDecoded sheet = ageing({{"_ageing_detail", "on_account"}, {"party", party.toStdString()}});
    take("answer-reconcile", QSize(900, 1900), party + " · reconcile", sheet,
         [](QmlHarness &h, RavOzeAnswerScreenState &s) {
             EXPECT_EQ(s.bodies()->qml(), "RavOzeReconcileWorksheet");
             s.bodies()->toggleDisclosure("unset");
             s.bodies()->toggleDisclosure("bills");
             h.settle(300);
         });
    take("answer-reconcile-howto", QSize(900, 1200), party + " · reconcile", sheet,
         [](QmlHarness &h, RavOzeAnswerScreenState &) {
             click(h, "reconcileHowTo");
             h.settle(400);
         });
}

TEST_F(AnswerBodiesPictures, ProfileInactiveAndRegister)
{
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
    for (int i = 0; i < 8; ++i) {
        const std::string guid = "pv-" + std::to_string(i);
        bills.push_back({{"ymd", "202603" + std::to_string(28 - 2 * i)},
                         {"Bill No.", "SI/" + std::to_string(412 - i)},
                         {"voucher_guid", guid},
                         {"Sales", 18500.0 + 3250 * i}});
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
        inactive.push_back({{"Party", names[i]},
                            {"Last FY Sales", 425000.0 / (i + 1)},
                            {"Last Sale", i == 5 ? "" : "1" + std::to_string(i) + "-Jan-2025"}});
        if (i % 2 == 0)
            profiles[names[i]] = {{"item", "Cotton shirting"}, {"items", i + 1}};
    }
    questionId = "C4-inactive";
    takeFixture("answer-inactive", QSize(900, 1000), "Bought last FY, silent this FY",
                question("inactive_customers"), inactive, {{"inactive_profiles", profiles}},
                "RavOzeInactiveBody");

    questionId.clear();
    AskZuvoDecoded receipts = question("payment_receipt_line_fact");
    AskZuvoPaymentReceiptSpec pr;
    pr.type = "receipt";
    pr.view = "detail";
    receipts.builtin.paymentReceipt = pr;
    take(
        "answer-register", QSize(900, 1800), "Receipts", receipts,
        [](QmlHarness &, RavOzeAnswerScreenState &s) { EXPECT_EQ(s.bodies()->qml(), "RavOzeRegisterBody"); });
}

} // namespace zuvo::test
