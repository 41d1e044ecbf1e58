// The receivables and payables detail over the simulator company synced into the test cluster: as on
// the books' last day the totals are the simulator's own Balance Sheet Sundry Debtors and Sundry
// Creditors, the group-wise rows and the stand-in's ageing buckets add up to them, and the Reports
// tab's Receivables and Payables show the same figures.

#include "screens/main/app_date_range.h"
#include "screens/mobile/dashboard_fakes.h"
#include "screens/mobile/outstanding_detail_screen_state.h"
#include "screens/mobile/reports_overview_screen_state.h"
#include "services/api/creditors_api.h"
#include "services/api/debtors_api.h"
#include "state/app_state.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"
#include "utils/amount_formatter.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QQuickItem>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

class OutstandingSimBooks : public SelectedSimBooksTest
{
protected:
    // The Balance Sheet's party lines of the group and the groups under it, added up: the simulator
    // shows each party under its side of the sheet rather than a line for the group.
    double balanceSheet(const char *group) const
    {
        QSet<QString> members;
        for (const Json &r : world().rows(
                 "WITH RECURSIVE t AS (SELECT name FROM {s}.groups WHERE name = $1 UNION SELECT g.name FROM "
                 "{s}.groups g JOIN t ON g.parent = t.name) SELECT name FROM {s}.ledgers WHERE parent IN "
                 "(SELECT name FROM t) AND COALESCE(is_deleted, 0) = 0",
                 {QLatin1String(group)}))
            members.insert(QString::fromStdString(r["name"].get<std::string>()));
        double total = 0;
        for (const TallyReportLine &line :
             world().statement("BalanceSheet", SimBooksWorld::kBooksFrom, SimBooksWorld::kBooksTo))
            if (line.isSub && members.contains(line.name))
                total += line.amount;
        return total;
    }
};

TEST_F(OutstandingSimBooks, TheTotalsAreTheBalanceSheetsDebtorsAndCreditors)
{
    for (const auto &[metric, group] :
         {std::pair{"receivable", "Sundry Debtors"}, {"payable", "Sundry Creditors"}}) {
        SCOPED_TRACE(group);
        const double tally = balanceSheet(group);
        ASSERT_NE(tally, 0);
        OutstandingDetailScreenState s;
        s.setMetric(metric);
        s.setProperty("initialFrom", QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
        s.setProperty("initialTo", QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
        s.start();
        pumpUntil([&] { return !s.loading() && !s.refreshing(); });
        ASSERT_FALSE(s.data().parties.isEmpty());
        EXPECT_NEAR(std::abs(s.data().total), std::abs(tally), 0.005);
        EXPECT_EQ(s.totalValue(), AmountFormatter::format(std::abs(tally)).value);
        double groups = 0;
        for (const GroupOutstanding &g : s.groups())
            groups += g.amount;
        EXPECT_NEAR(groups, std::abs(tally), 0.005);
        // The ageing's open bills, each aged from its date, are the same side's whole balance.
        const AgeingBuckets buckets =
            QLatin1String(metric) == QLatin1String("receivable")
                ? zuvo::waitFor(DebtorsApi::instance().getDebtorsAgeing(world().companyGuid(), "20260331"))
                      .buckets
                : zuvo::waitFor(
                      CreditorsApi::instance().getCreditorsAgeing(world().companyGuid(), "20260331"))
                      .buckets;
        ASSERT_EQ(buckets.size(), 6);
        double aged = 0;
        for (const auto &[key, amount] : buckets) {
            EXPECT_TRUE((QStringList{"0-30", "31-60", "61-90", "91-180", "180+", "undated"}.contains(key)))
                << key.toStdString();
            aged += amount;
        }
        EXPECT_NEAR(aged, std::abs(tally), 0.005);
    }
}

TEST_F(OutstandingSimBooks, TheReportsTabShowsTheSameReceivablesAndPayables)
{
    AppDateRange::setRange({QDate(2024, 4, 1), QDate(2026, 3, 31)});
    ReportsOverviewScreenState tab;
    tab.start();
    pumpUntil([&] { return tab.loaded().size() == ReportsOverviewScreenState::visibleMetrics().size(); });
    for (const auto &[metric, group] :
         {std::pair{"receivable", "Sundry Debtors"}, {"payable", "Sundry Creditors"}}) {
        SCOPED_TRACE(group);
        const ShortAmount tally = AmountFormatter::format(std::abs(balanceSheet(group)));
        QVariantMap card;
        for (const QVariant &f : tab.figures())
            if (f.toMap()["metric"] == QLatin1String(metric))
                card = f.toMap();
        ASSERT_TRUE(card["loaded"].toBool());
        EXPECT_EQ(card["value"].toString(), tally.value);
        EXPECT_EQ(card["unit"].toString(), tally.unit);
    }
}

// The simulator's TDS books, where a customer pays net of its TDS without a bill each year: it
// stands in advance, a Cr balance, at the books' end.
class OutstandingAdvanceSimBooks : public OutstandingSimBooks
{
protected:
    QStringList simFlags() const override { return {QStringLiteral("--tds-books")}; }
};

TEST_F(OutstandingAdvanceSimBooks, TheLedgerWiseCardListsAPartyInAdvanceOnItsSideAndTheTotalNetsIt)
{
    // Tally's Trial Balance as on the books' last day, debit negative.
    double tally = 0;
    QStringList inAdvance;
    for (const auto &[name, closing] :
         world().tallyGroupBalances("Sundry Debtors", SimBooksWorld::kBooksTo)) {
        tally += closing;
        if (closing > 0.01)
            inAdvance << name;
    }
    ASSERT_FALSE(inAdvance.isEmpty()) << "the customer that paid without a bill";
    OutstandingDetailScreenState s;
    s.setMetric("receivable");
    s.setProperty("initialFrom", QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
    s.setProperty("initialTo", QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
    s.start();
    pumpUntil([&] { return !s.loading() && !s.refreshing(); });
    EXPECT_NEAR(s.data().total, -tally, 0.005);
    EXPECT_EQ(s.totalValue(), AmountFormatter::format(std::abs(tally)).value);
    s.lists()->setProperty("ledgerExpanded", true);
    const QVariantList rows = s.lists()->ledgerRows();
    ASSERT_EQ(rows.size(), s.data().parties.size());
    QStringList shown;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const PaymentDueParty &party = s.data().parties[i];
        SCOPED_TRACE(party.ledgerName.toStdString());
        EXPECT_EQ(rows[i].toMap()["name"].toString(), party.ledgerName);
        EXPECT_EQ(party.otherSide, inAdvance.contains(party.ledgerName));
        // "₹2.29 L Cr" for the party in advance, as Tally writes its side.
        EXPECT_EQ(rows[i].toMap()["amount"].toString(), party.otherSide
                                                            ? outstanding::amountText(party.amount) + " Cr"
                                                            : outstanding::amountText(party.amount));
        if (party.otherSide)
            shown << party.ledgerName;
    }
    EXPECT_EQ(shown.size(), inAdvance.size());
    // A party in advance owes nothing: not among the largest balances nor the dues by days.
    for (const QVariantList &list : {s.top()->largestRows(), s.lists()->dayWiseRows()})
        for (const QVariant &v : list)
            EXPECT_FALSE(inAdvance.contains(v.toMap()["name"].toString()))
                << v.toMap()["name"].toString().toStdString();
}

// In the phone's window, the ledger-wise card lists the party in advance with its side. A picture
// is taken when ZUVO_SCREENSHOT_DIR names a folder.
TEST_F(OutstandingAdvanceSimBooks, ThePhonesLedgerWiseCardShowsThePartyInAdvance)
{
    QmlHarness h{QmlHarness::Engine::Program};
    h.load("import QtQuick\nimport Zuvo\nItem { width: 412; height: 868\n"
           "OutstandingDetailScreen { anchors.fill: parent; metric: 'receivable'; "
           "from: new Date(2024, 3, 1); to: new Date(2026, 2, 31) } }");
    h.root()->window()->resize(412, 868);
    h.root()->setSize({412, 868});
    auto *s = h.item("outstandingDetailScreen")
                  ->property("outstandingState")
                  .value<OutstandingDetailScreenState *>();
    ASSERT_TRUE(s);
    pumpUntil([&] { return !s->loading() && !s->refreshing() && h.item("outstandingPage"); });
    s->setProperty("viewToggle", 0);
    s->lists()->setProperty("ledgerExpanded", true);
    h.settle(200);
    QString advance;
    for (const PaymentDueParty &p : s->data().parties)
        if (p.otherSide && advance.isEmpty())
            advance = outstanding::amountText(p.amount) + " Cr";
    ASSERT_FALSE(advance.isEmpty());
    QQuickItem *page = h.item("outstandingPage");
    QQuickItem *content = page->property("contentItem").value<QQuickItem *>();
    for (QQuickItem *row : h.items("ledgerRow"))
        if (row->property("modelData").toMap()["amount"].toString() == advance)
            page->setProperty("contentY", row->mapToItem(content, QPointF(0, 0)).y() - 300);
    h.settle(200);
    EXPECT_TRUE(h.visibleTexts().contains(advance)) << advance.toStdString();
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        EXPECT_TRUE(h.grab().save(dir + "/phone-ledger-wise-advance.png"));
    }
}

} // namespace
} // namespace zuvo::test
