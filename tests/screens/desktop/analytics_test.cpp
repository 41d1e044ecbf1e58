// The analytics dashboard's amounts, layout and company changes, and its date filter's presets and
// stored-date reading.

#include "database/database_helper.h"
#include "database/local_database.h"
#include "desktop_app.h"
#include "screens/desktop/analytics_dashboard_state.h"
#include "screens/desktop/analytics_date_filter_state.h"
#include "screens/main/app_navigator.h"
#include "services/session/secure_storage.h"
#include "services/sync/background_sync_service.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/wait_until.h"
#include "utils/clock.h"
#include "utils/date_utils.h"
#include "utils/wait_for.h"
#include "widgets/snack_bar_queue.h"

#include <QCoroTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Checks the analytics dashboard at three levels: its static helpers and card lists, the date
// filter on its own, and the whole QML dashboard. For the last, DashboardFixture puts fake ports
// in place of the company lookup and the figures query, so the tests choose the replies and see
// each request. The selected company lives in SecureStorage, and changing it there is what makes
// the dashboard load again. That value, the ports, the clock and the sync status are shared by the
// whole process, so they are put back after use.
TEST(AnalyticsDashboard, FormatAmountGivesIndianGroupedRupees)
{
    // Grouping takes the last three digits and then pairs, so 1234567.891 gives 12,34,567 and
    // rounds to .89. The minus goes before the rupee sign and stays even when the amount rounds to
    // zero, as with -0.001.
    const std::pair<double, const char *> cases[] = {
        {0, "₹0.00"},
        {1500, "₹1,500.00"},
        {100000, "₹1,00,000.00"},
        {1234567.891, "₹12,34,567.89"},
        {-2500.5, "-₹2,500.50"},
        {-0.001, "-₹0.00"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(AnalyticsDashboardState::_formatAmount(value), QString::fromUtf8(text)) << value;
}

TEST(AnalyticsDashboard, AnalyticsTabListsLedgersTheEightRegistersAndTheOtherReports)
{
    QStringList titles;
    for (const QVariant &card : AnalyticsDashboardState::accountBooks())
        titles << card.toMap().value("title").toString();
    EXPECT_EQ(titles, (QStringList{"Ledgers", "Payment Vouchers", "Receipt Vouchers", "Contra Vouchers",
                                   "Sales Vouchers", "Purchase Vouchers", "Journal Vouchers", "Debit Notes",
                                   "Credit Notes"}));
    const QVariantMap ledgers = AnalyticsDashboardState::accountBooks().first().toMap();
    EXPECT_EQ(ledgers.value("route"), "ledgerList");
    EXPECT_EQ(ledgers.value("arguments").toMap(), (QVariantMap{{"mode", "allLedgers"}, {"option", true}}));
    // Ledgers holds index 0, so index 7 is the seventh voucher register, Debit Notes. Its title is
    // plural while the kind it passes on is singular.
    EXPECT_EQ(AnalyticsDashboardState::accountBooks().at(7).toMap().value("arguments").toMap().value("kind"),
              "Debit Note");
    QStringList others;
    // Title and side are joined by a bar, so a card without a side, such as Stock Summary, ends in
    // the bare bar.
    for (const QVariant &card : AnalyticsDashboardState::otherReports())
        others << card.toMap().value("title").toString() + "|" +
                      card.toMap().value("arguments").toMap().value("side").toString();
    EXPECT_EQ(others, (QStringList{"Stock Summary|", "Bill-Wise Receivables|Receivables",
                                   "Bill-Wise Payables|Payables"}));
}

// A preset's name with the day it is worked out on and the range expected; both ends belong to the
// range.
struct PresetCase
{
    QDate today;
    const char *preset;
    QDate from, to;
};

class AnalyticsDateFilter : public ::testing::TestWithParam<PresetCase>
{
};

TEST_P(AnalyticsDateFilter, PresetsOfTheWorkedExamples)
{
    const PresetCase &c = GetParam();
    // The preset is looked up by name, so its place in the list does not matter. A missing name
    // reaches the FAIL below instead of passing without a check.
    for (const DatePreset &p : analyticsDatePresets(c.today))
        if (p.name == QString::fromUtf8(c.preset)) {
            EXPECT_EQ(p.from, c.from) << c.preset;
            EXPECT_EQ(p.to, c.to) << c.preset;
            return;
        }
    FAIL() << "no preset " << c.preset;
}

// The financial year runs from 1 April to 31 March, so 15 January 2025 lies in the year that began
// in April 2024, while 1 April 2025 already opens the next. The other rows cover a step back over
// the new year, the 29 days of February 2024 and a month's first day.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, AnalyticsDateFilter,
    ::testing::Values(PresetCase{{2025, 1, 15}, "Last Month", {2024, 12, 1}, {2024, 12, 31}},
                      PresetCase{{2025, 1, 15}, "This Quarter", {2025, 1, 1}, {2025, 3, 31}},
                      PresetCase{{2025, 1, 15}, "Last Quarter", {2024, 10, 1}, {2024, 12, 31}},
                      PresetCase{{2025, 1, 15}, "Financial Year", {2024, 4, 1}, {2025, 3, 31}},
                      PresetCase{{2025, 1, 15}, "Last Financial Year", {2023, 4, 1}, {2024, 3, 31}},
                      PresetCase{{2024, 3, 10}, "This Month", {2024, 3, 1}, {2024, 3, 31}},
                      PresetCase{{2024, 2, 10}, "This Month", {2024, 2, 1}, {2024, 2, 29}},
                      PresetCase{{2025, 4, 1}, "Financial Year", {2025, 4, 1}, {2026, 3, 31}},
                      PresetCase{{2025, 4, 1}, "Last Month", {2025, 3, 1}, {2025, 3, 31}},
                      PresetCase{{2025, 4, 1}, "Today", {2025, 4, 1}, {2025, 4, 1}}));

TEST(AnalyticsDateFilterDialog, OpensOnTheRangeSelectsItsPresetAndRefusesFromAfterTo)
{
    // Today is fixed because an unreadable or absent date falls back to it.
    test::installFakeClock(QDateTime(QDate(2025, 1, 15), QTime(9, 0)));
    EXPECT_EQ(_parseTallyDate("2024-04-01").date(), QDate(2024, 4, 1));
    EXPECT_EQ(_parseTallyDate("20240401").date(), QDate(2024, 4, 1));
    EXPECT_EQ(_parseTallyDate("2024-04-01T10:30:00").date(), QDate(2024, 4, 1));
    EXPECT_EQ(_parseTallyDate("2024040x").date(), QDate(2025, 1, 15)) << "unreadable opens on today";

    AnalyticsDateFilterState filter;
    // These two dates are the whole financial year around the fixed day, which is why that preset
    // is found selected.
    filter.open("20240401", "20250331", "", "");
    EXPECT_EQ(filter.selectedPreset(), "Financial Year");
    EXPECT_EQ(filter.fromText(), "01-Apr-2024");
    filter.pickFrom(QDate(2024, 5, 1));
    EXPECT_EQ(filter.selectedPreset(), "") << "another From clears the selection";

    QStringList applied;
    QObject::connect(&filter, &AnalyticsDateFilterState::applied,
                     [&](const QString &f, const QString &t) { applied << f + "-" + t; });
    // From is 1 May by now, so 30 April makes the range run backwards. apply must return false and
    // emit nothing.
    filter.pickTo(QDate(2024, 4, 30));
    EXPECT_FALSE(filter.apply()) << "From after To keeps the dialog open";
    EXPECT_TRUE(applied.isEmpty());
    filter.pickTo(QDate(2024, 5, 1));
    EXPECT_TRUE(filter.apply()) << "a one-day range is accepted";
    // The signal carries the dates as eight digits without separators, and the single entry shows
    // that the refused attempt emitted nothing.
    EXPECT_EQ(applied, QStringList{"20240501-20240501"});

    AnalyticsDateFilterState nothingKnown;
    // With neither a range nor fallback dates given, both ends open on today.
    nothingKnown.open("", "", "", "");
    EXPECT_EQ(nothingKnown.fromDate(), QDate(2025, 1, 15));
    EXPECT_EQ(nothingKnown.toDate(), QDate(2025, 1, 15));
    // The clock is shared by the process, so the fixed one is removed before other tests run.
    Clock::setInstance(nullptr);
}

// The dashboard over fake ports: a company row per GUID and a reply per company, the first company's
// slow when asked.
class DashboardFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two ports: the first gives the selected company's row, the second the figures for a
        // company and a range.
        AnalyticsDashboardState::setPortsForTest(AnalyticsDashboardState::Ports{
            [this]() -> QCoro::Task<std::optional<SqlRow>> {
                // The company is read when the port is called, so a lookup follows the selection
                // of that moment. A GUID without a row gives no company.
                const QString guid = SecureStorage::selectedCompanyGuidNotifier().value().value_or(QString());
                if (!rows.contains(guid))
                    co_return std::nullopt;
                co_return rows.value(guid);
            },
            [this](QString guid, QString from, QString to) -> QCoro::Task<Json> {
                // Recorded before any waiting, so a request counts as asked even while its reply
                // is still held back.
                asked << guid + ":" + from + "-" + to;
                if (guid == slowGuid) {
                    ++slowAsked;
                    // The timer is a local of the coroutine and lives across the co_await. The
                    // event loop keeps running for these 400 ms, which lets a test switch
                    // companies in the meantime.
                    QTimer timer;
                    timer.start(400);
                    co_await timer;
                    ++slowReplies;
                }
                co_return replies.value(guid);
            }});
        // Each test starts with no company selected, whatever an earlier one stored.
        zuvo::waitFor(SecureStorage::saveCompanyGuid(""));
    }
    void TearDown() override
    {
        // The dashboard is unloaded first: the ports capture this fixture, and a living dashboard
        // could still call them while they are being removed.
        h.load("import QtQuick\nItem {}");
        AnalyticsDashboardState::setPortsForTest(std::nullopt);
        zuvo::waitFor(SecureStorage::saveCompanyGuid(""));
        Clock::setInstance(nullptr);
    }
    // The period columns are left null, so the row brings no range of its own and the dashboard
    // falls back to the current financial year.
    static SqlRow row(const QString &guid, const QString &name)
    {
        return {{"company_guid", guid},
                {"company_name", name},
                {"starting_from", QVariant()},
                {"ending_at", QVariant()}};
    }
    QString kpi(const char *key) { return h.item(QString("kpiValue_") + key)->property("text").toString(); }
    QString kpiLabel(const char *key)
    {
        return h.item(QString("kpiLabel_") + key)->property("text").toString();
    }
    // The wait's result is dropped, so running out of time is not a failure here; it shows in the
    // checks that follow.
    void waitLoaded(AnalyticsDashboardState *s)
    {
        (void)zuvo::test::waitUntil([&] { return !s->loading(); }, std::chrono::seconds(60));
        h.settle();
    }
    // Both maps are keyed by company GUID, and a test may change them between loads to alter the
    // next answer.
    QMap<QString, SqlRow> rows;
    QMap<QString, Json> replies;
    QString slowGuid;
    // Slow requests begun and slow replies finished. When the two are equal and above zero, no
    // slow reply is still on its way.
    int slowAsked = 0;
    int slowReplies = 0;
    // One entry per figures request, written as "guid:from-to".
    QStringList asked;
    // Declared last, so it is destroyed before the maps and counters that the ports use.
    test::QmlHarness h{test::QmlHarness::Engine::Program};
};

TEST_F(DashboardFixture, CompanyChangeResetsTheRangeAndASlowReplyForTheFirstCompanyIsDropped)
{
    rows["g-a"] = row("g-a", "Alpha Traders");
    rows["g-b"] = row("g-b", "Beta Stores");
    // 111 appears nowhere in the second company's reply, so a late answer that was wrongly
    // accepted would show in the sales figure.
    replies["g-a"] = Json{{"sales", 111.0}, {"purchase", 1.0}, {"net_profit", 1.0}, {"closing_stock", 1.0}};
    replies["g-b"] = Json{{"sales", 1500.0}, {"purchase", 100000.0}, {"net_profit", -2500.5}};
    slowGuid = "g-a";
    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-a"));
    ASSERT_NE(h.load("import Zuvo\nAnalyticsDashboard { embedded: true; width: 800 }"), nullptr);
    auto *s = h.root()->property("dashboardState").value<AnalyticsDashboardState *>();
    ASSERT_NE(s, nullptr);
    // A range of one month, set so that its disappearance after the company change can be seen.
    s->setRange("20240501", "20240531");
    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-b")); // while the slow reply for A is on its way
    waitLoaded(s);
    // A is asked on opening and again for the new range; both slow replies may land in one turn.
    ASSERT_TRUE(zuvo::test::waitUntil([&] { return slowReplies > 0 && slowReplies == slowAsked; },
                                      std::chrono::seconds(60)))
        << "A's slow replies came back";
    // The late replies have arrived by now; this gives them time to reach the page before it is
    // checked for the second company's figures.
    h.settle();
    EXPECT_EQ(h.item("dashboardCompany")->property("text").toString(), "Beta Stores");
    EXPECT_EQ(kpi("sales"), "₹1,500.00");
    EXPECT_EQ(kpi("purchase"), "₹1,00,000.00");
    // The reply holds -2500.5. The card shows the size without a sign, and the label alone tells a
    // loss from a profit.
    EXPECT_EQ(kpi("netProfit"), "₹2,500.50");
    EXPECT_EQ(kpiLabel("netProfit"), "Net Loss") << "a loss is named one, at its size, as Tally's P&L does";
    EXPECT_EQ(kpi("stock"), "₹0.00") << "a reply without closing_stock";
    EXPECT_EQ(s->fromDate(), getCurrentFyStartDate()) << "the range returns to the financial year";
    // The recorded request shows that the range was reset before the second company was asked for,
    // not just in what is displayed.
    EXPECT_TRUE(asked.contains("g-b:" + getCurrentFyStartDate() + "-" + getCurrentFyEndDate()));

    // No local row for the selected company: nothing of the last one stays.
    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-gone"));
    waitLoaded(s);
    h.settle();
    EXPECT_EQ(h.item("dashboardCompany")->property("text").toString(), "No Company Selected");
    EXPECT_EQ(kpi("sales"), "₹0.00");
}

// Home opened while the first sync is filling the cloud reads 0; the end of that sync reads the
// figures again, a failed run or a repeated "completed" does not.
TEST_F(DashboardFixture, ASyncThatCompletesReadsTheFiguresAgain)
{
    rows["g-s"] = row("g-s", "Sharma Traders");
    replies["g-s"] = Json{{"sales", 0.0}};
    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-s"));
    // The status belongs to a singleton that the dashboard watches, so setting it here plays a
    // sync without running one.
    auto &status = BackgroundSyncService::instance().status();
    BackgroundSyncStatus running;
    running.running = true;
    // Set before the dashboard loads, so that the later completed status is a change from running
    // to finished.
    status.setValue(running);
    ASSERT_NE(h.load("import Zuvo\nAnalyticsDashboard { embedded: true; width: 800 }"), nullptr);
    auto *s = h.root()->property("dashboardState").value<AnalyticsDashboardState *>();
    waitLoaded(s);
    EXPECT_EQ(kpi("sales"), "₹0.00");
    // Opening has already asked for figures, so the checks below compare with this count and not
    // with zero.
    const qsizetype before = asked.size();

    // The new reply changes nothing by itself; the figures on screen move only when the dashboard
    // asks again.
    replies["g-s"] = Json{{"sales", 563476.07}, {"net_profit", -665511.56}};
    BackgroundSyncStatus done = running.copyWith(false, 1.0, true);
    status.setValue(done);
    waitLoaded(s);
    EXPECT_EQ(asked.size(), before + 1);
    EXPECT_EQ(kpi("sales"), "₹5,63,476.07");
    EXPECT_EQ(kpi("netProfit"), "₹6,65,511.56");

    status.setValue(done.copyWith(std::nullopt, 0.99)); // a later completed status is no second end
    // A second run starts here and ends in an error. The count must stay at one more than before,
    // because only a completed run reads again.
    status.setValue(running);
    BackgroundSyncStatus failed = running.copyWith(false);
    failed.error = QStringLiteral("Could not sync your data.");
    status.setValue(failed);
    h.settle();
    EXPECT_EQ(asked.size(), before + 1);
    // Puts the shared status back to its default, so that the next dashboard does not open on a
    // failed sync.
    status.setValue(BackgroundSyncStatus{});
}

TEST_F(DashboardFixture, CardsShareOneRowFromSixHundredWide)
{
    ASSERT_NE(h.load("import Zuvo\nAnalyticsDashboard { embedded: true; width: 600 }"), nullptr);
    auto *s = h.root()->property("dashboardState").value<AnalyticsDashboardState *>();
    waitLoaded(s);
    h.settle();
    // Sales and stock are the first and last of the four cards, so an equal y means that all share
    // one row.
    EXPECT_EQ(h.item("kpi_sales")->y(), h.item("kpi_stock")->y());
    // One unit below the limit the cards go two to a row: sales and purchase stay level while net
    // profit moves beneath them.
    h.root()->setWidth(599);
    h.waitForRest(); // the grid moves its cards when the window next polishes it
    EXPECT_EQ(h.item("kpi_sales")->y(), h.item("kpi_purchase")->y());
    EXPECT_LT(h.item("kpi_purchase")->y(), h.item("kpi_netProfit")->y());
}

TEST_F(DashboardFixture, TheTabShowsNoMessageOnALoadFailure)
{
    // Replaces the ports from SetUp before the dashboard loads, so that its first company lookup
    // already fails.
    AnalyticsDashboardState::setPortsForTest(AnalyticsDashboardState::Ports{
        []() -> QCoro::Task<std::optional<SqlRow>> {
            throw std::runtime_error("disk gone");
            // Never reached, but the co_return makes the lambda a coroutine. The exception is then
            // kept in the task and comes out where it is awaited, instead of leaving the call
            // itself.
            co_return std::nullopt;
        },
        [](QString, QString, QString) -> QCoro::Task<Json> { co_return Json::object(); }});
    // The host sits beside the dashboard so that a snack would have somewhere to appear; without
    // it the check for none would prove nothing.
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem { AnalyticsDashboard { anchors.fill: parent } "
                     "SnackBarHost {} }"),
              nullptr);
    h.settle(200);
    EXPECT_FALSE(h.item("snackBar")->isVisible());
    EXPECT_TRUE(h.item("analyticsTabPage")->isVisible());
}

TEST_F(DashboardFixture, EachAnalyticsCardOpensItsRouteWithItsArgument)
{
    test::installFakeClock(QDateTime(QDate(2025, 1, 15), QTime(10, 0)));
    rows["g-a"] = row("g-a", "Alpha Traders");
    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-a"));
    ASSERT_TRUE(test::openDesktopShell(h));
    QMetaObject::invokeMethod(h.find("tab_Analytics"), "clicked");
    ASSERT_TRUE(test::settleUntil(h, [&] { return h.find("analyticsDashboard") != nullptr; }));
    auto *dash = h.find("analyticsDashboard")->property("dashboardState").value<AnalyticsDashboardState *>();
    ASSERT_NE(dash, nullptr);
    // Not loading is not enough, since that may also hold before the lookup begins. The GUID shows
    // that the company has arrived, and without one the cards refuse to open.
    ASSERT_TRUE(test::settleUntil(h, [&] { return !dash->loading() && dash->companyGuid() == "g-a"; }))
        << dash->companyGuid().toStdString();
    // The tab's own page: Home's embedded dashboard holds a hidden one of the same name.
    auto *page = h.item("analyticsDashboard")->findChild<QQuickItem *>("analyticsTabPage");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::settleUntil(h, [&] { return page->isVisible(); }));
    // Voucher cards are checked for the screen they reach, and other routes for the exact
    // arguments they pass. The ledger card is left out here and opened on its own below.
    for (const QVariant &card : AnalyticsDashboardState::accountBooks()) {
        const QVariantMap c = card.toMap();
        if (c["route"] == "voucherList")
            test::expectOpensScreen(h, "book_" + c["title"].toString(), "voucherList", "voucherListScreen");
        else if (c["route"] != "ledgerList")
            test::expectOpens(h, "book_" + c["title"].toString(), c["route"].toString(),
                              c["arguments"].toMap());
    }
    test::expectOpensScreen(h, "book_Ledgers", "ledgerList", "ledgerListScreen");
    test::expectOpensScreen(h, "report_Trial Balance", "reportView", "reportViewScreen");
    test::expectOpensScreen(h, "other_Stock Summary", "stockSummary", "stockSummaryScreen");
    test::expectOpensScreen(h, "other_Bill-Wise Receivables", "billWiseOutstanding",
                            "billWiseOutstandingScreen");
    test::expectOpensScreen(h, "other_Bill-Wise Payables", "billWiseOutstanding",
                            "billWiseOutstandingScreen");
}

TEST_F(DashboardFixture, WithoutACompanyRowEveryCardSaysSoAndOpensNothing)
{
    // The GUID is stored but has no entry in rows, so the lookup finds nothing although a company
    // is selected.
    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-unknown"));
    ASSERT_NE(h.load("import Zuvo\nAnalyticsDashboard { embedded: true; width: 800 }"), nullptr);
    auto *s = h.root()->property("dashboardState").value<AnalyticsDashboardState *>();
    waitLoaded(s);
    h.settle();
    EXPECT_EQ(h.item("dashboardCompany")->property("text").toString(), "No Company Selected");
    EXPECT_TRUE(asked.isEmpty()) << "no quick stats without a company";
    SnackBarQueue snacks;
    QStringList shown, pushed;
    // The signal also fires when a snack goes away, so only changes that leave one showing are
    // recorded.
    QObject::connect(&snacks, &SnackBarQueue::currentChanged, [&] {
        if (snacks.showing())
            shown << snacks.text();
    });
    // With the queue as context, the connection ends when that local goes. The navigator outlives
    // the test, and the lambda refers to the local list.
    QObject::connect(AppNavigator::instance(), &AppNavigator::pushRequested, &snacks, // gone with the test
                     [&](const QString &route, const QVariantMap &) { pushed << route; });
    // Both recorders are connected before the click, so the empty list of routes shows that the
    // card stopped short of the navigator and only gave the message.
    QMetaObject::invokeMethod(h.find("report_Balance Sheet"), "clicked");
    h.settle();
    EXPECT_TRUE(pushed.isEmpty());
    EXPECT_EQ(shown, QStringList{"Please select a company first."});
}

} // namespace
