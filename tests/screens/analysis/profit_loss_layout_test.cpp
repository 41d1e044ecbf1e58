// The two accounts laid out from a reply: the side rule, group colours and ledgers, the signed
// rows, the footers on both pages, and the screen's switch at 600 px of window width.
#include "screens/analysis/profit_loss_layout.h"
#include "screens/analysis/profit_loss_screen_state.h"
#include "screens/analysis/stock_screen_texts.h"
#include "stock_fixture_company.h"
#include "support/app_date_range_guard.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

using namespace pnl_layout;

// The labels in row order, so that one comparison checks which rows are present and where they
// stand. A value that is no list gives an empty result.
QStringList labels(const QVariant &rows)
{
    QStringList out;
    for (const QVariant &r : rows.toList())
        out << r.toMap()["label"].toString();
    return out;
}

// The first row with this label, or an empty map when there is none. A missing row then fails the
// comparison of its amount or tone instead of stopping the test.
QVariantMap rowOf(const QVariant &rows, const QString &label)
{
    for (const QVariant &r : rows.toList())
        if (r.toMap()["label"] == label)
            return r.toMap();
    return {};
}

// The totals agree with each other. Trading: 50000 + 6000 + 500 on the credit side less 4000 +
// 30000 + 2000 on the debit side is 20500. Net: 20500 + 700 - 3000 is 18200, with the extra
// expense of -300 left out of that sum. One of the two direct expense ledgers has no name.
Json fullReply()
{
    return Json{{"sales", 50000.0},
                {"purchase", 30000.0},
                {"opening_stock", 4000.0},
                {"closing_stock", 6000.0},
                {"direct_expenses_total", 2000.0},
                {"direct_incomes_total", 500.0},
                {"indirect_expenses_total", 3000.0},
                {"indirect_incomes_total", 700.0},
                {"direct_expenses", Json::array({{{"ledger_name", "Freight"}, {"closing_balance", -1500.0}},
                                                 {{"closing_balance", 500.0}}})},
                {"extra_expenses", Json::array({{{"name", "Misc. Expenses (ASSET)"}, {"total", -300.0}}})},
                {"gross_profit", 20500.0},
                {"net_profit", 18200.0}};
}

TEST(ProfitLossLayoutTest, FormatsAmountsTheIndianWay)
{
    // The last three digits form one group and those before them go in pairs, so 1234567.891
    // becomes 12,34,567.89. A minus sign stands before the currency sign.
    EXPECT_EQ(stock_texts::_fmt(1234567.891), "₹12,34,567.89");
    EXPECT_EQ(stock_texts::_fmt(-1000), "-₹1,000.00");
    EXPECT_EQ(stock_texts::_fmt(999.5), "₹999.50");
    EXPECT_EQ(stock_texts::_fmt(100000), "₹1,00,000.00");
}

TEST(ProfitLossLayoutTest, RowsStandOnTheirNaturalSideUnlessNegative)
{
    // With positive totals, expenses and opening stock are debits, and sales, closing stock and
    // incomes are credits.
    const QVariantMap t = tradingCard(fullReply(), Expanded{});
    EXPECT_EQ(labels(t["debit"]), (QStringList{"Opening Stock", "Purchase Accounts", "Direct Expenses"}));
    EXPECT_EQ(labels(t["credit"]), (QStringList{"Sales Accounts", "Closing Stock", "Direct Incomes"}));
    EXPECT_EQ(rowOf(t["debit"], "Direct Expenses")["tone"], "red");
    EXPECT_EQ(rowOf(t["credit"], "Direct Incomes")["tone"], "green");

    // Both negative totals cross to the credit side, where they come ahead of the rows that belong
    // there.
    Json reply = fullReply();
    reply["direct_expenses_total"] = -5000.0;
    reply["opening_stock"] = -100.0;
    // The braces start each flag as false; the index is the group, so only Direct Expenses is
    // open.
    Expanded open{};
    open[DirectExpenses] = true;
    const QVariantMap crossed = tradingCard(reply, open);
    EXPECT_EQ(labels(crossed["credit"]), (QStringList{"Opening Stock", "Direct Expenses", "Sales Accounts",
                                                      "Closing Stock", "Direct Incomes"}));
    // The side now carries the sign, so -100 is shown as a plain 100.
    EXPECT_EQ(rowOf(crossed["credit"], "Opening Stock")["amount"], "₹100.00");
    const QVariantMap group = rowOf(crossed["credit"], "Direct Expenses");
    EXPECT_EQ(group["amount"], "₹5,000.00");
    // The colour follows the side and not the kind of group: Direct Expenses is red as a debit and
    // green once it has crossed over.
    EXPECT_EQ(group["tone"], "green");
    EXPECT_TRUE(group["expanded"].toBool());
    // The ledgers keep the reply's order. Their balances of -1500 and 500 are both shown without a
    // sign, so they need not add up to the group's total.
    const QVariantList ledgers = group["ledgers"].toList();
    ASSERT_EQ(ledgers.size(), 2);
    EXPECT_EQ(ledgers[0].toMap()["amount"], "₹1,500.00") << "absolute, in the group's colour";
    EXPECT_EQ(ledgers[1].toMap()["name"], "") << "a ledger without a name keeps its amount";
    EXPECT_EQ(ledgers[1].toMap()["amount"], "₹500.00");
}

TEST(ProfitLossLayoutTest, TheProfitAndLossCardKeepsItsFixedRows)
{
    const QVariantMap pl = profitLossCard(fullReply(), Expanded{});
    // The net profit is the last row of the debit side, the amount that brings the two sides
    // level.
    EXPECT_EQ(labels(pl["debit"]),
              (QStringList{"Indirect Expenses", "Misc. Expenses (ASSET)", "Net Profit"}));
    EXPECT_EQ(labels(pl["credit"]), (QStringList{"Gross Profit b/f", "Indirect Incomes"}));
    // Unlike the trading rows, an extra group does not cross over when it is negative: it stays on
    // the debit side and shows its minus sign.
    EXPECT_EQ(rowOf(pl["debit"], "Misc. Expenses (ASSET)")["amount"], "-₹300.00");
    EXPECT_EQ(rowOf(pl["debit"], "Misc. Expenses (ASSET)")["tone"], "red");
    EXPECT_EQ(pl["footer"].toMap()["label"], "Net Profit");

    Json loss = fullReply();
    // Only the net figure changes; the row moves to the end of the credit side, takes the name Net
    // Loss and drops the sign, and the footer is renamed with it.
    loss["net_profit"] = -700.0;
    const QVariantMap l = profitLossCard(loss, Expanded{});
    EXPECT_EQ(labels(l["debit"]), (QStringList{"Indirect Expenses", "Misc. Expenses (ASSET)"}));
    EXPECT_EQ(labels(l["credit"]), (QStringList{"Gross Profit b/f", "Indirect Incomes", "Net Loss"}))
        << "a net loss closes the credit side, as in Tally";
    EXPECT_EQ(rowOf(l["credit"], "Net Loss")["amount"], "₹700.00");
    EXPECT_EQ(l["footer"].toMap()["label"], "Net Loss");
}

// A company's own primary groups stand where their nature and "affects gross profit" put them, on
// the wide cards and the narrow page alike, each with its signed total.
TEST(ProfitLossLayoutTest, CustomPrimaryGroupsStandInTheirPartOfTheAccount)
{
    // The reply's key decides the place: the two direct lists go to the trading account,
    // extra_incomes to the credit side of the profit and loss account. In each case the custom
    // rows follow the standard ones.
    Json reply = fullReply();
    reply["extra_direct_expenses"] = Json::array({{{"name", "Factory Overheads"}, {"total", 900.0}}});
    reply["extra_direct_incomes"] = Json::array({{{"name", "Job Work Income"}, {"total", 1200.0}}});
    reply["extra_incomes"] = Json::array({{{"name", "Interest & Commission"}, {"total", -40.0}}});
    const QVariantMap t = tradingCard(reply, Expanded{});
    EXPECT_EQ(labels(t["debit"]),
              (QStringList{"Opening Stock", "Purchase Accounts", "Direct Expenses", "Factory Overheads"}));
    EXPECT_EQ(labels(t["credit"]),
              (QStringList{"Sales Accounts", "Closing Stock", "Direct Incomes", "Job Work Income"}));
    EXPECT_EQ(rowOf(t["credit"], "Job Work Income")["tone"], "green");
    // The row also carries its group's name, separate from its label.
    EXPECT_EQ(rowOf(t["credit"], "Job Work Income")["group"], "Job Work Income");
    const QVariantMap pl = profitLossCard(reply, Expanded{});
    EXPECT_EQ(labels(pl["credit"]),
              (QStringList{"Gross Profit b/f", "Indirect Incomes", "Interest & Commission"}));
    // A negative custom income stays among the incomes with its sign, just as a negative extra
    // expense stays among the expenses.
    EXPECT_EQ(rowOf(pl["credit"], "Interest & Commission")["amount"], "-₹40.00");

    // The narrow page has a single column, so the debit rows come first and the credit rows after
    // them, in the same order as on the cards.
    EXPECT_EQ(labels(mobileTrading(reply)["lines"]),
              (QStringList{"Opening Stock", "Purchase Accounts", "Direct Expenses", "Factory Overheads",
                           "Sales Accounts", "Closing Stock", "Direct Incomes", "Job Work Income"}));
    // No net row appears among these lines; on the narrow page the net result stands in the footer
    // alone.
    EXPECT_EQ(labels(mobileProfitLoss(reply)["lines"]),
              (QStringList{"Indirect Expenses", "Misc. Expenses (ASSET)", "Gross Profit b/f",
                           "Indirect Incomes", "Interest & Commission"}));
}

TEST(ProfitLossLayoutTest, AGrossLossIsCalledOneOnBothPages)
{
    Json reply = fullReply();
    // The other totals are left as they were and would still add up to a profit. The footer goes
    // by the reply's gross_profit and does not work the figure out from the rows.
    reply["gross_profit"] = -2000.0;
    const QVariantMap footer = tradingCard(reply, Expanded{})["footer"].toMap();
    EXPECT_EQ(footer["label"], "Gross Loss");
    EXPECT_EQ(footer["amount"], "₹2,000.00");
    EXPECT_FALSE(footer["profit"].toBool());
    // Tally brings a gross loss forward as one, on the debit side ahead of the expenses.
    const QVariantMap pl = profitLossCard(reply, Expanded{});
    // value(0) gives an empty string for an empty list, so a missing row fails the check instead
    // of reading past the end.
    EXPECT_EQ(labels(pl["debit"]).value(0), "Gross Loss b/f");
    EXPECT_EQ(rowOf(pl["debit"], "Gross Loss b/f")["amount"], "₹2,000.00");
    // The brought forward row is on one side at a time; as a loss it must be gone from the credit
    // side.
    EXPECT_FALSE(labels(pl["credit"]).contains("Gross Profit b/f"));

    // The narrow page marks a loss with a red flag, where the wide footer has a profit flag that
    // turns false.
    const QVariantMap mobile = mobileTrading(reply)["footer"].toMap();
    EXPECT_EQ(mobile["label"], "Gross Loss");
    EXPECT_EQ(mobile["amount"], "₹2,000.00");
    EXPECT_TRUE(mobile["red"].toBool());
    const QVariantMap bf = rowOf(mobileProfitLoss(reply)["lines"], "Gross Loss b/f");
    EXPECT_EQ(bf["amount"], "₹2,000.00");
    EXPECT_TRUE(bf["red"].toBool());
}

TEST(ProfitLossLayoutTest, ActivityAndTheNetFooterOfTheNarrowPage)
{
    struct Case
    {
        Json reply;
        bool activity;
        const char *footer;
    };
    // An empty reply has no activity, and neither has closing stock alone. Sales of 5 count even
    // though the net result is 0, and a net result of -5 counts with no other figure given. A net
    // result of zero or a missing one is named a profit.
    const Case cases[] = {
        {Json::object(), false, "Nett Profit"},
        {Json{{"closing_stock", 10.0}}, false, "Nett Profit"},
        {Json{{"indirect_expenses_total", 5.0}, {"net_profit", 0.0}, {"sales", 5.0}}, true, "Nett Profit"},
        {Json{{"net_profit", -5.0}}, true, "Nett Loss"}};
    for (const Case &c : cases) {
        EXPECT_EQ(figures(c.reply).hasActivity, c.activity) << c.reply.dump();
        EXPECT_EQ(mobileProfitLoss(c.reply)["footer"].toMap()["label"], c.footer) << c.reply.dump();
    }
    EXPECT_EQ(
        labels(mobileProfitLoss(fullReply())["lines"]),
        (QStringList{"Indirect Expenses", "Misc. Expenses (ASSET)", "Gross Profit b/f", "Indirect Incomes"}));
}

// Loads the real page over scripted ports, so what is checked is the text drawn at a given width.
class ProfitLossLayoutTestScreen : public ::testing::Test
{
protected:
    AppDateRangeGuard m_window; // restored after every test
    void SetUp() override
    {
        installFakeClock(QDateTime(QDate(2025, 12, 13), QTime(11, 0)));
        // The window is a full financial year, and the company row gives no end of books, so the
        // page opens on this window.
        AppDateRange::notifier().setValue({QDate(2025, 4, 1), QDate(2026, 3, 31)});
        ProfitLossScreenState::Ports ports;
        ports.selectedCompany = []() -> QCoro::Task<std::optional<SqlRow>> {
            co_return SqlRow{
                {"company_guid", "G1"}, {"company_name", "Mehta Traders"}, {"starting_from", "20240401"}};
        };
        ports.ensureDemoRow = []() -> QCoro::Task<bool> { co_return false; };
        ports.profitLoss = [](QString, QString, QString) -> QCoro::Task<Json> { co_return fullReply(); };
        ports.uncaught = [](std::exception_ptr) {};
        ProfitLossScreenState::setPortsForTest(ports);
    }
    void TearDown() override
    {
        // The page goes first, while its ports and clock still exist, so that nothing on screen
        // runs against ports already withdrawn.
        h.load("import QtQuick\nItem {}");
        ProfitLossScreenState::setPortsForTest(std::nullopt);
        Clock::setInstance(nullptr);
    }
    // Loads a fresh page, sizes it, waits for its data and its fade, and returns its state, or
    // null when the page or its state is missing. A second call brings a new page, so callers take
    // the pointer again.
    ProfitLossScreenState *open(int width)
    {
        QQuickItem *page =
            h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                   "ProfitLossScreen { Material.theme: Material.Light; anchors.fill: parent }");
        if (!page)
            return nullptr;
        resizeScreen(page, width, 800);
        auto *state = page->property("pnlState").value<ProfitLossScreenState *>();
        if (state)
            settleUntil([&] { return !state->loading(); });
        // The data may have arrived while the texts are still at zero opacity, so a test that
        // reads visible texts needs this wait too.
        waitForTheFade();
        return state;
    }
    // The page fades in over each load, its texts unseen while its opacity is 0.
    void waitForTheFade()
    {
        // Returns nothing because a fatal assertion needs a void function; a failure here ends
        // this helper and not the test that called it.
        QObject *fade = h.find(QStringLiteral("screenFade"));
        ASSERT_NE(fade, nullptr);
        EXPECT_TRUE(settleUntil([&] { return !fade->property("running").toBool(); }));
        h.settle();
    }
    // Declared after the window guard and so destroyed before it: the harness is gone by the time
    // the user's window is put back.
    QmlHarness h{QmlHarness::Engine::Program};
};

TEST_F(ProfitLossLayoutTestScreen, SixHundredPixelsDrawTheTwoColumnsAndFewerTheNarrowPage)
{
    // 600 is the first width that gets two columns and 599 the last that gets the narrow page, so
    // the pair pins the boundary to the pixel.
    ProfitLossScreenState *s = open(600);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->_isMobile());
    EXPECT_TRUE(h.visibleTexts().contains("DEBIT SIDE"));
    EXPECT_TRUE(h.visibleTexts().contains("CREDIT SIDE"));
    EXPECT_TRUE(h.visibleTexts().contains("Net Profit"));

    // The wording tells the two pages apart as well: the wide card says Net Profit, the narrow
    // footer Nett Profit.
    s = open(599);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->_isMobile());
    EXPECT_FALSE(h.visibleTexts().contains("DEBIT SIDE"));
    EXPECT_TRUE(h.visibleTexts().contains("Nett Profit"));
    EXPECT_TRUE(h.visibleTexts().contains("Gross Profit"));
}

// Beside the period chip on a phone the title reads whole, and so does the chip: for a financial
// year and for a range of the user's own dates, the chip's longest text.
TEST_F(ProfitLossLayoutTestScreen, ThePhonesTitleReadsWhole)
{
    // The second window runs from January to April, neither one month nor one financial year, so
    // its label has to spell out both dates.
    for (const DateRange window : {DateRange{QDate(2025, 4, 1), QDate(2026, 3, 31)},
                                   DateRange{QDate(2025, 1, 1), QDate(2025, 4, 30)}}) {
        AppDateRange::notifier().setValue(window);
        for (const int width : {412, 360}) {
            // Names the window and width in a failure message, since the same checks run for four
            // combinations.
            SCOPED_TRACE(
                QStringLiteral("%1, %2").arg(window.start.toString(Qt::ISODate)).arg(width).toStdString());
            ASSERT_NE(open(width), nullptr);
            QQuickItem *title = h.item("profitLossTitle");
            QQuickItem *chip = h.item("profitLossPeriodChipText");
            ASSERT_NE(title, nullptr);
            ASSERT_NE(chip, nullptr);
            // The header row lays the title out beside the chip once the page has its width: a busy
            // machine may not have done so when the fade ends.
            EXPECT_TRUE(settleUntil([&] { return !title->property("truncated").toBool(); }))
                << "width " << title->width() << ", lines " << title->property("lineCount").toInt()
                << ", chip " << chip->property("text").toString().toStdString();
            // Checked without a wait of its own, because by now the title beside it has been laid
            // out.
            EXPECT_FALSE(chip->property("truncated").toBool())
                << chip->property("text").toString().toStdString();
        }
    }
}

TEST_F(ProfitLossLayoutTestScreen, AGroupRowOpensAndCloses)
{
    // At 1000 pixels the page shows the two cards. Freight is a ledger inside Direct Expenses, so
    // its text is seen only while that group is open.
    ProfitLossScreenState *s = open(1000);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(h.visibleTexts().contains("Freight"));
    s->accounts()->toggleGroup(DirectExpenses);
    h.settle();
    EXPECT_TRUE(h.visibleTexts().contains("Freight"));
    s->loadData();
    settleUntil([&] { return !s->loading(); });
    // A reload fades the page in again, and until that ends the texts would be missing whether or
    // not the group stayed open.
    waitForTheFade();
    EXPECT_TRUE(h.visibleTexts().contains("Freight")) << "a reload keeps the group open";
}

} // namespace

} // namespace zuvo::test
