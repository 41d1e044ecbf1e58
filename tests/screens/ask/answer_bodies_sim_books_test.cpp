// The bespoke bodies over the simulator's synced books, served by the backend stand-in through the
// whole answer page: each body shows what the reply's own block, rows and meta hold.
#include "rav_oze/renderer/rav_oze_renderer.h"
#include "reports/sql_fmt.h"
#include "screens/ask/answer_page_support.h"
#include "screens/ask/answer_standin_support.h"
#include "screens/ask/rav_oze_answer_ageing.h"
#include "screens/ask/rav_oze_answer_screen_parts.h"
#include "widgets/universal_drilldown/universal_drilldown.h"
#include "widgets/universal_drilldown/voucher/universal_voucher_modal_entry.h"

#include <cmath>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_bodies_sim_books_test {

// The expected figures are worked out from the run's own result rather than written as literals,
// so the tests rest on how page and reply agree and not on particular amounts in the books.
class AnswerBodiesSimBooks : public AnswerStandinBooks
{
protected:
    RavOzeAnswerScreenState *open(AnswerPage &page, const QString &title, const AskZuvoDecoded &decoded)
    {
        return page.open(title, decoded, ctx, {1100, 1800}, 120000);
    }
    // Hidden items are skipped, so the list holds what a user would read, in the order items()
    // gives. An item without a text property adds an empty string. Callers that read value(0) get
    // an empty string when nothing is drawn, which fails the comparison instead of reading past
    // the end.
    static QStringList texts(const AnswerPage &page, const QString &name)
    {
        QStringList out;
        for (QQuickItem *i : page.h.items(name))
            if (i->isVisible())
                out << i->property("text").toString();
        return out;
    }
};

// Stands in for the layer on screen and counts the voucher modals handed to it.
class VoucherModals : public QObject
{
public:
    // The connection has this object as its context, so Qt drops it when the object dies and the
    // lambda can't count into a dead counter.
    VoucherModals()
    {
        UniversalDrilldown::instance()->registerLayer(this);
        connect(UniversalDrilldown::instance(), &UniversalDrilldown::voucherModalRequested, this,
                [this](VoucherModalState *) { ++opened; });
    }
    // The drilldown is one shared instance that outlives the test, so the layer has to be taken
    // off before its memory goes.
    ~VoucherModals() override { UniversalDrilldown::instance()->unregisterLayer(this); }
    int opened = 0;
};

// Adds magnitudes, so rows of 600 and -400 give 1000, not 200. Anything but an array gives 0. The
// keep function runs exactly once for each row and in order, and the register test relies on that
// to count entries while it sums.
double sumOf(const Json &rows, const char *key, const std::function<bool(const Json &)> &keep)
{
    double total = 0;
    if (rows.is_array())
        for (const Json &row : rows)
            if (keep(row))
                total += std::abs(RavOzeScreenReaders::_numOf(row.value(key, Json())));
    return total;
}

} // namespace answer_bodies_sim_books_test

using namespace answer_bodies_sim_books_test;

TEST_F(AnswerBodiesSimBooks, TheTradePositionCardsAreTheReplysBlock)
{
    AnswerPage page;
    RavOzeAnswerScreenState *s = open(page, "Trade position", receivables({{"_ageing_detail", "position"}}));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->message().isEmpty()) << s->message().toStdString();
    ASSERT_EQ(s->run()->answer().body, "position");
    // This is a copy of the block, and at() throws when the reply has no position block, so the
    // test fails here rather than on figures read from nothing.
    const Json block = s->run()->_result()->meta.at("position");
    auto num = [&block](const char *key) { return json::numberOf(block.value(key, Json())); };
    // With nothing owed, the comparisons below could agree on zeros and prove little.
    ASSERT_GT(num("recv_total"), 0); // the simulator's customers owe something

    EXPECT_EQ(page.visible("tradePositionBody"), 1);
    // Comparing whole lists fixes the count and the order as well: receivable, payable, net. The
    // first two carry a written sign, while the net is a bare magnitude, so a net of -500 is
    // expected as the text for 500.
    EXPECT_EQ(texts(page, "tradeReconValue"),
              (QStringList{"+ " + SqlFmt::money(num("recv_total")), "− " + SqlFmt::money(num("pay_total")),
                           SqlFmt::money(std::abs(num("net")))}));
    // Days are rounded to whole numbers with halves going away from zero, so an average of 41.5
    // reads as 42.
    EXPECT_EQ(texts(page, "tradeClock").value(0),
              QStringLiteral("You wait about %1 days to be paid, and take about %2 days to pay.")
                  .arg(std::llround(num("recv_avg_days")))
                  .arg(std::llround(num("pay_avg_days"))));
    // A broken QML binding is reported as a warning and the page still loads, so the figures alone
    // would not reveal it.
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
}

// Two pages in a row: the list gives the first party's name, and that name becomes the party bind
// of the question behind the worksheet.
TEST_F(AnswerBodiesSimBooks, TheOnAccountListAndAPartysWorksheetAreTheReplysRowsAndOpenBills)
{
    AnswerPage page;
    RavOzeAnswerScreenState *s = open(page, "On account", receivables({{"_ageing_detail", "on_account"}}));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->message().isEmpty()) << s->message().toStdString();
    ASSERT_EQ(s->run()->answer().body, "on_account");
    // The default of an empty array turns missing rows into a clear failure at the next check,
    // before parties[0] is read.
    const Json parties = s->run()->_result()->meta.value("onacc_rows", Json::array());
    ASSERT_FALSE(parties.empty()); // the simulator's books hold money not set against bills
    // The list draws five entries at most: three parties give three, nine give five.
    EXPECT_EQ(page.visible("onAccountEntry"), std::min<int>(5, int(parties.size())));
    EXPECT_EQ(texts(page, "onAccountParty").value(0), RavOzeAnswerAgeing::bindText(parties[0], "party"));
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();

    const QString party = RavOzeAnswerAgeing::bindText(parties[0], "party");
    AnswerPage sheet;
    RavOzeAnswerScreenState *w =
        open(sheet, party + " · reconcile",
             receivables({{"_ageing_detail", "on_account"}, {"party", party.toStdString()}}));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(sheet.visible("reconcileWorksheet"), 1);
    const AskZuvoResult &r = *w->run()->_result();
    // A total row repeats the sum of the others and would be counted twice. A balance within half
    // a paisa is float residue, with nothing left to reconcile.
    const auto live = [](const Json &row) {
        return !RavOzeAnswerRunState::_isTotalRow(row.value("Party", Json())) &&
               std::abs(RavOzeScreenReaders::_numOf(row.value("To reconcile", Json()))) > 0.005;
    };
    // These rows belong to the bills side although they come from the worksheet rows and not from
    // the open bill list.
    const auto untracked = [&live](const Json &row) {
        return live(row) && RavOzeAnswerAgeing::bindText(row, "What it is").startsWith("Bills / opening");
    };
    // The bills side has two sources: the reply's open bill rows, taken without a filter, and the
    // untracked rows of the worksheet.
    const double open = sumOf(r.meta.value("onacc_open_bill_rows", Json::array()), "amount",
                              [](const Json &) { return true; }) +
                        sumOf(r.rows, "To reconcile", untracked);
    // The filter is the exact opposite of untracked among live rows, so a live row lands on one
    // side and never on both.
    const double money =
        sumOf(r.rows, "To reconcile", [&](const Json &row) { return live(row) && !untracked(row); });
    const QStringList values = texts(sheet, "reconcileEqValue");
    // The three reads by index below need this to stop the test when the list is shorter.
    ASSERT_EQ(values.size(), 3);
    EXPECT_EQ(values[0], SqlFmt::money(open));
    EXPECT_EQ(values[1], SqlFmt::money(money));
    // With bills of 800 against money of 1000 the difference is -200, shown as a minus sign and
    // the text for 200. A surplus of bills has no sign, and neither does a shortfall of half a
    // paisa or less.
    EXPECT_EQ(values[2], (open - money < -0.005 ? QStringLiteral("− ") : QString()) +
                             SqlFmt::money(std::abs(open - money)));
    EXPECT_TRUE(sheet.warnings.isEmpty()) << sheet.warnings.join("\n").toStdString();
}

TEST_F(AnswerBodiesSimBooks, TheRegistersTotalIsItsValueColumnAndAnEntryOpensItsVoucher)
{
    // Declared ahead of the page so that it is registered before the click and is destroyed after
    // the page.
    VoucherModals modals;
    AskZuvoDecoded d =
        questionOf("payment_receipt_line_fact", Json::object(), QString("20250401"), QString("20260331"));
    AskZuvoPaymentReceiptSpec pr;
    pr.type = "receipt";
    pr.view = "detail";
    d.builtin.paymentReceipt = pr;
    AnswerPage page;
    RavOzeAnswerScreenState *s = open(page, "Receipts", d);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->message().isEmpty()) << s->message().toStdString();
    const AskZuvoResult &r = *s->run()->_result();
    // The entry count below assumes one drawn entry for a voucher row, so the reply must confirm
    // it served the detail view.
    ASSERT_EQ(RavOzeAnswerAgeing::bindText(r.meta, "pr_view"), "detail");
    ASSERT_EQ(page.visible("registerBody"), 1);
    const QString col = RavOzeAnswerAgeing::bindText(r.meta, "pr_value_col");
    int entries = 0;
    bool paise = false;
    // The filter does three jobs in one pass: it drops rows without a voucher, counts the others
    // and notes whether any amount has paise. The UTF-8 buffer of the column name lives until the
    // whole statement ends, so it must stay inside this call.
    const double total =
        sumOf(r.rows, col.isEmpty() ? "Value" : col.toUtf8().constData(), [&](const Json &row) {
            if (RavOzeAnswerAgeing::bindText(row, "voucher_guid").isEmpty())
                return false;
            const double v = std::abs(RavOzeScreenReaders::_numOf(row.value(col.toStdString(), Json())));
            // One paisa is 0.01, so a limit of 0.004 catches 1250.50 but not the tiny float
            // remainder of 1250.0000001. A single such amount is enough to expect the total in the
            // fixed format.
            paise = paise || v - std::floor(v) > 0.004;
            ++entries;
            return true;
        });
    ASSERT_GT(entries, 0);
    EXPECT_EQ(texts(page, "registerTotal").value(0),
              paise ? SqlFmt::moneyFixed(total) : SqlFmt::money(total));
    // At most twelve entries are drawn, so 30 vouchers show 12 and 7 show 7. The total above still
    // covers them all.
    EXPECT_EQ(page.visible("registerEntry"), std::min(entries, 12));
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();

    // The model is checked as well as the drawn items, since a card without a guid would have no
    // voucher to open.
    const QVariantList cards = s->bodies()->model()["entries"].toList();
    for (const QVariant &card : cards)
        EXPECT_FALSE(card.toMap()["guid"].toString().isEmpty());
    page.click("registerEntry");
    // The wait ends at the first modal; if none comes, the count stays 0 and the next check fails.
    spinUntil([&] { return modals.opened > 0; }, 60000);
    EXPECT_EQ(modals.opened, 1);
}

} // namespace zuvo::test
