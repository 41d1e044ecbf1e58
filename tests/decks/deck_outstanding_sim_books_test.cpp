// The deck's outstanding figures over the simulator's synced books, read through the stand-in as the
// owner: as on the books' last date, what customers owe less their advances is the simulator's own
// Balance Sheet figure of Sundry Debtors, the same for suppliers and Sundry Creditors, and every
// party's open bills add up to its balance.
//
// The deck's pages over the same books, on a clock fixed at their last date: the Receivables
// page's total less its advances is that Sundry Debtors figure, and the Burn page's sections for
// last month add up to its hero.
#include "decks/onb_deck_hosts.h"
#include "decks/onb_fmt.h"
#include "decks/onb_outstanding_repository.h"
#include "decks/onb_preload.h"
#include "decks/onb_swipe_burn.h"
#include "decks/onb_swipe_outstanding.h"
#include "services/api/api_client.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QQuickItem>
#include <QSet>
#include <QTest>
#include <map>

namespace zuvo::test {

class DeckOutstandingSimBooks : public SimBooksTest
{
protected:
    // The Balance Sheet of the simulator lists each party on its own line: the group's figure is
    // the sum of its ledgers' lines, in Tally's sign (credits positive).
    double sheetTotal(const char *group) const
    {
        QSet<QString> ledgers;
        for (const Json &r : world().rows(
                 QStringLiteral(
                     "WITH RECURSIVE t AS (SELECT group_guid FROM {s}.groups WHERE reserved_name = $1 "
                     "UNION SELECT g.group_guid FROM {s}.groups g JOIN t ON g.parent_guid = "
                     "t.group_guid) SELECT name FROM {s}.ledgers WHERE parent_guid IN (SELECT "
                     "group_guid FROM t) AND COALESCE(is_deleted, 0) = 0"),
                 {QString::fromLatin1(group)}))
            ledgers.insert(QString::fromStdString(r["name"].get<std::string>()));
        EXPECT_FALSE(ledgers.isEmpty()) << group;
        double total = 0;
        for (const TallyReportLine &line :
             world().statement(QStringLiteral("BalanceSheet"), QString::fromLatin1(SimBooksWorld::kBooksFrom),
                               QString::fromLatin1(SimBooksWorld::kBooksTo)))
            if (line.isSub && ledgers.contains(line.name))
                total += line.amount;
        return total;
    }
};

TEST_F(DeckOutstandingSimBooks, EachSideTiesToItsBalanceSheetGroupAndBillsAddUp)
{
    const auto db = std::make_shared<OnbRemoteDb>(world().companyGuid(), ApiClient::instance().callable());
    // A day after the books end: the snapshot is as on their last date.
    const QDateTime later(QDate(2026, 6, 1), QTime(12, 0));
    for (const auto &[side, group] : {std::pair{OnbOsSide::receivable, "Sundry Debtors"},
                                      std::pair{OnbOsSide::payable, "Sundry Creditors"}}) {
        SCOPED_TRACE(group);
        const OnbOutstandingRepository repo(db, side);
        const OnbOutstandingSnapshot s = zuvo::waitFor(repo.load(later, world().companyGuid(), false));
        EXPECT_TRUE(s.asOfIsBooksEnd);
        EXPECT_EQ(s.asOfYmd, s.booksEndYmd);
        ASSERT_FALSE(s.parties.isEmpty());
        EXPECT_NEAR(s.total - s.otherSideTotal, OnbOsSideBinds::sign(side) * sheetTotal(group), 0.05);
        double bucketed = 0;
        for (const OnbAgeBucket &b : s.bucketsFor(OnbOsView::afterPayments, OnbAgeClock::sinceBill))
            bucketed += b.amount;
        EXPECT_NEAR(bucketed, s.total, 0.05);
        for (const OnbOsParty &p : s.parties)
            EXPECT_NEAR(p.billsTotal(), p.amount, 0.01) << p.name.toStdString();
    }
}

class DeckPagesSimBooks : public DeckOutstandingSimBooks
{
protected:
    void SetUp() override
    {
        DeckOutstandingSimBooks::SetUp();
        installFakeClock(QDateTime(QDate(2026, 3, 31), QTime(11, 0)));
        OnbPreload::resetForTest();
    }
    void TearDown() override
    {
        h.load("import QtQuick\nItem {}");
        OnbPreload::resetForTest();
        OnbOutflowHost::resetForTest();
        Clock::setInstance(nullptr);
        DeckOutstandingSimBooks::TearDown();
    }
    template <typename State> bool waitForPhase(State &state, const QString &phase)
    {
        (void)waitUntil([&] { return state.phase() == phase; }, std::chrono::seconds(60));
        h.settle();
        return state.phase() == phase;
    }
    std::shared_ptr<OnbRemoteDb> db()
    {
        return std::make_shared<OnbRemoteDb>(world().companyGuid(), ApiClient::instance().callable());
    }
    QmlHarness h;
};

TEST_F(DeckPagesSimBooks, TheReceivablesPageLessItsAdvancesIsTheBalanceSheetsSundryDebtors)
{
    OnbOutstandingSwipe swipe(std::make_shared<OnbOutstandingRepository>(db(), OnbOsSide::receivable),
                              world().companyGuid());
    QQuickItem *page = h.load("import Zuvo\nOnbOutstandingSwipePage { width: 390; height: 800 }",
                              {{QStringLiteral("pageData"), QVariant::fromValue(&swipe)}});
    ASSERT_TRUE(page);
    auto *state = page->property("osState").value<OnbOutstandingSwipeState *>();
    ASSERT_TRUE(state && waitForPhase(*state, QStringLiteral("data")));
    const QVariantMap card = state->totalCard();
    const double total = card.value(QStringLiteral("total")).toDouble();
    EXPECT_NEAR(total - state->shown()->otherSideTotal, -sheetTotal("Sundry Debtors"), 0.05);
    EXPECT_TRUE(card.value(QStringLiteral("basis"))
                    .toString()
                    .startsWith(OnbFmt::money(total) + QStringLiteral(" · ")));
}

TEST_F(DeckPagesSimBooks, TheBurnPagesSectionsForLastMonthAddUpToItsHero)
{
    OnbBurnSwipe swipe(std::make_shared<OnbBurnRepository>(db()), world().companyGuid());
    QQuickItem *page = h.load("import Zuvo\nOnbBurnSwipePage { width: 390; height: 800 }",
                              {{QStringLiteral("pageData"), QVariant::fromValue(&swipe)}});
    ASSERT_TRUE(page);
    auto *state = page->property("burnState").value<OnbBurnSwipeState *>();
    ASSERT_TRUE(state && waitForPhase(*state, QStringLiteral("data")));
    const OnbBurnSnapshot &s = *state->shown();
    EXPECT_EQ(s.period.fromYmd, QStringLiteral("20260301"));
    double sections = 0;
    for (const OnbBurnSection &section : s.sections)
        sections += section.total;
    EXPECT_NEAR(sections, s.totalBurn, 0.05);
    EXPECT_EQ(state->summary().value(QStringLiteral("hero")).toString(), OnbFmt::compact(sections));
}

// These books hold receipts and payments on account and advances beside open bills: the Collections
// page listed every bill above nil and so more than customers owe (and Outflow more than is owed to
// suppliers). Each party's bills now add up to its balance as the Receivables and Payables pages
// give it, from Tally's bill-wise outstanding, and a party whose credits paid some bills says so.
TEST_F(DeckPagesSimBooks, CollectionsAndOutflowHoldToWhatEachPartyOwes)
{
    const QDateTime now = Clock::instance().now();
    auto balances = [&](OnbOsSide side) {
        const OnbOutstandingRepository repo(db(), side);
        const OnbOutstandingSnapshot s = zuvo::waitFor(repo.load(now, world().companyGuid(), false));
        std::map<QString, double> out;
        for (const OnbOsParty &p : s.parties)
            out[p.name] = p.amount;
        return std::pair{out, s.total};
    };

    wireOnbCollections();
    const OnbCollectionsSnapshot c = zuvo::waitFor((*onbCollectionsLoader())(world().companyGuid(), 28));
    const auto [owed, owedTotal] = balances(OnbOsSide::receivable);
    ASSERT_FALSE(c.parties.isEmpty());
    int setOff = 0;
    for (const OnbChaseParty &p : c.parties) {
        ASSERT_TRUE(owed.count(p.name)) << p.name.toStdString();
        EXPECT_NEAR(p.amount(), owed.at(p.name), 0.05) << p.name.toStdString();
        setOff += p.fifoImputed ? 1 : 0;
    }
    EXPECT_GT(setOff, 0) << "these books no longer hold a customer's money on account";
    EXPECT_NEAR(c.openTotal(), owedTotal, 0.05);

    wireOnbOutflow();
    std::optional<QCoro::Task<OnbOutflowSnapshot>> outflowRead = OnbOutflowHost::take(world().companyGuid());
    ASSERT_TRUE(outflowRead);
    const OnbOutflowSnapshot o = zuvo::waitFor(std::move(*outflowRead));
    const std::map<QString, double> due = balances(OnbOsSide::payable).first;
    std::map<QString, double> listed;
    for (const OnbOutflowItem &item : o.items)
        listed[item.name] += item.amount;
    ASSERT_FALSE(listed.empty());
    for (const auto &[name, amount] : listed) {
        ASSERT_TRUE(due.count(name)) << name.toStdString();
        EXPECT_LE(amount, due.at(name) + 0.05) << name.toStdString();
    }
}

} // namespace zuvo::test
