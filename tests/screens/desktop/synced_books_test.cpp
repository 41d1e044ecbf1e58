// Home over a simulator company synced into the test cluster and served by the backend stand-in:
// the quick stats against the stand-in's own figures, and the sync progress strip above the Home
// tab during a real background full sync, finished and refused.

#include "database/database_helper.h"
#include "screens/desktop/analytics_dashboard_state.h"
#include "services/api/pnl_api.h"
#include "services/session/secure_storage.h"
#include "services/sync/background_sync_service.h"
#include "services/sync/default_sync_ports.h"
#include "services/sync/sync_ports.h"
#include "services/sync/sync_service.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"
#include "support/wait_until.h"
#include "utils/date_utils.h"
#include "utils/wait_for.h"

#include <QDate>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Runs Home's screens over synced books and compares what they show with figures fetched by
// another route. SetUp installs the sync ports, brings the company list into the local store and
// saves the company's guid; a test then loads QML, waits for the state to settle and reads texts
// by item name. The sync ports and the background sync service are singletons shared by the tests,
// so TearDown resets them. The quick stats are checked against the profit and loss API and against
// the simulator's own statement, while the strip test follows a full sync from start to close and
// then a refused one.
class SyncedBooksHome : public test::SimBooksTest
{
protected:
    void SetUp() override
    {
        test::SimBooksTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked about here before any sync starts.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The local store starts empty in each test: the company list comes in again, as a
        // user's first step does.
        installPorts();
        // The ports must be in place before this service is used. The guid is saved only once the
        // company list has come in.
        SyncService sync;
        zuvo::waitFor(sync.syncCompany());
        zuvo::waitFor(SecureStorage::saveCompanyGuid(world().companyGuid()));
    }
    // GoogleTest calls this even when SetUp returned early, so these steps must also work with no
    // screen loaded. The bare Item takes the screen's place first, so that no Home screen is
    // showing when the ports and the sync status are cleared.
    void TearDown() override
    {
        h.load("import QtQuick\nItem {}");
        SyncPorts::instance() = SyncPorts{};
        BackgroundSyncService::instance().acknowledge();
        zuvo::waitFor(SecureStorage::saveCompanyGuid(""));
    }
    bool until(const std::function<bool()> &done)
    {
        return zuvo::test::waitUntil(done, std::chrono::seconds(60));
    }
    // The item must exist, as the result of the lookup is used without a null check. An item that
    // has no text property reads as an empty string rather than failing here.
    QString text(const char *item) { return h.item(item)->property("text").toString(); }
    // The app's own sync ports, the membership confirmed by the stand-in.
    static void installPorts()
    {
        auto &ports = SyncPorts::instance();
        // Starting from an empty set drops whatever an earlier test installed. The replacements
        // below come after the defaults, so that installing the defaults cannot undo them.
        ports = SyncPorts{};
        installDefaultSyncPorts(ports);
        ports.backendAllowsCompanyAccess = [](QString, QString) -> QCoro::Task<bool> { co_return false; };
        ports.logSync = [](std::optional<QString>, QString, QString, QString) -> QCoro::Task<> { co_return; };
        // This lambda and the ones above capture nothing, which matters for coroutines: a
        // coroutine can still be running after the lambda object that started it is gone.
        TallySyncPreflightService::instance().setSelectedCompanyReader(
            []() -> QCoro::Task<std::optional<QVariantMap>> {
                co_return co_await DatabaseHelper::instance().getSelectedCompanyByGuid();
            });
    }
    // Changes the member's row in the database, so the new role holds for later calls too and the
    // caller must put the old one back.
    void setRole(const char *role)
    {
        world().rows(
            "UPDATE user_data.account_members SET role = $1 WHERE account_id = $2 AND user_email = $3",
            {QString::fromUtf8(role), world().account(), world().member()});
    }
    test::QmlHarness h{test::QmlHarness::Engine::Program};
};

TEST_F(SyncedBooksHome, QuickStatsAreTheStandinsFiguresForTheRangeShown)
{
    ASSERT_NE(h.load("import Zuvo\nAnalyticsDashboard { embedded: true; width: 900 }"), nullptr);
    auto *s = h.root()->property("dashboardState").value<AnalyticsDashboardState *>();
    const auto expectStandinFigures = [&](const QString &from, const QString &to) {
        // All three conditions are needed: loading alone may be false while the state still holds
        // the previous range, and the texts would then be compared with the wrong period.
        ASSERT_TRUE(until([&] { return !s->loading() && s->fromDate() == from && s->toDate() == to; }));
        h.settle();
        EXPECT_EQ(text("dashboardCompany"), world().companyName());
        const Json reply =
            zuvo::waitFor(PnlApi::instance().getProfitLossDetailed(world().companyGuid(), from, to));
        // A key that is missing or not a number counts as 0, so Home must show a formatted zero
        // for it.
        const auto figure = [&](const char *key) {
            return reply.contains(key) && reply[key].is_number() ? reply[key].get<double>() : 0.0;
        };
        EXPECT_EQ(text("kpiValue_sales"), AnalyticsDashboardState::_formatAmount(figure("sales")));
        EXPECT_EQ(text("kpiValue_purchase"), AnalyticsDashboardState::_formatAmount(figure("purchase")));
        // The sign is carried by the label alone: a net_profit of -250 shows the amount for 250
        // under "Net Loss". Exactly 0 counts as "Net Profit".
        EXPECT_EQ(text("kpiValue_netProfit"),
                  AnalyticsDashboardState::_formatAmount(std::abs(figure("net_profit"))));
        EXPECT_EQ(text("kpiLabel_netProfit"), figure("net_profit") < 0 ? "Net Loss" : "Net Profit");
        EXPECT_EQ(text("kpiValue_stock"), AnalyticsDashboardState::_formatAmount(figure("closing_stock")));
        // The raw number is compared as well, since formatted texts can agree where the values
        // behind them differ.
        EXPECT_DOUBLE_EQ(s->sales(), figure("sales"));
    };
    // The current financial year first, then a year of the books.
    expectStandinFigures(s->fromDate().isEmpty() ? getCurrentFyStartDate() : s->fromDate(),
                         s->toDate().isEmpty() ? getCurrentFyEndDate() : s->toDate());
    s->setRange("20240401", "20250331");
    expectStandinFigures("20240401", "20250331");
    // Because an absent figure counts as 0, the comparisons above would also pass on an empty
    // reply. These two checks rule that out for this range.
    EXPECT_GT(s->sales(), 0) << "the books have sales in their first year";
    EXPECT_GT(s->purchase(), 0);
}

// The simulator's own Profit and Loss over a period: the four figures Home shows.
struct TallyPl
{
    // A figure stays 0 when the statement has no line for it.
    double sales = 0, purchase = 0, netProfit = 0, closingStock = 0;
};

// Picks the figures out of the statement by line name. Should a name occur twice among the lines
// read, the last one wins.
TallyPl tallyPl(const test::SimBooksWorld &world, const QString &from, const QString &to)
{
    TallyPl pl;
    for (const TallyReportLine &line : world.statement("ProfitLoss", from, to)) {
        // Subordinate lines are passed over, so one that shares a name with a main line cannot
        // replace its figure.
        if (line.isSub)
            continue;
        // Purchases have their sign turned, so -500 in the statement becomes 500. The nett line
        // keeps its sign under either name, and the test relies on a loss being negative.
        if (line.name == "Sales Accounts")
            pl.sales = line.amount;
        else if (line.name == "Purchase Accounts")
            pl.purchase = -line.amount; // a debit, shown as a positive purchase
        else if (line.name == "Closing Stock")
            pl.closingStock = line.amount;
        else if (line.name == "Nett Profit" || line.name == "Nett Loss")
            pl.netProfit = line.amount;
    }
    return pl;
}

TEST_F(SyncedBooksHome, HomeFiguresTieToTally)
{
    ASSERT_NE(h.load("import Zuvo\nAnalyticsDashboard { embedded: true; width: 900 }"), nullptr);
    auto *s = h.root()->property("dashboardState").value<AnalyticsDashboardState *>();
    // The first load has to finish before the range is changed below, so that each year starts
    // from a settled state.
    ASSERT_TRUE(until([&] { return !s->loading(); }));
    int years = 0;
    // Dates written as yyyyMMdd sort as text in calendar order, so the string comparison is enough
    // to end the loop.
    for (QDate from = QDate::fromString(test::SimBooksWorld::kBooksFrom, "yyyyMMdd");
         from.toString("yyyyMMdd") < test::SimBooksWorld::kBooksTo; from = from.addYears(1), ++years) {
        const QString fyFrom = from.toString("yyyyMMdd");
        // One year on and one day back gives the last day of the same financial year: 20240401
        // leads to 20250331.
        const QString fyTo = from.addYears(1).addDays(-1).toString("yyyyMMdd");
        SCOPED_TRACE(fyFrom.toStdString());
        const TallyPl tally = tallyPl(world(), fyFrom, fyTo);
        // Without sales and stock in the statement, the comparisons below could pass as zero
        // against zero.
        ASSERT_GT(tally.sales, 0);
        ASSERT_GT(tally.closingStock, 0) << "the books hold stock at every year's end";
        s->setRange(fyFrom, fyTo);
        ASSERT_TRUE(until([&] { return !s->loading() && s->fromDate() == fyFrom && s->toDate() == fyTo; }));
        h.settle();
        // Half a paisa leaves room for floating-point noise but still catches a difference of
        // 0.01.
        EXPECT_NEAR(s->sales(), tally.sales, 0.005);
        EXPECT_NEAR(s->purchase(), tally.purchase, 0.005);
        EXPECT_NEAR(s->netProfit(), tally.netProfit, 0.005);
        EXPECT_NEAR(s->closingStock(), tally.closingStock, 0.005);
        EXPECT_EQ(text("kpiValue_sales"), AnalyticsDashboardState::_formatAmount(tally.sales));
        EXPECT_EQ(text("kpiValue_purchase"), AnalyticsDashboardState::_formatAmount(tally.purchase));
        EXPECT_EQ(text("kpiValue_netProfit"),
                  AnalyticsDashboardState::_formatAmount(std::abs(tally.netProfit)));
        EXPECT_EQ(text("kpiLabel_netProfit"), tally.netProfit < 0 ? "Net Loss" : "Net Profit");
        EXPECT_EQ(text("kpiValue_stock"), AnalyticsDashboardState::_formatAmount(tally.closingStock));
    }
    // Makes sure the loop really ran over both years; with wrong bounds it could check nothing and
    // still pass.
    EXPECT_EQ(years, 2);
}

TEST_F(SyncedBooksHome, TheStripShowsARealSyncAboveHomeThenItsResultUntilClosed)
{
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem { AppShell { objectName: \"shell\"; "
                     "anchors.fill: parent; isMobile: false } }"),
              nullptr);
    QQuickItem *strip = h.item("syncProgressStrip");
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(h.item("syncProgressStripSlot")->height(), 0);

    // What the strip shows at every status the service publishes while the run goes on.
    QStringList percents;
    bool runningLook = false;
    auto &status = BackgroundSyncService::instance().status();
    // The slot writes to local variables by reference, so it must be disconnected before they go
    // out of scope. Naming the strip as context also ends the connection if the strip is destroyed
    // first.
    const auto watch = QObject::connect(&status, &ValueNotifierBase::changed, strip, [&] {
        if (!status.value().running)
            return;
        // One status with the right look is enough: once true, the flag stays true and the items
        // are not asked again.
        runningLook = runningLook || (strip->isVisible() && h.item("syncStripPercent")->isVisible() &&
                                      text("syncStripLine").startsWith("Syncing " + world().companyName()));
        // Only changes are kept, so 0%, 0%, 5% is stored as 0%, 5%. That is what allows the strict
        // comparison after the run.
        const QString p = text("syncStripPercent");
        if (percents.isEmpty() || percents.last() != p)
            percents << p;
    });
    // The task starts running at the call, not when it is awaited, so the strip can be checked
    // while the sync is still under way.
    QCoro::Task<> run =
        BackgroundSyncService::instance().startFullSync(world().companyGuid(), world().companyName());
    EXPECT_TRUE(strip->isVisible());
    const QQuickItem *content = h.item("tabContent");
    // Once laid out, the strip sits directly above the Home tab.
    EXPECT_TRUE(until([&] {
        // The height is part of the condition because a strip not yet laid out, with no height,
        // could meet the position test by chance.
        return strip->height() > 0 &&
               strip->mapToScene({0, strip->height()}).y() <= content->mapToScene({0, 0}).y();
    })) << strip->mapToScene({0, strip->height()}).y()
        << " " << content->mapToScene({0, 0}).y();
    EXPECT_TRUE(h.find("homeScreen") && h.item("homeScreen")->isVisible());
    zuvo::waitFor(std::move(run));
    h.settle();
    QObject::disconnect(watch);

    EXPECT_TRUE(runningLook);
    ASSERT_GE(percents.size(), 3) << percents.join(" ").toStdString() << " / "
                                  << text("syncStripLine").toStdString();
    // The last character is cut off before the number is read, so "42%" gives 42. The percentage
    // must rise with each text stored and never fall back.
    for (qsizetype i = 1; i < percents.size(); ++i)
        EXPECT_GT(percents[i].chopped(1).toInt(), percents[i - 1].chopped(1).toInt())
            << percents.join(' ').toStdString();
    EXPECT_EQ(text("syncStripLine").toStdString(), (world().companyName() + " is up to date").toStdString());
    EXPECT_FALSE(h.item("syncStripPercent")->isVisible());
    // Raises the button's clicked signal directly, without a mouse event, so this checks the
    // handler and not whether the button can be reached.
    QMetaObject::invokeMethod(h.item("syncStripClose"), "clicked");
    h.settle();
    EXPECT_FALSE(status.value().completed) << "the close button acknowledges";
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(h.item("syncProgressStripSlot")->height(), 0);

    // The backend no longer lets this member sync: the run stops, and the strip says so.
    setRole("auditor");
    zuvo::waitFor(
        BackgroundSyncService::instance().startFullSync(world().companyGuid(), world().companyName()));
    // The role is put back as soon as the run has ended, before anything is checked.
    setRole("owner");
    h.settle();
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(text("syncStripLine").toStdString(),
              ("Sync stopped for " + world().companyName() +
               " — Couldn’t sync your data. Your role does not allow this action in the selected account.")
                  .toStdString());
    QMetaObject::invokeMethod(h.item("syncStripClose"), "clicked");
    h.settle();
    EXPECT_FALSE(strip->isVisible());
}

} // namespace
