// What the profit and loss, ledger list and ledger statement screens hold when they start and end:
// the profit and loss screen following the global window (its own period reloads nothing, another
// window reloads once and is not written back, a closed screen ignores it), the ledger list opened
// afresh on its ledgers tab with an empty search, and the statement asking for its own dates until
// the user picks others.
#include "screens/analysis/ledger_detail_screen_state.h"
#include "screens/analysis/ledger_list_screen_state.h"
#include "screens/analysis/profit_loss_screen_state.h"
#include "screens/main/app_navigator.h"
#include "stock_fixture_company.h"
#include "support/app_date_range_guard.h"
#include "support/fake_clock.h"
#include "support/posted_events.h"
#include "support/qml_harness.h"

#include <QEasingCurve>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// Runs the three screens' states against in-memory coroutine ports and checks which dates they ask
// for and how often. SetUp installs the ports, a fixed clock and a known window before a state is
// made, and TearDown removes the ports and clock because they are shared beyond one test. The
// profit and loss and statement ports log each range they are asked for, so a reload or its
// absence shows in those lists. Where no further reload is expected from a window change, pending
// work is drained first, as a load could otherwise merely be late. The ledger list and fade tests
// load real QML screens instead of bare states.
const SqlRow kCompany{{"company_guid", "G1"},
                      {"company_name", "Mehta Traders"},
                      {"starting_from", "2024-04-01"},
                      {"ending_at", "20260331"}};

class AnalysisScreenHooks : public ::testing::Test
{
protected:
    AppDateRangeGuard m_window; // restored after every test
    void SetUp() override
    {
        // Today lies inside the window set next, April 2025 to March 2026, so the last financial
        // year picked in a test is April 2024 to March 2025.
        installFakeClock(QDateTime(QDate(2025, 12, 13), QTime(11, 0)));
        AppDateRange::notifier().setValue({QDate(2025, 4, 1), QDate(2026, 3, 31)});
        AppNavigator::instance()->resetForTest();
        // Captures nothing, so the profit and loss and ledger list ports can share it. Each call
        // hands out its own copy of the row.
        const auto company = []() -> QCoro::Task<std::optional<SqlRow>> {
            std::optional<SqlRow> row = kCompany;
            co_return row;
        };

        ProfitLossScreenState::Ports pnl;
        pnl.selectedCompany = company;
        pnl.ensureDemoRow = []() -> QCoro::Task<bool> { co_return false; };
        // Logs the asked period as "20250401-20260331" before answering with fixed figures. The
        // tests look at the periods, not at the amounts.
        pnl.profitLoss = [this](QString, QString f, QString t) -> QCoro::Task<Json> {
            pnlAsks << f + "-" + t;
            Json reply = {{"sales", 1000.0}, {"net_profit", 250.0}};
            co_return reply;
        };
        // Drops whatever exception arrives here, so a failed load has to show in the test's own
        // expectations.
        pnl.uncaught = [](std::exception_ptr) {};
        ProfitLossScreenState::setPortsForTest(pnl);

        LedgerListScreenState::Ports list;
        list.selectedCompany = company;
        list.ledgers = [](QString, std::optional<QString>, std::optional<QString>) -> QCoro::Task<Json> {
            Json rows = Json::array({{{"ledger_name", "Sharma & Co"}, {"group_name", "Sundry Debtors"}}});
            co_return rows;
        };
        list.groups = [](QString) -> QCoro::Task<QStringList> {
            QStringList groups{"Sundry Debtors"};
            co_return groups;
        };
        list.uncaught = [](std::exception_ptr) {};
        LedgerListScreenState::setPortsForTest(list);

        // A zero opening balance and no vouchers are enough here, since only the dates handed to
        // the vouchers port are checked.
        LedgerDetailScreenState::Ports ledger;
        ledger.opening = [](QString, QString, QString) -> QCoro::Task<double> { co_return 0.0; };
        ledger.vouchers = [this](QString, QString, QString f, QString t) -> QCoro::Task<Json> {
            statementAsks << f + "-" + t;
            co_return Json::array();
        };
        ledger.uncaught = [](std::exception_ptr) {};
        LedgerDetailScreenState::setPortsForTest(ledger);
    }
    // The profit and loss and statement ports capture this fixture, so they must be gone before it
    // is destroyed; a later call would write into a dead object.
    void TearDown() override
    {
        ProfitLossScreenState::setPortsForTest(std::nullopt);
        LedgerListScreenState::setPortsForTest(std::nullopt);
        LedgerDetailScreenState::setPortsForTest(std::nullopt);
        Clock::setInstance(nullptr);
    }
    // Returns a started screen whose first load has ended, so pnlAsks already holds that load's
    // entry and tests count from there. It uses EXPECT because gtest's ASSERT macros work only in
    // functions returning void.
    std::unique_ptr<ProfitLossScreenState> openedPnl()
    {
        auto s = std::make_unique<ProfitLossScreenState>();
        s->start();
        EXPECT_TRUE(settleUntil([&] { return !s->loading(); }));
        return s;
    }
    // Lets any reload that a change started run to its end.
    static void idle() { runPendingWork(); }

    // One "from-to" entry per port call, in call order. gtest builds a new fixture for each test,
    // so both lists start empty.
    QStringList pnlAsks, statementAsks;
};

TEST_F(AnalysisScreenHooks, TheWindowSetToTheScreensOwnPeriodReloadsNothing)
{
    auto s = openedPnl();
    ASSERT_EQ(pnlAsks.size(), 1);
    // A pick on the screen writes the window; the echo of that write starts no second load.
    s->period()->onLastFy();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    EXPECT_EQ(AppDateRange::notifier().value(), (DateRange{QDate(2024, 4, 1), QDate(2025, 3, 31)}));
    // Names the period already shown, once through the notifier directly and once through
    // AppDateRange::set, so neither way of writing it may cause a load.
    AppDateRange::notifier().setValue({QDate(2024, 4, 1), QDate(2025, 3, 31)});
    AppDateRange::set(QDate(2024, 4, 1), QDate(2025, 3, 31));
    idle();
    // Exactly two entries: the opening load and the one for the picked year. A reload caused by
    // either repeated write would add a third.
    EXPECT_EQ(pnlAsks, (QStringList{pnlAsks.first(), "20240401-20250331"}));
}

TEST_F(AnalysisScreenHooks, AnotherWindowReloadsOnceAndIsNotWrittenBack)
{
    auto s = openedPnl();
    const qsizetype before = pnlAsks.size();
    int writes = 0;
    // Connected after the screen has started, so writes made during the start are not counted. The
    // screen is the context object, so the connection ends with it.
    QObject::connect(&AppDateRange::notifier(), &ValueNotifierBase::changed, s.get(), [&] { ++writes; });
    AppDateRange::set(QDate(2025, 1, 1), QDate(2025, 4, 30));
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    // Waiting for loading() alone could end before a second, unwanted load had begun; draining the
    // pending work lets it show in the count.
    idle();
    EXPECT_EQ(pnlAsks.size(), before + 1);
    EXPECT_EQ(pnlAsks.last(), "20250101-20250430");
    EXPECT_EQ(s->periodStart(), QDate(2025, 1, 1));
    EXPECT_EQ(s->periodEnd(), QDate(2025, 4, 30));
    // A range of neither one year nor one month is named by its two dates, as the chip shows it.
    EXPECT_EQ(s->period()->periodLabel(), "01-Jan-2025 — 30-Apr-2025");
    // The one change is this test's own set(); a second would have come from the screen.
    EXPECT_EQ(writes, 1) << "the screen wrote the window back";
    EXPECT_EQ(AppDateRange::notifier().value(), (DateRange{QDate(2025, 1, 1), QDate(2025, 4, 30)}));
}

TEST_F(AnalysisScreenHooks, AClosedScreenNoLongerFollowsTheWindow)
{
    auto s = openedPnl();
    const qsizetype before = pnlAsks.size();
    s->stop();
    AppDateRange::set(QDate(2023, 4, 1), QDate(2024, 3, 31));
    idle();
    EXPECT_EQ(pnlAsks.size(), before);
    // Still the start of the window that SetUp set, so the change after stop() touched neither the
    // loads nor the period held.
    EXPECT_EQ(s->periodStart(), QDate(2025, 4, 1));
}

TEST_F(AnalysisScreenHooks, ALedgerListOpenedTwiceStartsOnTheLedgersTabWithAnEmptySearch)
{
    QmlHarness h{QmlHarness::Engine::Program};
    for (int opening = 0; opening < 2; ++opening) {
        // Names the pass in a failure message. A failure only in pass 1 points to something the
        // first opening left behind.
        SCOPED_TRACE(opening);
        QQuickItem *root =
            h.load("import QtQuick\nimport Zuvo\nLedgerListScreen { width: 1000; height: 700 }");
        ASSERT_NE(root, nullptr);
        auto *s = root->property("browserState").value<LedgerListScreenState *>();
        ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
        EXPECT_EQ(s->property("tab").toString(), "ledger");
        EXPECT_EQ(s->searchText(), "");
        EXPECT_EQ(h.item("ledgerListSearch")->property("text").toString(), "");
        // What this opening leaves behind must not reach the next one.
        s->setBrowseTab("group");
        // The field and the state are both given leftovers, because the checks above read each of
        // them separately.
        h.item("ledgerListSearch")->setProperty("text", "Sharma");
        s->setSearchText("Sharma");
        settleUntil([&] { return !s->loading(); });
        // Replaces the screen, so the next pass builds a new one. The state pointer of this pass
        // must not be used after it.
        h.load("import QtQuick\nItem {}");
    }
}

TEST_F(AnalysisScreenHooks, ALedgerStatementAsksForItsOwnDatesUntilTheUserPicksOthers)
{
    LedgerDetailScreenState s;
    s.setProperty("companyGuid", "G1");
    s.setProperty("ledgerName", "Sharma & Co");
    s.setProperty("from", "20240401");
    s.setProperty("to", "20250331");
    // Loads twice, because the first load could have replaced the dates that the second one asks
    // for.
    for (int i = 0; i < 2; ++i) {
        s.loadVouchers();
        ASSERT_TRUE(settleUntil([&] { return !s.loading(); }));
    }
    // The global window moving elsewhere does not concern the statement.
    AppDateRange::set(QDate(2025, 4, 1), QDate(2025, 4, 30));
    s.loadVouchers();
    ASSERT_TRUE(settleUntil([&] { return !s.loading(); }));
    // Three equal entries: two from the loop and one from the load after the global window moved
    // to April 2025.
    EXPECT_EQ(statementAsks, (QStringList(3, "20240401-20250331")));
    s.applyRange(QDate(2024, 10, 1), QDate(2024, 12, 31));
    ASSERT_TRUE(settleUntil([&] { return !s.loading(); }));
    s.loadVouchers();
    ASSERT_TRUE(settleUntil([&] { return !s.loading(); }));
    // applyRange() loads once by itself and loadVouchers() once more, giving the fourth and fifth
    // entries. mid(3) runs to the end of the list, so an extra load would fail the check too.
    EXPECT_EQ(statementAsks.mid(3), (QStringList(2, "20241001-20241231")));
}

TEST_F(AnalysisScreenHooks, EachScreenFadesInOnTheStandardEaseOutCurve)
{
    // The screen is either a bare type name or a whole QML object with its properties; the
    // duration is in milliseconds.
    struct Case
    {
        const char *screen;
        int duration;
    };
    QmlHarness h{QmlHarness::Engine::Program};
    for (const Case &c : {Case{"ProfitLossScreen", 600}, Case{"LedgerListScreen", 500},
                          Case{"LedgerDetailScreen { companyGuid: 'G1'; companyName: 'Mehta Traders'; "
                               "ledgerName: 'Sharma & Co'; "
                               "from: '20240401'; to: '20250331' }",
                               500}}) {
        SCOPED_TRACE(c.screen);
        QByteArray type(c.screen);
        // A bare name needs a body to be a QML object, so "ProfitLossScreen" becomes
        // "ProfitLossScreen {}". The statement's entry already has braces and stays as it is.
        if (!type.contains('{'))
            type += " {}";
        ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem { width: 1000; height: 700\n" + type + " }"),
                  nullptr);
        QObject *fade = h.find("screenFade");
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->property("duration").toInt(), c.duration);
        EXPECT_EQ(fade->property("from").toDouble(), 0.0);
        EXPECT_EQ(fade->property("to").toDouble(), 1.0);
        const QEasingCurve curve = fade->property("easing").value<QEasingCurve>();
        EXPECT_EQ(curve.type(), QEasingCurve::BezierSpline);
        // toCubicSpline() leaves out the implied start at (0, 0) and lists two control points and
        // the end point, so this is the cubic curve (0, 0, 0.58, 1), known from CSS as ease-out.
        EXPECT_EQ(curve.toCubicSpline(), (QList<QPointF>{QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1)}));
        // Lets the loads this screen started finish while it still exists, before the next case
        // replaces it.
        idle();
    }
    h.load("import QtQuick\nItem {}");
}

} // namespace

} // namespace zuvo::test
