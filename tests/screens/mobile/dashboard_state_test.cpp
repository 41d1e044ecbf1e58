// The phone dashboard's state over fake backend reads: the archetype's boxes, a failed receivables
// read, the trend fallbacks, the sync reaction, a change of company, and the rule that a slow read
// for a company or range no longer shown is dropped.

#include "dashboard_fakes.h"
#include "screens/main/app_date_range.h"
#include "screens/mobile/dashboard_texts.h"
#include "services/session/secure_storage.h"
#include "services/sync/background_sync_service.h"
#include "state/app_state.h"
#include "support/fake_clock.h"
#include "support/log_capture.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

class MobileDashboardState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppDateRange::setRange({QDate(2024, 4, 1), QDate(2025, 3, 31)});
        // The sync service is one instance for the whole program. It is acknowledged before and
        // after each test, because a test here leaves a completed status behind.
        BackgroundSyncService::instance().acknowledge();
    }
    void TearDown() override { BackgroundSyncService::instance().acknowledge(); }

    // A screen shown for `guid`, its first load finished.
    std::unique_ptr<DashboardScreenState> open(const QString &guid, const QString &name = "Example Traders")
    {
        // The company must be selected before componentComplete(), which starts the first load.
        DashboardFakes::select(DashboardFakes::company(guid, name));
        auto s = std::make_unique<DashboardScreenState>();
        s->componentComplete();
        // Both conditions are needed: not loading could also describe a screen whose load has yet
        // to begin. It is an EXPECT because a function that returns a value cannot use ASSERT.
        EXPECT_TRUE(pumpUntil([&] { return !s->metricsLoading() && !s->metrics().isEmpty(); }));
        return s;
    }
    static QStringList keys(const DashboardScreenState &s)
    {
        // Each box becomes its key plus marks, in the order shown: "closing_stock!" is a box
        // without a figure, "net_profit#" one that has no target to open. Comparing the lists
        // checks choice, order and state at once.
        QStringList out;
        for (const MetricData &m : s.metrics())
            out << m.key + (m.unavailable ? "!" : "") + (m.target ? "" : "#");
        return out;
    }
    DashboardFakes fakes;
};

TEST_F(MobileDashboardState, TheArchetypeChoosesTheFourBoxes)
{
    struct Case
    {
        const char *name;
        std::optional<CompanyType> type;
        Json pnl;
        CompanyArchetype archetype;
        QStringList boxes; // "!" unavailable, "#" not tappable
    };
    // The first case has stock and direct expenses, which make the second company a making one, so
    // it proves that a stated type outranks the books. In the third, purchase and stock are absent
    // from the figures: their boxes keep their places and are marked unavailable instead of being
    // replaced.
    const QList<Case> cases{
        {"a services company, whatever its books",
         CompanyType::services,
         Json{{"sales", 900000}, {"closing_stock", 50000}, {"direct_expenses_total", 1000}},
         CompanyArchetype::services,
         {"revenue", "operating_cost", "net_profit#", "receivables"}},
        {"no type, stock and direct expenses",
         std::nullopt,
         Json{{"closing_stock", 50000}, {"direct_expenses_total", 1000}, {"purchase", 200}},
         CompanyArchetype::making,
         {"net_sales", "net_purchase", "closing_stock", "receivables"}},
        {"goods without purchase or stock",
         CompanyType::trading,
         Json{{"sales", 1000}},
         CompanyArchetype::goods,
         {"net_sales", "net_purchase!", "closing_stock!", "receivables"}},
    };
    int n = 0;
    for (const Case &c : cases) {
        // A GUID per case (guid-1, guid-2, guid-3) keeps the books of one case out of the next.
        const QString guid = QStringLiteral("guid-%1").arg(++n);
        fakes.books[guid].type = c.type;
        fakes.books[guid].pnl = c.pnl;
        const auto s = open(guid);
        EXPECT_EQ(s->archetype(), c.archetype) << c.name;
        EXPECT_EQ(keys(*s), c.boxes) << c.name;
    }
}

TEST_F(MobileDashboardState, EveryBoxIsTitledInWordsNeverByItsKey)
{
    fakes.books["w"].type = CompanyType::trading;
    fakes.books["w"].pnl = Json{{"sales", 5000}, {"purchase", 3000}, {"closing_stock", 700}};
    const auto s = open("w");
    QStringList labels;
    for (const MetricData &m : s->metrics())
        labels << m.label;
    EXPECT_EQ(labels, (QStringList{"Net Sales", "Net Purchase", "Closing Stock", "Receivables"}));
}

TEST_F(MobileDashboardState, ServicesRevenueAndCostAddTheirParts)
{
    fakes.books["s"].type = CompanyType::services;
    // Revenue is 100,000 + 150,000 = 250,000, shown as 2.50 L (units of 100,000). Cost is 30,000 +
    // (-1,000) = 29,000, shown as 29.0 K; adding the parts without their signs would give 31.0 K.
    fakes.books["s"].pnl = Json{{"sales", 100000},
                                {"direct_incomes_total", 150000},
                                {"direct_expenses_total", 30000},
                                {"indirect_expenses_total", -1000},
                                {"net_profit", -2500}};
    fakes.books["s"].receivables = -250000;
    const auto s = open("s");
    // Asserted before the boxes are indexed, as a shorter list would be read past its end.
    ASSERT_EQ(s->metrics().size(), 4);
    EXPECT_EQ(s->metrics()[0].valueText + " " + s->metrics()[0].unit, "2.50 L");
    EXPECT_EQ(s->metrics()[1].valueText + " " + s->metrics()[1].unit, "29.0 K");
    EXPECT_EQ(s->metrics()[2].valueText, "2.5"); // the amount is shown without its sign
    EXPECT_FALSE(s->metrics()[2].isPositive);
    // Receivables of -250,000 also lose their sign in the text.
    EXPECT_EQ(s->metrics()[3].valueText + " " + s->metrics()[3].unit, "2.50 L");
}

TEST_F(MobileDashboardState, AFailedReceivablesReadMarksOnlyItsBox)
{
    // Capturing starts before the load, since the line is logged while open() is still waiting.
    LogCapture log;
    fakes.books["g"].pnl = Json{{"sales", 5000}, {"purchase", 3000}, {"closing_stock", 700}};
    fakes.books["g"].receivablesFail = true;
    const auto s = open("g");
    EXPECT_EQ(keys(*s), (QStringList{"net_sales", "net_purchase", "closing_stock", "receivables!"}));
    // Exactly one line: the failure is logged once, with the backend's own message, and the other
    // three boxes keep their figures.
    EXPECT_TRUE(log.lines.filter("[Dashboard] Receivables read failed: bill-wise read refused").size() == 1)
        << log.lines.join("\n").toStdString();
}

TEST_F(MobileDashboardState, TheThreeTrendReadsGoOutTogether)
{
    fakes.holdTrends = true;
    fakes.books["t"].pnl = Json{{"sales", 10}};
    fakes.books["t"].salesTrend = {{"202404", 10}};
    DashboardFakes::select(DashboardFakes::company("t", "Trends"));
    // Built by hand and not through open(), which waits for the load to end; with the trends held
    // that would not happen before the gate opens.
    DashboardScreenState s;
    s.componentComplete();
    // All three reads are out while none has been answered. Reads made one after another would
    // stop at a count of 1 here. The space in the prefix keeps "trendReply" entries out of the
    // count.
    ASSERT_TRUE(pumpUntil([&] { return fakes.count("trend ") == 3; }));
    EXPECT_EQ(fakes.count("trendReply"), 0);
    fakes.gate.open();
    ASSERT_TRUE(pumpUntil([&] { return !s.metricsLoading(); }));
    EXPECT_EQ(s.salesTrend().size(), 1);
}

TEST_F(MobileDashboardState, EmptyTrendsFallBackToOneProfitAndLossReadPerFinancialYear)
{
    // A calendar year crosses the financial year's end on 31 March, so it touches two: January to
    // March belong to FY23, April to December to FY24. The fallback reads are cut to the range,
    // hence 20240101 to 20240331 and 20240401 to 20241231.
    AppDateRange::setRange({QDate(2024, 1, 1), QDate(2024, 12, 31)});
    struct Case
    {
        const char *name;
        double sales;
        QStringList fallbackReads;
        QStringList labels;
    };
    // No trend points are set for this company, so both cases reach the fallback decision. A total
    // of 0.004 is under 0.01 and counts as nothing, so no further read goes out and the chart
    // stays empty.
    const QList<Case> cases{
        {"sales of 500,000",
         500000,
         {"pnl f 20240101 20240331", "pnl f 20240401 20241231"},
         {"FY23", "FY24"}},
        {"totals within a paisa", 0.004, {}, {}},
    };
    for (const Case &c : cases) {
        // Both cases use the same GUID, so the record is emptied first; otherwise the three
        // replies of the first case would satisfy the wait of the second.
        fakes.calls.clear();
        fakes.books["f"].pnl = Json{{"sales", c.sales}};
        const auto s = open("f");
        // The fallback reads follow the trend replies, so three replies alone are not enough: the
        // load must have ended too.
        ASSERT_TRUE(pumpUntil([&] { return fakes.count("trendReply") == 3 && !s->metricsLoading(); }))
            << c.name;
        // Anchored at the start so that only calls of the profit and loss method remain.
        QStringList pnl = fakes.calls.filter(QRegularExpression("^pnl "));
        pnl.removeFirst(); // the period's own totals
        EXPECT_EQ(pnl, c.fallbackReads) << c.name;
        // One point per financial year the range touches.
        QStringList labels;
        for (const ChartDataPoint &p : s->salesTrend())
            labels << p.label;
        EXPECT_EQ(labels, c.labels) << c.name;
    }
}

TEST_F(MobileDashboardState, ASyncSeenRunningThenCompletedRefreshesOnce)
{
    FakeClock *clock = new FakeClock(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
    // The clock is fixed so that the age of the sync is exactly nothing when its text is read
    // below. The instance takes ownership of the pointer.
    Clock::setInstance(std::unique_ptr<Clock>(clock));
    fakes.books["y"].pnl = Json{{"sales", 10}};
    auto s = open("y");
    // Opening may have counted refreshes of its own, so the checks compare with this value and not
    // with zero.
    const int before = s->refreshCount();
    auto &status = BackgroundSyncService::instance().status();
    BackgroundSyncStatus running;
    running.running = true;
    status.setValue(running);
    // Running turns to stopped, but with an error and without completion, so the end of the run
    // alone must not trigger a refresh.
    BackgroundSyncStatus failed = running.copyWith(false);
    failed.error = QStringLiteral("Could not sync your data.");
    status.setValue(failed);
    EXPECT_EQ(s->refreshCount(), before) << "a failed sync refreshes nothing";

    // A new run has to be seen first: the refresh answers the change from running to completed,
    // not the completed status by itself.
    status.setValue(running);
    BackgroundSyncStatus done = running.copyWith(false, 1.0, true);
    status.setValue(done);
    // No value for the first argument leaves the running flag as it was, so only the progress
    // differs; the status still notifies, and the count must stay at one more than before.
    status.setValue(done.copyWith(std::nullopt, 0.99)); // a later completed status is no second end
    EXPECT_EQ(s->refreshCount(), before + 1);
    EXPECT_EQ(s->lastSyncText(), "Synced just now");
    // Lets the refresh finish while the fixed clock is still in place.
    pumpUntil([&] { return !s->metricsLoading(); });
    Clock::setInstance(nullptr);
}

TEST_F(MobileDashboardState, ChoosingTheCompanyAlreadyShownWritesNothing)
{
    fakes.books["c"].pnl = Json{{"sales", 10}};
    auto s = open("c");
    // Raised when a choice of company is announced; an unchanged value after the task shows that
    // listeners were told nothing.
    const int version = SecureStorage::companiesListVersionNotifier().value();
    const int refreshes = s->refreshCount();
    zuvo::waitFor(s->changeCompanyTask(*s->company()));
    EXPECT_EQ(SecureStorage::companiesListVersionNotifier().value(), version);
    // Fakes select a company without storing its GUID, so a value here could only come from the
    // task under test.
    EXPECT_FALSE(zuvo::waitFor(SecureStorage::getSelectedCompanyGuid()).has_value());
    EXPECT_EQ(s->refreshCount(), refreshes);

    // Another company of the list is stored, selected and announced.
    QList<Company> list = AppState::companies();
    // The selection by GUID looks the company up in the list, so it must be there before the task
    // runs.
    list.append(DashboardFakes::company("d", "Other Works"));
    AppState::setCompanies(list);
    zuvo::waitFor(s->selectCompanyByGuidTask("d"));
    EXPECT_EQ(zuvo::waitFor(SecureStorage::getSelectedCompanyGuid()), std::optional<QString>("d"));
    // One step and no more: the change is announced a single time.
    EXPECT_EQ(SecureStorage::companiesListVersionNotifier().value(), version + 1);
    ASSERT_TRUE(
        pumpUntil([&] { return s->companyGuid() == std::optional<QString>("d") && !s->metricsLoading(); }));
    // A GUID outside the list leaves the current selection as it is.
    zuvo::waitFor(s->selectCompanyByGuidTask("not-in-the-list"));
    EXPECT_EQ(s->companyGuid(), std::optional<QString>("d"));
}

TEST_F(MobileDashboardState, ASlowLoadForThePreviousCompanyIsDropped)
{
    // The two companies differ in sales and receipts, so a figure of the first one that slips
    // through is visible in the boxes or the KPIs.
    fakes.books["a"].pnl = Json{{"sales", 111000}};
    fakes.books["a"].values = {{"receipts", 7000}};
    fakes.books["b"].pnl = Json{{"sales", 222000}};
    fakes.books["b"].values = {{"receipts", 9000}};
    fakes.heldGuid = "a";
    DashboardFakes::select(DashboardFakes::company("a", "Slow Co"));
    DashboardScreenState s;
    s.componentComplete();
    // The switch waits until the first company's read is really out; a switch before that would
    // leave no slow answer to drop.
    ASSERT_TRUE(pumpUntil([&] { return fakes.count("pnl a") == 1; }));

    DashboardFakes::select(DashboardFakes::company("b", "Quick Co"));
    // 222,000 shows as 2.22; the held company would show 1.11.
    ASSERT_TRUE(pumpUntil([&] { return !s.metrics().isEmpty() && s.metrics()[0].valueText == "2.22"; }));
    // B's load ends while A's is still held: A's keeps no spinner up over B's figures.
    ASSERT_TRUE(pumpUntil([&] { return fakes.count("value b receipts") >= 1 && !s.metricsLoading(); }));
    const QList<KpiConfig> kpisOfB = s.kpiConfigs();
    // Capturing begins only now, so the single line counted below belongs to the answer that the
    // gate releases.
    LogCapture log;
    fakes.gate.open(); // A's figures arrive last
    ASSERT_TRUE(pumpUntil([&] { return log.lines.filter("dropped the figures").size() == 1; }));
    // Further turns after the drop, so that anything the stale load still had queued would show
    // before the checks.
    pumpTurns(40);
    EXPECT_FALSE(s.metricsLoading());
    EXPECT_EQ(s.companyGuid(), std::optional<QString>("b"));
    EXPECT_EQ(s.metrics()[0].valueText, "2.22");
    EXPECT_EQ(s.kpiConfigs(), kpisOfB);
    // The check for a stale load comes right after its profit and loss, so it costs the backend no
    // trend reads.
    EXPECT_EQ(fakes.count("trend a"), 0) << "the stale load stops before its trends";
}

TEST_F(MobileDashboardState, ALaterRangeWinsOverASlowerEarlierOne)
{
    fakes.books["r"].pnl = Json{{"sales", 5000}};
    auto s = open("r");
    // Set after open(), whose own load would otherwise wait at the gate.
    fakes.heldGuid = "r";
    AppDateRange::setRange({QDate(2023, 4, 1), QDate(2024, 3, 31)}); // held
    ASSERT_TRUE(pumpUntil([&] { return fakes.count("pnl r 20230401") == 1; }));
    // The earlier read already waits at the gate and stays there; clearing this lets the next
    // range's read answer at once.
    fakes.heldGuid.clear();
    fakes.books["r"].pnl = Json{{"sales", 8000}};
    AppDateRange::setRange({QDate(2024, 4, 1), QDate(2024, 9, 30)});
    ASSERT_TRUE(pumpUntil([&] { return s->metrics()[0].valueText == "8.0"; }));
    // Changed once more before the gate opens, so that the late answer cannot happen to match:
    // neither 5,000 nor 1 would show as 8.0.
    fakes.books["r"].pnl = Json{{"sales", 1}};
    fakes.gate.open();
    pumpTurns(40);
    EXPECT_EQ(s->metrics()[0].valueText, "8.0");
    // April to September is half a financial year and matches none of the named periods.
    EXPECT_EQ(s->selectedPeriod(), "Custom");
}

// The trend reads come last in a load: an earlier range's, answered after a later range's load
// ended, leave the later range's months on the chart.
TEST_F(MobileDashboardState, AnEarlierRangesTrendsAnsweredLateLeaveTheLaterRangesMonths)
{
    fakes.books["r"].pnl = Json{{"sales", 5000}};
    auto s = open("r");
    fakes.holdTrends = true;
    // Set before the range changes, since that starts the load. These two months are what the
    // chart would show if the late answer won.
    fakes.books["r"].salesTrend = {{"202304", 1}, {"202305", 2}};
    AppDateRange::setRange({QDate(2023, 4, 1), QDate(2023, 5, 31)});
    ASSERT_TRUE(pumpUntil([&] { return fakes.count("trend r sales 20230401") == 1; }));
    // Trend reads made from here on answer at once, while those of the earlier range remain at the
    // gate.
    fakes.holdTrends = false;
    const QList<ChartDataPoint> later{{"202404", 20}, {"202405", 30}, {"202406", 40}};
    fakes.books["r"].salesTrend = later;
    AppDateRange::setRange({QDate(2024, 4, 1), QDate(2024, 6, 30)});
    // Two sales replies: one from open() and one from the later range. The earlier range's reply
    // is still held, so it is not among them.
    ASSERT_TRUE(pumpUntil([&] { return fakes.count("trendReply sales") == 2 && !s->metricsLoading(); }));
    // Label and value together, so that the right months with the wrong figures would fail as
    // well.
    const auto months = [&] {
        QStringList out;
        for (const ChartDataPoint &p : s->salesTrend())
            out << p.label + '=' + QString::number(p.value);
        return out;
    };
    const QStringList shown{"202404=20", "202405=30", "202406=40"};
    ASSERT_EQ(months(), shown);
    // Started after the later load has ended, so the one line expected below comes from the held
    // trends.
    LogCapture log;
    fakes.gate.open(); // the earlier range's trends arrive last
    ASSERT_TRUE(pumpUntil([&] { return log.lines.filter("dropped the figures").size() == 1; }));
    EXPECT_EQ(months(), shown);
    EXPECT_FALSE(s->metricsLoading());
}

TEST(MobileDashboardTexts, RelativeAges)
{
    const QDateTime now(QDate(2025, 6, 15), QTime(12, 0));
    // Ages in seconds. A time 30 seconds ahead of now counts as now, and units are whole and
    // rounded down: 61 minutes is 1 hour, 45 days is 1 month of 30 days. 362 days is 12 such
    // months but not yet a year, hence "12 months ago"; 800 days is 2 years.
    const QList<std::pair<qint64, const char *>> cases{
        {-30, "just now"},
        {59, "just now"},
        {61 * 60, "1 hour ago"},
        {5 * 60, "5 minutes ago"},
        {60, "1 minute ago"},
        {30 * 3600, "yesterday"},
        {2 * 86400, "2 days ago"},
        {45 * 86400, "1 month ago"},
        {362 * 86400, "12 months ago"},
        {400 * 86400, "1 year ago"},
        {800 * 86400, "2 years ago"},
    };
    for (const auto &[ago, text] : cases)
        EXPECT_EQ(dashboard::relativeSince(now.addSecs(-ago), now), QString::fromUtf8(text)) << ago;
}

TEST(MobileDashboardTexts, DatesAndTheFinancialYearReference)
{
    EXPECT_EQ(dashboard::fmtDate(QDate(2024, 4, 1)), "01-04-2024");
    EXPECT_EQ(dashboard::tallyDate(QDate(2024, 4, 1)), "20240401");
    EXPECT_EQ(dashboard::periodSubLabel(QDate(2024, 4, 1), QDate(2025, 3, 31)), "01 Apr 24 to 31 Mar 25");
    const QDateTime now(QDate(2025, 6, 15), QTime(12, 0));
    Company c = DashboardFakes::company("x", "X");
    struct Case
    {
        const char *endingAt;
        QDate reference;
    };
    // A year end already past is the reference itself, with or without dashes. One still ahead, 31
    // March 2026 seen from 15 June 2025, gives today instead, and so does text that is no date,
    // such as "2024xx31".
    for (const Case &k : {Case{"20240331", QDate(2024, 3, 31)}, Case{"2024-03-31", QDate(2024, 3, 31)},
                          Case{"20260331", QDate(2025, 6, 15)}, Case{"2024xx31", QDate(2025, 6, 15)},
                          Case{"", QDate(2025, 6, 15)}}) {
        c.ending_at = QString::fromUtf8(k.endingAt);
        EXPECT_EQ(dashboard::fyReferenceDate(c, now), k.reference) << k.endingAt;
    }
}

} // namespace
