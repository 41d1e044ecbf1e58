// The Reports tab over recorded fake reads: no company, batches of three with never more under way,
// a detail opened during a batch, the list's trend reads, the stored view mode, the range in force,
// and the four decisions (visible content, the true top five, signs, a failed figure that retries).

#include "screens/main/app_date_range.h"
#include "screens/main/app_navigator.h"
#include "screens/main/app_shell_state.h"
#include "screens/mobile/dashboard_fakes.h"
#include "screens/mobile/mobile_profile_tab_state.h"
#include "screens/mobile/reports_overview_screen_state.h"
#include "screens/theme/font_scale_notifier.h"
#include "state/app_state.h"
#include "support/log_capture.h"
#include "support/qml_harness.h"

#include <QCoroSignal>
#include <QScopeGuard>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

namespace zuvo::test {
namespace {

// The tests and the fake reads meet here. A test sets what to hold, fail or return before it
// starts the screen; the reads note each call and how many are under way. The fakes keep a plain
// pointer to this object, so it must outlive every read.
struct ReportsFakes
{
    QStringList calls;
    // Counts the value, ledger and stock reads together, with the highest number seen at once.
    // Trend reads have their own pair below, so each limit of three can be checked alone.
    int running = 0, most = 0;
    bool holdSecondBatch = false, holdTrends = false;
    DashboardGate gate, trendGate;
    int trendsRunning = 0, mostTrends = 0;
    // A name must match the read exactly: "sales" fails the figure, "trend sales" only its chart,
    // and "ledgers Sundry Debtors" the receivable figure.
    QStringList failing;
    Json debtors = Json::array();
    QList<StockItemInfo> stock;
    // What the screen reads as its saved view mode. Modes it saves go to the list below and do not
    // change this value.
    QString stored;
    QStringList storedModes;
    bool noCompany = false;
};

// Counts a read for as long as the object lives. As a local of a coroutine it is destroyed on
// return and on a throw alike, so a failed read does not leave the count too high. With two
// running and a peak of 2, a third makes both 3.
struct Running
{
    ReportsFakes *f;
    explicit Running(ReportsFakes *fakes) : f(fakes) { f->most = std::max(f->most, ++f->running); }
    ~Running() { --f->running; }
};

// The metric is taken by value because the coroutine may be suspended at the gate long after the
// caller's string is gone. The call is noted before any wait, so calls shows the order of asking,
// not of answering.
QCoro::Task<ReportValue> fakeValue(ReportsFakes *f, QString metric)
{
    f->calls << "value " + metric;
    Running r(f);
    // Receipts and payments share the second batch with the creditors' ledgers, so the first batch
    // passes while these three wait. The failure check comes after the gate, so a held read looks
    // at the list as it is on release.
    if (f->holdSecondBatch && (metric == "receipts" || metric == "payments"))
        co_await qCoro(&f->gate, &DashboardGate::opened);
    if (f->failing.contains(metric))
        throw std::runtime_error("refused");
    co_return ReportValue{"1.00", "L", metric, {}, true};
}

QCoro::Task<Json> fakeLedgers(ReportsFakes *f, QString group)
{
    f->calls << "ledgers " + group;
    Running r(f);
    if (f->holdSecondBatch && group == "Sundry Creditors")
        co_await qCoro(&f->gate, &DashboardGate::opened);
    if (f->failing.contains("ledgers " + group))
        throw std::runtime_error("refused");
    // Only the debtors have rows to return. Any other group gets an empty array, which still
    // counts as a loaded figure.
    co_return group == "Sundry Debtors" ? f->debtors : Json::array();
}

// This read has no hold and does not look at the failing list, so it answers at once in every
// test.
QCoro::Task<QList<StockItemInfo>> fakeStock(ReportsFakes *f)
{
    f->calls << "stock";
    Running r(f);
    co_return f->stock;
}

QCoro::Task<ReportChartData> fakeTrend(ReportsFakes *f, QString metric)
{
    f->calls << "trend " + metric;
    f->mostTrends = std::max(f->mostTrends, ++f->trendsRunning);
    // Does for the trend count what Running does for the others: it counts down on a return and on
    // the throw below.
    const auto done = qScopeGuard([f] { --f->trendsRunning; });
    if (f->holdTrends)
        co_await qCoro(&f->trendGate, &DashboardGate::opened);
    if (f->failing.contains("trend " + metric))
        throw std::runtime_error("no trend");
    co_return ReportChartData{{{"202404", 10}, {"202405", 20}}, ReportChartType::bar, {}, {}};
}

class ReportsOverviewScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The range is shared by the whole program, so it is fixed here to 1 April 2024 to 31
        // March 2025. The results then do not depend on today's date or on a test that ran before.
        AppDateRange::setRange({QDate(2024, 4, 1), QDate(2025, 3, 31)});
        ReportsFakes *f = &fakes;
        // The ports are static, so they are in place before a state is created, including one that
        // QML creates by itself. The order of the lambdas must match the order of the fields in
        // Ports.
        ReportsOverviewScreenState::setPortsForTest(ReportsOverviewScreenState::Ports{
            [f]() -> std::optional<Company> {
                if (f->noCompany)
                    return std::nullopt;
                Company c;
                c.company_guid = "guid-1";
                return c;
            },
            [f](QString, QString metric, QString, QString) { return fakeValue(f, metric); },
            [f](QString, QString group, QString, QString) { return fakeLedgers(f, group); },
            [f](QString, QString) { return fakeStock(f); },
            [f](QString, QString metric, QString, QString) { return fakeTrend(f, metric); },
            [f] { return f->stored; }, [f](QString mode) { f->storedModes << mode; }});
    }
    // Clears the ports while the fakes still exist, so no later screen can reach them through a
    // dangling pointer.
    void TearDown() override { ReportsOverviewScreenState::setPortsForTest(std::nullopt); }
    // Loading ends with the first batch, so the wait also needs the running count to reach zero. A
    // test that holds the second batch cannot use this, as the count would stay above zero; those
    // tests start the state themselves.
    std::unique_ptr<ReportsOverviewScreenState> open()
    {
        auto s = std::make_unique<ReportsOverviewScreenState>();
        s->start();
        pumpUntil([&] { return !s->loading() && fakes.running == 0; });
        return s;
    }
    // Follows the fixed order of the figures, not the order of the replies, so the lists compared
    // in the tests are stable.
    static QStringList loaded(const ReportsOverviewScreenState &s)
    {
        QStringList out;
        for (const QVariant &v : s.figures())
            if (v.toMap()["loaded"].toBool())
                out << v.toMap()["metric"].toString();
        return out;
    }
    ReportsFakes fakes;
};

TEST_F(ReportsOverviewScreen, NoCompanyAsksForNothing)
{
    fakes.noCompany = true;
    const auto s = open();
    EXPECT_EQ(s->error(), "No company selected. Please sync your data first.");
    EXPECT_TRUE(fakes.calls.isEmpty());
}

TEST_F(ReportsOverviewScreen, ThreeAtATimeAndTheFirstBatchShowsWhileTheRestWait)
{
    fakes.holdSecondBatch = true;
    auto s = std::make_unique<ReportsOverviewScreenState>();
    s->start();
    pumpUntil([&] { return loaded(*s).size() == 3; });
    EXPECT_EQ(loaded(*s), (QStringList{"sales", "purchase", "receivable"}));
    EXPECT_FALSE(s->loading());
    // A figure that is neither loaded nor failed is still a placeholder. There are seven figures
    // and three have arrived, which leaves 4.
    int skeletons = 0;
    for (const QVariant &v : s->figures())
        skeletons += !v.toMap()["loaded"].toBool() && !v.toMap()["failed"].toBool();
    EXPECT_EQ(skeletons, 4);
    fakes.gate.open();
    pumpUntil([&] { return loaded(*s).size() == 7; });
    EXPECT_EQ(loaded(*s).size(), 7);
    // The peak covers the whole load, so batches of 3, 3 and 1 pass, while a read started before
    // its batch is over would be seen.
    EXPECT_LE(fakes.most, 3);
}

TEST_F(ReportsOverviewScreen, ADetailOpenedDuringABatchDropsItAndOnlyWhatItDroppedLoadsOnReturn)
{
    fakes.holdSecondBatch = true;
    auto s = std::make_unique<ReportsOverviewScreenState>();
    s->start();
    pumpUntil([&] { return loaded(*s).size() == 3; });
    // The spy must exist before the call below, because the push is checked right after it without
    // running the event loop.
    QSignalSpy pushes(AppNavigator::instance(), &AppNavigator::pushRequested);
    s->openMetric("sales");
    ASSERT_EQ(pushes.size(), 1);
    EXPECT_EQ(pushes[0][0].toString(), "metricDetail");
    EXPECT_EQ(pushes[0][1].toMap()["from"].toDateTime().date(), QDate(2024, 4, 1));
    // Lets the three held reads finish after the detail has opened. Their answers must be ignored,
    // so the number of loaded figures stays at 3.
    fakes.gate.open();
    pumpUntil([&] { return fakes.running == 0; });
    EXPECT_EQ(loaded(*s).size(), 3); // the batch under way was dropped
    // The gate is a signal that has already been sent. A read that waited on it now would never be
    // released.
    fakes.holdSecondBatch = false;
    fakes.calls.clear();
    s->returned();
    pumpUntil([&] { return loaded(*s).size() == 7; });
    // The three figures already shown are not asked for again.
    EXPECT_EQ(fakes.calls,
              (QStringList{"ledgers Sundry Creditors", "value receipts", "value payments", "stock"}));
    fakes.calls.clear();
    s->returned(); // back again with nothing dropped: nothing to ask
    // With no read expected there is nothing to wait for, so a fixed number of turns gives an
    // unwanted one the chance to appear.
    pumpTurns(20);
    EXPECT_TRUE(fakes.calls.isEmpty());
}

TEST_F(ReportsOverviewScreen, ChartsADetailDroppedLoadAgainOnReturnThreeAtATime)
{
    fakes.stored = "list";
    fakes.holdTrends = true;
    // This returns although the trends are held, because they are not part of the running count.
    const auto s = open();
    pumpUntil([&] { return fakes.trendsRunning == 3; });
    EXPECT_EQ(fakes.calls.filter("trend ").size(), 3); // the fourth waits for the first three
    s->openMetric("receivable");
    fakes.trendGate.open();
    pumpUntil([&] { return fakes.trendsRunning == 0; });
    // Receivable, payable and stock get their charts without a trend read, so they are ready while
    // the other four still wait.
    const auto ready = [&] {
        QStringList out;
        for (const QVariant &v : s->figures())
            if (v.toMap()["pointsReady"].toBool())
                out << v.toMap()["metric"].toString();
        return out;
    };
    // The charts whose replies came after the detail opened are still placeholders.
    EXPECT_EQ(ready(), (QStringList{"receivable", "payable", "stock"}));
    fakes.holdTrends = false;
    fakes.calls.clear();
    // All four trends are asked for again: the three whose replies were dropped and the one that
    // had not begun.
    s->returned();
    pumpUntil([&] { return ready().size() == 7; });
    EXPECT_EQ(ready().size(), 7);
    EXPECT_EQ(fakes.calls,
              (QStringList{"trend sales", "trend purchase", "trend receipts", "trend payments"}));
    EXPECT_LE(fakes.mostTrends, 3);
}

TEST_F(ReportsOverviewScreen, TheListAsksEachTrendOnceAndAFailedTrendSaysSo)
{
    fakes.stored = "list";
    fakes.failing = {"trend sales"};
    // Must be set up before the screen opens, since the failing trend is logged during the load.
    test::LogCapture log;
    const auto s = open();
    pumpUntil([&] { return fakes.calls.filter("trend ").size() == 4; });
    EXPECT_EQ(s->viewMode(), "list");
    EXPECT_EQ(fakes.calls.filter("trend ").size(), 4);
    // Going back to the list must not ask again, not even for the trend that failed. Each switch
    // is saved, while the mode read at the start is not written back.
    s->setViewMode("grid");
    s->setViewMode("list");
    s->setViewMode("grid");
    EXPECT_EQ(fakes.calls.filter("trend ").size(), 4);
    EXPECT_EQ(fakes.storedModes, (QStringList{"grid", "list", "grid"}));
    EXPECT_EQ(log.lines.filter("Reports: trend load failed for sales: ").size(), 1);
    const QVariantMap sales = s->figures()[0].toMap();
    EXPECT_TRUE(sales["chartFailed"].toBool());
}

TEST_F(ReportsOverviewScreen, AStoredModeThatIsNeitherOpensTheGridAndTheRangeInForceLoadsNothing)
{
    fakes.stored = "tiles";
    const auto s = open();
    EXPECT_EQ(s->viewMode(), "grid");
    fakes.calls.clear();
    // The same dates that SetUp put in force, so applying them is no change and must not start a
    // load.
    s->applyRange(QDate(2024, 4, 1), QDate(2025, 3, 31));
    pumpUntil([&] { return fakes.running == 0; });
    EXPECT_TRUE(fakes.calls.isEmpty());
}

TEST_F(ReportsOverviewScreen, AFirstBatchWithoutAValueStillShowsTheValuesThatFollow)
{
    // The batch that ends the loading state brings nothing; the content fades in with the next one.
    fakes.failing = {"sales", "purchase", "ledgers Sundry Debtors"};
    fakes.holdSecondBatch = true;
    auto s = std::make_unique<ReportsOverviewScreenState>();
    s->start();
    // A read from the second batch shows that the first is over, with all three of its figures
    // failed. Waiting for a loaded figure would never end here.
    pumpUntil([&] { return fakes.calls.contains("value receipts"); });
    EXPECT_FALSE(s->loading());
    EXPECT_FALSE(s->anyLoaded());
    EXPECT_EQ(s->fadeCount(), 0);
    fakes.gate.open();
    // The three failed figures stay out, so 7 less 3 gives 4. They do not turn into an error for
    // the whole screen either.
    pumpUntil([&] { return loaded(*s).size() == 4; });
    EXPECT_EQ(s->fadeCount(), 1);
    EXPECT_TRUE(s->error().isEmpty());
}

TEST_F(ReportsOverviewScreen, TheDecisions)
{
    // Visible content once any value is on it, whichever batch brings it.
    fakes.failing = {"sales", "purchase"};
    // F comes last and is negative, so taking the first five rows, or sorting by signed value,
    // would miss it. Ranked by size the five are F 900, E 50, D 40, C 30 and B 20, and A is left
    // out.
    fakes.debtors =
        Json::parse(R"([{"ledger_name": "A", "outstanding": 10}, {"ledger_name": "B", "outstanding": 20},
        {"ledger_name": "C", "outstanding": 30}, {"ledger_name": "D", "outstanding": 40},
        {"ledger_name": "E", "outstanding": 50}, {"ledger_name": "F", "outstanding": -900}])");
    StockItemInfo minus;
    minus.itemName = "Oil";
    minus.closingValue = -5000;
    fakes.stock = {minus};
    const auto s = open();
    EXPECT_EQ(s->fadeCount(), 1);
    // The later ledger that owes more is among the five.
    const QList<ChartDataPoint> top = s->series().value(ReportMetric::receivable);
    ASSERT_EQ(top.size(), 5);
    EXPECT_EQ(top[0].label, "F");
    EXPECT_DOUBLE_EQ(top[0].value, 900);
    // A negative stock total shows its sign.
    EXPECT_EQ(s->figures()[6].toMap()["value"], "-5.0");
    // A failed figure stops pulsing, and a tap on it loads again.
    const QVariantMap sales = s->figures()[0].toMap();
    EXPECT_TRUE(sales["failed"].toBool());
    fakes.failing.clear();
    fakes.calls.clear();
    // On a failed figure the tap loads instead of opening the detail. Purchase had failed too and
    // comes back with it, which takes the count from 5 to 7.
    s->openMetric("sales");
    pumpUntil([&] { return loaded(*s).size() == 7; });
    EXPECT_EQ(loaded(*s).size(), 7);
}

// The period bar reads both dates whole at every text size on a phone's width: Extra Large cut
// "01-04-2024  →  31-03-2…" beside Change.
TEST_F(ReportsOverviewScreen, ThePeriodReadsWholeAtEveryTextSize)
{
    // The text scale is a single object for the whole program. The guard puts it back even when an
    // ASSERT leaves the test early.
    const auto reset = qScopeGuard([] { FontScaleNotifier::instance()->resetForTest(); });
    for (const FontScaleOption &option : fontScaleOptions()) {
        SCOPED_TRACE(option.label);
        zuvo::waitFor(FontScaleNotifier::instance()->setScale(option.scale));
        QmlHarness h{QmlHarness::Engine::Program};
        // A blank item comes first so that there is a window to resize. The screen is then laid
        // out at phone width from the start.
        ASSERT_NE(h.load("import QtQuick\nItem {}"), nullptr);
        h.root()->window()->resize(412, 868);
        h.settle();
        ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nReportsOverviewScreen {}"), nullptr);
        // The screen makes its own state here, so the test reaches it through the reportsState
        // property to know when loading has ended.
        pumpUntil([&] {
            return fakes.running == 0 && !h.find("reportsOverviewScreen")
                                              ->property("reportsState")
                                              .value<ReportsOverviewScreenState *>()
                                              ->loading();
        });
        h.settle();
        QQuickItem *range = h.item("reportsRange");
        ASSERT_NE(range, nullptr);
        ASSERT_EQ(h.root()->width(), 412);
        EXPECT_EQ(range->property("text").toString(), QString::fromUtf8("01-04-2024  →  31-03-2025"));
        EXPECT_FALSE(range->property("truncated").toBool());
        EXPECT_LE(range->property("contentWidth").toReal(), range->width());
        // The bar grows with the lines, so none is drawn below it.
        QQuickItem *bar = range->parentItem()->parentItem();
        // Turns the lower edge of the text into the bar's coordinates, where it must not lie below
        // the bar's own height.
        EXPECT_LE(range->mapToItem(bar, QPointF(0, range->height())).y(), bar->height());
        EXPECT_GE(range->height(), range->property("contentHeight").toReal());
        h.load("import QtQuick\nItem {}");
    }
}

TEST_F(ReportsOverviewScreen, ThePhoneShellsThirdTabIsTheReportsTabUnderItsCompanyKey)
{
    QmlHarness h{QmlHarness::Engine::Program};
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem { width: 412; height: 900\n AppShell { objectName: "
                     "'shell'; anchors.fill: parent; isMobile: true } }"),
              nullptr);
    // The profile tab's first load sets the selected company from the local rows (none here): it
    // ends before this test selects one.
    auto *profile = h.find("mobileProfileTab")->findChild<MobileProfileTabState *>();
    ASSERT_NE(profile, nullptr);
    pumpUntil([&] { return !profile->loading(); });
    Company c;
    c.company_guid = "g-1";
    c.company_name = "Sharma Traders";
    AppState::setSelectedCompany(c);
    h.settle();
    QObject *slot = h.find("tabSlot_Reports");
    ASSERT_NE(slot, nullptr);
    // The key ends with the company's guid, so another company gives the slot another key.
    EXPECT_EQ(slot->property("key").toString(), "mobile-reports-g-1");
    h.find("shell")->property("shellState").value<AppShellState *>()->goToTab("Reports");
    h.settle();
    EXPECT_NE(h.find("reportsOverviewScreen"), nullptr);
    // The selected company is shared by the whole program and is cleared so that it does not reach
    // the tests that follow.
    AppState::setSelectedCompany(std::nullopt);
    h.settle();
    h.load("import QtQuick\nItem {}");
}

} // namespace
} // namespace zuvo::test

namespace {

// The phone's Date Range dialog, as Home, Reports and a metric's detail open it: each ready-made
// period shows its whole name on a phone's half-width chip ("Last Financial Year" was cut).
TEST(PhoneDateRangeDialog, EachPresetShowsItsWholeName)
{
    for (const int width : {412, 360}) {
        SCOPED_TRACE(width);
        zuvo::test::QmlHarness h{zuvo::test::QmlHarness::Engine::Program};
        ASSERT_NE(h.load("import QtQuick\nItem {}"), nullptr);
        h.root()->window()->resize(width, 868);
        h.settle();
        // Months count from 0 in JavaScript: new Date(2025, 2, 31) is 31 March 2025 and new
        // Date(2024, 3, 1) is 1 April 2024.
        QQuickItem *root = h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                                  "Item { AuditDateRangeDialog { fyEnd: new Date(2025, 2, 31);"
                                  " initialFrom: new Date(2024, 3, 1); initialTo: new Date(2025, 2, 31);"
                                  " lastDate: new Date(2025, 2, 31) } }");
        ASSERT_NE(root, nullptr);
        // The plain Item has no size of its own, so it is given the window's, which makes the
        // dialog fit the width under test.
        root->setSize(root->window()->size());
        QObject *dialog = h.find("auditDateRangeDialog");
        ASSERT_NE(dialog, nullptr);
        QMetaObject::invokeMethod(dialog, "open");
        h.settle(500);
        int checked = 0;
        for (const char *name :
             {"Today", "This Month", "Last Month", "This Quarter", "Last Quarter", "This Year", "Last Year",
              "Financial Year", "Last Financial Year", "Last FY + This FY till date"}) {
            // Each chip's text is found by its name, and exactly one match is required. A renamed
            // or missing preset therefore fails the test instead of being passed over.
            const QList<QQuickItem *> texts = h.items(QStringLiteral("presetText_") + QLatin1String(name));
            ASSERT_EQ(texts.size(), 1) << name;
            ++checked;
            EXPECT_FALSE(texts.first()->property("truncated").toBool()) << name;
        }
        EXPECT_EQ(checked, 10);
    }
}

} // namespace
