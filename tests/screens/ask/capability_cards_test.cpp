// The capability input cards: the question each card builds from its choices, the ageing card's
// party list over side changes and a failed listing, the P&L card's period windows, the ledger
// card's related views, and the cards on screen.
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/c10_input_card_state.h"
#include "screens/ask/c15_input_card_state.h"
#include "screens/ask/c15_sibling_views.h"
#include "screens/ask/c4_input_card_state.h"
#include "screens/ask/f7_input_card_state.h"
#include "screens/ask/rav_oze_answer_periods.h"
#include "services/api/api_exception.h"
#include "support/qml_harness.h"
#include "support/screen_probe.h"
#include "support/snack_recorder.h"
#include "utils/date_utils.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace capability_cards_test {

// A context as on the given day, with the start of the financial year worked out from it: 20261214
// gives 20260401, while 20260210 gives 20250401. The same day fills both of the last two fields.
RavOzeCtx ctxOn(const char *today)
{
    return RavOzeCtx{QStringLiteral("co-1"), QStringLiteral("Navrang Traders"),
                     getFyStartYmd(QString::fromLatin1(today)), QString::fromLatin1(today),
                     QString::fromLatin1(today)};
}

// Stands in for the party listing of the ageing card. Its port holds a pointer to this object, so
// the object has to live as long as the override is installed and a card may still list.
struct FakeParties
{
    // The side of each listing in the order asked, noted before the coroutine suspends, so a
    // request counts even while its answer is pending or when it fails.
    std::vector<QString> sides;
    bool fail = false;

    C4InputCardState::Ports ports()
    {
        return {[this](QString, QString side) { return answer(this, std::move(side)); }};
    }
    static QCoro::Task<std::vector<PartyPickerItem>> answer(FakeParties *self, QString side)
    {
        self->sides.push_back(side);
        // Copied before the suspension, so changing the flag affects later listings only, not one
        // already on its way. The object is not touched after this point.
        const bool fail = self->fail;
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        if (fail)
            throw ApiException(0, QStringLiteral("network"), QStringLiteral("Connection refused"));
        // One creditor with a positive amount against two debtors with negative ones. The counts
        // differ so that a test can tell from the card's second line which list it holds, and the
        // sign decides Dr or Cr: -123456.5 reads as ₹1,23,456.50 Dr.
        if (side == QLatin1String("payables"))
            co_return std::vector<PartyPickerItem>{
                {QStringLiteral("Kiran Mills"), QStringLiteral("Sundry Creditors"), 8000}};
        co_return std::vector<PartyPickerItem>{
            {QStringLiteral("Shree Traders"), QStringLiteral("Sundry Debtors"), -123456.5},
            {QStringLiteral("Mehta Trading Co"), QStringLiteral("Sundry Debtors"), -2500}};
    }
};

class CapabilityCardsTest : public ::testing::Test
{
protected:
    void SetUp() override { C4InputCardState::Override::install(parties.ports()); }
    void TearDown() override { C4InputCardState::Override::install(std::nullopt); }
    // Gives the card its context before starting it, then waits for the first listing to end. A
    // failed listing ends the wait too, so the card may come back with no parties.
    std::unique_ptr<C4InputCardState> ageing(const char *today = "20261214")
    {
        auto c = std::make_unique<C4InputCardState>();
        c->setCtx(ctxOn(today));
        c->start();
        spinUntil([&] { return !c->loading(); });
        return c;
    }
    FakeParties parties;
};

QStringList labelsOf(const std::vector<RavOzeQuestion> &qs)
{
    QStringList out;
    for (const RavOzeQuestion &q : qs)
        out << q.label;
    return out;
}

} // namespace capability_cards_test

using namespace capability_cards_test;

TEST_F(CapabilityCardsTest, TheAgeingCardsDefaultsAskForAllDebtorsByPartyAsOnToday)
{
    auto card = ageing();
    const AskZuvoDecoded d = card->decoded();
    // The whole object is compared, so this also shows that no party, overdue rule or days are
    // sent unless they were chosen.
    EXPECT_EQ(
        d.binds,
        (Json{{"_ageing_side", "receivables"}, {"_ageing_detail", "party"}, {"_ageing_basis", "due_date"}}));
    EXPECT_EQ(d.builtin.reportKey, "party_ageing_outstanding");
    EXPECT_EQ(d.builtin.entityKey, "");
    EXPECT_EQ(d.builtin.fromDate, "20260401");
    EXPECT_EQ(d.builtin.toDate, "20261214");
    EXPECT_EQ(d.builtin.title, "Debtor ageing · party summary · all parties · as on 14-Dec-2026");
    EXPECT_EQ(d.ui.format, "table");
    EXPECT_TRUE(d.sql.isEmpty());
    EXPECT_EQ(card->partySecondLine(), "2 debtors · tap to scope to one");
}

TEST_F(CapabilityCardsTest, OverdueDaysAPartyAndAnEarlyAsOnDateShapeTheQuestion)
{
    auto card = ageing();
    card->setOverdueOnly(true);
    // The spaces are part of the case: the field's text is trimmed and turned into a number before
    // it is bound.
    card->setDaysText(QStringLiteral(" 45 "));
    AskZuvoDecoded d = card->decoded();
    EXPECT_EQ(d.binds["_ageing_rule"], "over");
    EXPECT_EQ(d.binds["_ageing_days"], 45);
    // JSON numbers compare by value, so 45.0 would pass the line above; the type is checked apart.
    EXPECT_TRUE(d.binds["_ageing_days"].is_number_integer());
    EXPECT_TRUE(d.builtin.title.endsWith("· overdue > 45d · as on 14-Dec-2026"))
        << d.builtin.title.toStdString();
    // With the overdue filter on, an empty field means 0 days and the rule is still sent, so both
    // the bind and the title must show it.
    card->setDaysText(QString());
    EXPECT_EQ(card->decoded().binds["_ageing_days"], 0);
    EXPECT_TRUE(card->decoded().builtin.title.contains("· overdue > 0d ·"));
    // Off again, the days text is not sent whatever it holds.
    card->setOverdueOnly(false);
    EXPECT_FALSE(card->decoded().binds.contains("_ageing_days"));

    card->chooseParty(card->partyRows().at(0).toMap());
    // 3 February 2027 lies in the financial year that began on 1 April 2026, so the from date
    // stays 20260401 while the title takes the new day.
    card->pickAsOn(QDate(2027, 2, 3));
    card->setView(QStringLiteral("bill"));
    d = card->decoded();
    EXPECT_EQ(d.binds["party"], "Shree Traders");
    EXPECT_EQ(d.builtin.entityKey, "party");
    EXPECT_EQ(d.builtin.fromDate, "20260401");
    EXPECT_EQ(d.builtin.title, "Debtor ageing · bill-wise · Shree Traders · as on 03-Feb-2027");
    EXPECT_EQ(card->partySecondLine(), "₹1,23,456.50 Dr");
}

TEST_F(CapabilityCardsTest, SwitchingTheSideClearsThePartyAndReloadsItsList)
{
    auto card = ageing();
    card->chooseParty(card->partyRows().at(1).toMap());
    // Choosing the side already shown must not drop the chosen party or list again; the single
    // request noted so far is the one made on start.
    card->_onSideChanged(QStringLiteral("receivables"));
    EXPECT_EQ(parties.sides.size(), 1u) << "the current side again does nothing";
    EXPECT_EQ(card->partyName(), "Mehta Trading Co");
    card->_onSideChanged(QStringLiteral("payables"));
    EXPECT_EQ(card->partyName(), "");
    // Checked before the event loop runs again: the old party is dropped and the loading text
    // shown at once, not when the new list arrives.
    EXPECT_TRUE(card->loading());
    EXPECT_EQ(card->partySecondLine(), "Loading parties…");
    spinUntil([&] { return !card->loading(); });
    EXPECT_EQ(parties.sides, (std::vector<QString>{"receivables", "payables"}));
    EXPECT_EQ(card->partySecondLine(), "1 creditors · tap to scope to one");
    EXPECT_EQ(card->noun(), "creditor");
    EXPECT_TRUE(card->decoded().builtin.title.startsWith("Creditor ageing · "));
}

TEST_F(CapabilityCardsTest, AFailedPartyListingLeavesNoPartiesAndSaysSoInASnackBar)
{
    SnackRecorder snacks;
    // Has to be set before ageing(), which starts the card and with it the first listing. The
    // recorder is made earlier still, so that it is there when the message is shown.
    parties.fail = true;
    auto card = ageing();
    EXPECT_EQ(card->partySecondLine(), "0 debtors · tap to scope to one");
    ASSERT_EQ(snacks.shown.size(), 1);
    EXPECT_TRUE(snacks.shown.front().startsWith("plain: Couldn’t load the parties."))
        << snacks.shown.front().toStdString();
    // A later side change tries again.
    parties.fail = false;
    // A change of side is what triggers a new listing; the same side again would do nothing and
    // leave the list empty.
    card->_onSideChanged(QStringLiteral("payables"));
    spinUntil([&] { return !card->loading(); });
    EXPECT_EQ(card->partyRows().size(), 1);
}

TEST_F(CapabilityCardsTest, ThePlCardsPeriodsMeasuresAndFilters)
{
    struct Case
    {
        const char *today, *period, *from, *to;
    };
    // Windows run from the start of the period to the context's day, not to the period's end. On
    // 10 February 2026 the quarter starts on 1 January 2026 but the financial year on 1 April
    // 2025; on 14 December 2026 the quarter starts on 1 October.
    for (const Case &c : {Case{"20260210", "this_quarter", "20260101", "20260210"},
                          Case{"20261214", "this_quarter", "20261001", "20261214"},
                          Case{"20261214", "this_month", "20261201", "20261214"},
                          Case{"20260210", "this_fy", "20250401", "20260210"}}) {
        // A new card for each case, so no period or date is carried over from the one before.
        C10InputCardState card;
        card.setCtx(ctxOn(c.today));
        card.start();
        card.setPeriod(QString::fromLatin1(c.period));
        const AskZuvoDecoded d = card.decoded();
        EXPECT_EQ(d.builtin.fromDate, c.from) << c.today << " " << c.period;
        EXPECT_EQ(d.builtin.toDate, c.to) << c.today << " " << c.period;
    }
    // No period is set on this card, so the title below shows the default window: from the start
    // of the financial year to the context's day.
    C10InputCardState card;
    card.setCtx(ctxOn("20261214"));
    card.start();
    EXPECT_EQ(card.decoded().builtin.title, "Expenses by ledger · 01-Apr-2026 to 14-Dec-2026");
    EXPECT_EQ(card.decoded().binds,
              (Json{{"_pl_measure", "expenses"}, {"_pl_dim", "ledger"}, {"_pl_sort", "desc"}}));
    card.setMeasure(QStringLiteral("all"));
    card.setCut(QStringLiteral("parent_voucher_type"));
    EXPECT_TRUE(card.decoded().builtin.title.startsWith("P&L by parent voucher type · "));
    card.setCut(QStringLiteral("root"));
    EXPECT_TRUE(card.decoded().builtin.title.startsWith("P&L by root · "));
    // The group filter is trimmed to "Admin", while the search made of spaces counts as not given
    // and its key is left out of the binds rather than sent empty.
    card.setFilters(QStringLiteral("  Admin "), QStringLiteral("   "), QString());
    EXPECT_EQ(card.decoded().binds["_pl_group_filter_name"], "Admin");
    EXPECT_FALSE(card.decoded().binds.contains("_pl_ledger_search"));
    // Custom keeps the last preset's dates until others are picked.
    card.setPeriod(QStringLiteral("this_month"));
    // this_month had set the from date to 20261201, and that is what custom starts from. The pick
    // after it, with true, changes the from date alone.
    card.setPeriod(QStringLiteral("custom"));
    EXPECT_EQ(card.fromYmd(), "20261201");
    card.pickDate(true, QDate(2026, 11, 5));
    EXPECT_EQ(card.decoded().builtin.fromDate, "20261105");
    EXPECT_EQ(card.decoded().builtin.reportKey, "pl_movement");
}

TEST_F(CapabilityCardsTest, TheLedgerCardWithoutALedgerAsksOfTheBusiestOne)
{
    C15InputCardState card;
    card.setCtx(ctxOn("20261214"));
    card.start();
    AskZuvoDecoded d = card.decoded();
    // With no ledger chosen nothing is bound; the title says which ledger the question is about.
    // Unlike the ageing card, this one sends no from date, only the day it is as on.
    EXPECT_EQ(d.binds, Json::object());
    EXPECT_EQ(d.builtin.title, "busiest ledger · summary · as on 14-Dec-2026");
    EXPECT_EQ(d.builtin.fromDate, std::nullopt);
    EXPECT_EQ(d.builtin.toDate, "20261214");
    card.chooseLedger({{"party", "HDFC Bank"}, {"group", "Bank Accounts"}, {"amount", -5000.0}});
    card.setViewKey(QStringLiteral("ledger_movement_pivot"));
    d = card.decoded();
    // The chosen view is not a bind: it goes into the report key and the title, so the ledger's
    // name stands alone here.
    EXPECT_EQ(d.binds, (Json{{"_ledger_name", "HDFC Bank"}}));
    EXPECT_EQ(d.builtin.reportKey, "ledger_movement_pivot");
    EXPECT_EQ(d.builtin.title, "HDFC Bank · what moved it · as on 14-Dec-2026");
    EXPECT_EQ(card.ledgerDetail(), "Bank Accounts · ₹5,000.00 Dr");
}

TEST_F(CapabilityCardsTest, ALedgerAnswerOffersTheOtherViewsThreeLevelsDeep)
{
    const AskZuvoDecoded statement =
        _c15Decoded(QStringLiteral("HDFC Bank"), QStringLiteral("20261214"),
                    QStringLiteral("ledger_statement"), QStringLiteral("Statement"));
    const std::vector<RavOzeQuestion> first = c15SiblingViews(statement);
    // The view being shown is left out of its own list. One level down the same holds for Summary,
    // whose list leaves itself out and brings Statement back in.
    EXPECT_EQ(labelsOf(first), (QStringList{"Summary", "What moved it", "By voucher type", "Bill-wise"}));
    EXPECT_EQ(labelsOf(first[0].related),
              (QStringList{"What moved it", "By voucher type", "Statement", "Bill-wise"}));
    // Follows Summary, then What moved it, then the first of its four views, which is Summary
    // again. The nesting stops here with an empty list; without a limit, views that offer each
    // other would go on for ever.
    const RavOzeQuestion &third = first[0].related[0].related[0];
    EXPECT_EQ(first[0].related[0].related.size(), 4u);
    EXPECT_TRUE(third.related.empty());
    // Built with an empty context on purpose: the ledger and the as-on date must come from the
    // answer the views were made for.
    const AskZuvoDecoded asked = third.builder(RavOzeCtx{});
    EXPECT_EQ(asked.builtin.reportKey, "ledger_summary");
    EXPECT_EQ(asked.binds["_ledger_name"], "HDFC Bank");
    EXPECT_EQ(asked.builtin.title, "HDFC Bank · summary · as on 14-Dec-2026");
    EXPECT_FALSE(first[0].awsId.has_value());
}

TEST_F(CapabilityCardsTest, TheComparisonCardsPickerOpensEmptyAndTheCardStillHasNoPicks)
{
    F7InputCardState card;
    card.setCtx(ctxOn("20261214"));
    card.start();
    // The spy is attached before the picker is opened, so the signal is caught however soon it is
    // sent.
    QSignalSpy ready(&card, &F7InputCardState::pickerReady);
    card._openPicker();
    spinUntil([&] { return ready.size() == 1; });
    ASSERT_EQ(ready.size(), 1);
    EXPECT_TRUE(ready.at(0).at(0).toList().isEmpty());
    card.takePicks({});
    EXPECT_TRUE(card.picks().isEmpty());
    EXPECT_FALSE(card.loading());
    card.choosePeriod(QStringLiteral("this_quarter"));
    EXPECT_EQ(card.fromYmd(), "20261001");
}

class CapabilityCardsViewTest : public CapabilityCardsTest
{
protected:
    // Puts the named card into a pane and hands it the context through the pane's property. The
    // fixed object name "card" lets a test reach the root of whichever component was loaded.
    QQuickItem *load(const char *component)
    {
        collectWarnings(h, warnings);
        QQuickItem *root =
            h.load(QByteArray("import QtQuick\nimport QtQuick.Controls\nimport Zuvo\nPane { id: pane; "
                              "property var ctx: ({}); "
                              "width: 480; height: 900\n") +
                       component + " { objectName: \"card\"; width: 440; context: pane.ctx } }",
                   {{"ctx", ctxOn("20261214").toVariant()}});
        h.settle(100);
        return root;
    }
    void click(const QString &name) { clickItem(h, name, 300); }
    QmlHarness h{QmlHarness::Engine::Program};
    QStringList warnings;
};

TEST_F(CapabilityCardsViewTest, TheAgeingCardPicksAPartyFromItsSheetAndRunsOnce)
{
    ASSERT_NE(load("C4InputCard"), nullptr);
    // The listing ends after the card is on screen, and until then the line reads as loading, so
    // the test waits for the word "debtors" before it compares the full text.
    spinUntil([&] { return h.find("c4PartySecond")->property("text").toString().contains("debtors"); });
    EXPECT_EQ(h.find("c4PartySecond")->property("text").toString(), "2 debtors · tap to scope to one");
    click("c4PartyBox");
    EXPECT_TRUE(h.visibleTexts().contains("Pick a debtor"));
    EXPECT_TRUE(h.visibleTexts().contains("2 total"));
    click("pickerRow_Mehta Trading Co");
    EXPECT_EQ(h.find("c4PartyFirst")->property("text").toString(), "Mehta Trading Co");
    // The signal is looked up by its text signature because it is reached through a plain QObject,
    // with no C++ member to point to. The question travels as a QVariant and is unpacked below.
    QSignalSpy ran(h.find("card"), SIGNAL(runRequested(QVariant)));
    click("c4Run");
    ASSERT_EQ(ran.size(), 1);
    EXPECT_EQ(ran.at(0).at(0).value<AskZuvoDecoded>().binds["party"], "Mehta Trading Co");
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

TEST_F(CapabilityCardsViewTest, TheOtherCardsOpenWithoutWarningsAndTheComparisonNeverRuns)
{
    // F7InputCard has to stay last: the checks after the loop click on the card that was loaded
    // last.
    for (const char *card : {"C10InputCard", "C15InputCard", "F7InputCard"}) {
        SCOPED_TRACE(card);
        ASSERT_NE(load(card), nullptr);
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
    }
    click("f7AddPicks");
    EXPECT_TRUE(h.visibleTexts().contains("Add 0 selected"));
    EXPECT_TRUE(
        h.visibleTexts().contains("Nothing to pick yet — this list fills up once the company is synced."));
    // With nothing picked the button stays disabled, so no comparison can be run from it.
    EXPECT_FALSE(h.item("f7Run")->isEnabled());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

} // namespace zuvo::test
