// The profit and loss screen's period and loads over scripted ports, today fixed at 13 December
// 2025: the books-end rule, the picker's months, picks written to the global window, windows
// from elsewhere labelled by the range they cover, failures, the empty account, and drill-downs.
#include "screens/analysis/profit_loss_screen_state.h"
#include "screens/main/app_navigator.h"
#include "support/app_date_range_guard.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/snack_recorder.h"
#include "utils/date_utils.h"
#include "utils/wait_for.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// Runs the event loop until `done` holds, for at most five seconds.
bool settle(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    // The condition is asked once more on the way out, so a wait that ran out returns false and
    // callers can assert on the result.
    return done();
}

// One request to the profit and loss port: the company and the first and last day of the period,
// both as digits without separators.
struct PnlCall
{
    QString guid, from, to;
};

// The ports read the fixture's members at each call, so a test can change the company, the net
// profit or the next outcome after SetUp without installing them again.
class ProfitLossScreenTest : public ::testing::Test
{
protected:
    AppDateRangeGuard m_window; // restored after every test
    void SetUp() override
    {
        installFakeClock(QDateTime(QDate(2025, 12, 13), QTime(11, 0)));
        // The global window starts on the current financial year, while the default company's
        // books ended the year before; the difference shows which of the two the screen followed.
        AppDateRange::notifier().setValue({QDate(2025, 4, 1), QDate(2026, 3, 31)});
        // The navigator is shared by the tests in this process, so it is reset before each one.
        AppNavigator::instance()->resetForTest();
        install();
    }
    void TearDown() override
    {
        ProfitLossScreenState::setPortsForTest(std::nullopt);
        Clock::setInstance(nullptr);
    }
    void install()
    {
        ProfitLossScreenState::Ports ports;
        ports.selectedCompany = [this]() -> QCoro::Task<std::optional<SqlRow>> {
            std::optional<SqlRow> row = company; // a copy: co_return moves what it is given
            co_return row;
        };
        ports.ensureDemoRow = []() -> QCoro::Task<bool> { co_return false; };
        ports.profitLoss = [this](QString g, QString f, QString t) -> QCoro::Task<Json> {
            // Recorded before a failure is thrown, so a failed request is still seen in calls.
            calls.push_back({g, f, t});
            // The flag clears itself, so one setting fails exactly one request and the next load
            // works again.
            if (failNext) {
                failNext = false;
                throw std::runtime_error("Request timed out");
            }
            // The reply repeats the first day it was asked for, which ties the figures on screen
            // to a request.
            Json reply = {{"sales", 1000.0}, {"net_profit", netProfit}, {"from", f.toStdString()}};
            co_return reply;
        };
        // Counts the exceptions the screen passes on, so a test can check that a failure was
        // reported and not just shown.
        ports.uncaught = [this](std::exception_ptr) { ++uncaught; };
        ProfitLossScreenState::setPortsForTest(ports);
    }
    // Goes through start(), which picks the opening period before it loads; a plain loadData()
    // keeps the period already chosen.
    std::unique_ptr<ProfitLossScreenState> opened()
    {
        auto s = std::make_unique<ProfitLossScreenState>();
        s->start();
        EXPECT_TRUE(settle([&] { return !s->loading(); }));
        return s;
    }
    // The action has to put the state into loading before it returns. The wait tests the condition
    // first, so a load that began later would be missed and the checks would read the old figures.
    void reload(ProfitLossScreenState &s, const std::function<void()> &act)
    {
        act();
        ASSERT_TRUE(settle([&] { return !s.loading(); }));
    }

    // The books cover one financial year that ended before today. The two dates are written
    // differently on purpose of coverage: one with dashes, one as bare digits, and both have to be
    // read.
    std::optional<SqlRow> company = SqlRow{{"company_guid", "G1"},
                                           {"company_name", "Mehta Traders"},
                                           {"starting_from", "2024-04-01"},
                                           {"ending_at", "20250331"}};
    std::vector<PnlCall> calls;
    bool failNext = false;
    int uncaught = 0;
    double netProfit = 250.0;
};

TEST_F(ProfitLossScreenTest, BooksThatEndedOpenTheirLastYearAndLeaveTheWindowAlone)
{
    auto s = opened();
    // The books ended on 31 March 2025, before today, so the screen opens on the year holding that
    // date and not on the window's 2025-26.
    EXPECT_EQ(s->period()->periodLabel(), "FY 2024-25");
    EXPECT_EQ(s->period()->periodLine(), "01-Apr-2024 — 31-Mar-2025");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].guid, "G1");
    EXPECT_EQ(calls[0].from, "20240401");
    EXPECT_EQ(calls[0].to, "20250331");
    // Opening on an older year is this screen's own matter; writing it to the global window would
    // move the period of whatever else follows that window.
    EXPECT_EQ(AppDateRange::notifier().value(), (DateRange{QDate(2025, 4, 1), QDate(2026, 3, 31)}));

    // The rule runs once per opening: a refresh keeps the period.
    reload(*s, [&] { s->loadData(); });
    EXPECT_EQ(calls.back().from, "20240401");
}

TEST_F(ProfitLossScreenTest, BooksEndingLaterOrUnreadableKeepTheWindow)
{
    // An end in the future, an empty text, a month 13 and a text that is no date all leave the
    // rule unused, and the window's year stands.
    for (const char *end : {"20261231", "", "2025-13-45", "abc"}) {
        // Emptied so that the first entry below belongs to this round's screen.
        calls.clear();
        (*company)["ending_at"] = QString::fromLatin1(end);
        auto s = opened();
        EXPECT_EQ(s->period()->periodLabel(), "FY 2025-26") << end;
        EXPECT_EQ(calls.at(0).from, "20250401") << end;
    }
    (*company)["ending_at"] = "2025-12-13"; // today counts as past
    EXPECT_EQ(opened()->period()->periodLabel(), "FY 2025-26");
    (*company)["ending_at"] = "2025-03-31T00:00:00";
    // A time after the date does not get in the way: the end is read as 31 March 2025 and gives
    // the year before.
    EXPECT_EQ(opened()->period()->periodLabel(), "FY 2024-25");
}

TEST_F(ProfitLossScreenTest, ThePickerOffersThisAndLastYearsMonthsNewestFirst)
{
    auto s = opened();
    // April to December 2025 is 9 months and April 2024 to March 2025 is 12, together 21.
    EXPECT_EQ(s->availableMonths().size(), 21);
    // Each month is known by its last day. The current month is included whole, though today is
    // only the 13th.
    EXPECT_EQ(s->availableMonths().front(), "20251231");
    EXPECT_EQ(s->availableMonths().back(), "20240430");
    const QVariantMap picker = s->period()->pickerContent();
    const QVariantList full = picker["fullYear"].toList();
    // The first pill is the current year and the second the last one. The second is marked because
    // the ended books opened the screen there.
    EXPECT_EQ(full[0].toMap()["label"], "Current FY (FY 2025-26)");
    EXPECT_FALSE(full[0].toMap()["selected"].toBool());
    EXPECT_EQ(full[1].toMap()["label"], "Last FY (FY 2024-25)");
    EXPECT_TRUE(full[1].toMap()["selected"].toBool());
    const QVariantList sections = picker["sections"].toList();
    ASSERT_EQ(sections.size(), 2);
    const auto labels = [](const QVariant &section) {
        QStringList out;
        for (const QVariant &m : section.toMap()["months"].toList())
            out << m.toMap()["label"].toString();
        return out;
    };
    EXPECT_EQ(sections[0].toMap()["label"], "FY 2025-26");
    // January to March 2026 belong to this financial year but lie ahead of today, so 9 months are
    // offered and not 12.
    EXPECT_EQ(labels(sections[0]).size(), 9);
    EXPECT_EQ(labels(sections[0]).front(), "Dec 2025");
    EXPECT_EQ(labels(sections[0]).back(), "Apr 2025");
    EXPECT_EQ(sections[1].toMap()["label"], "FY 2024-25");
    EXPECT_EQ(labels(sections[1]).size(), 12);
    EXPECT_EQ(labels(sections[1]).front(), "Mar 2025");
    EXPECT_EQ(labels(sections[1]).back(), "Apr 2024");
}

TEST_F(ProfitLossScreenTest, BooksFromBoundTheMonths)
{
    struct Case
    {
        const char *from;
        int months;
        int sections;
    };
    // 2019: months stay listed, only two years offered; a bad month or a short text falls back to
    // this financial year; books after this month give none.
    for (const Case c : {Case{"2019-06-01", 79, 2}, Case{"2024-13-01", 9, 1}, Case{"2024", 9, 1},
                         Case{"2026-01-01", 0, 0}}) {
        (*company)["starting_from"] = QString::fromLatin1(c.from);
        // From June 2019 there are 7 months in that year and 72 in 2020 to 2025, together 79. The
        // fallback begins in April 2025 and so gives 9. Books that start after this month give no
        // section at all, not an empty one.
        auto s = opened();
        EXPECT_EQ(s->availableMonths().size(), c.months) << c.from;
        EXPECT_EQ(s->period()->pickerContent()["sections"].toList().size(), c.sections) << c.from;
    }
}

TEST_F(ProfitLossScreenTest, PicksSetThePeriodAndTheGlobalWindow)
{
    (*company)["starting_from"] = "2023-04-01";
    // The books start in April 2023 here, so that February 2024 is a month the books cover.
    auto s = opened();
    // A month is picked by its last day and becomes the whole month, here 1 to 29 February in a
    // leap year.
    reload(*s, [&] { s->period()->onMonthPicked("20240229"); });
    EXPECT_EQ(s->period()->periodLabel(), "Feb 2024");
    EXPECT_EQ(calls.back().from, "20240201");
    EXPECT_EQ(calls.back().to, "20240229");
    EXPECT_EQ(AppDateRange::notifier().value(), (DateRange{QDate(2024, 2, 1), QDate(2024, 2, 29)}));
    // The pick wrote to the global window, which the screen also listens to. If the screen took
    // that notice for a change from elsewhere, it would load the same month a second time.
    const size_t before = calls.size();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.size(), before) << "the window's echo of our own pick is ignored";

    reload(*s, [&] { s->period()->onCurrentFy(); });
    EXPECT_EQ(s->period()->periodLabel(), "FY 2025-26");
    // The current year runs to its last day, 31 March 2026, and is not cut off at today.
    EXPECT_EQ(calls.back().to, "20260331");
    reload(*s, [&] { s->period()->onLastFy(); });
    EXPECT_EQ(s->period()->periodLabel(), "FY 2024-25");
    EXPECT_EQ(AppDateRange::notifier().value(), (DateRange{QDate(2024, 4, 1), QDate(2025, 3, 31)}));
}

TEST_F(ProfitLossScreenTest, AWindowFromElsewhereIsLabelledByTheRangeItCovers)
{
    auto s = opened();
    struct Case
    {
        QDate from, to;
        const char *label;
    };
    // A range that is exactly one calendar month takes the month's name, one that runs from 1
    // April to 31 March takes the financial year's, and the rest are written out as two dates.
    for (const Case &c : {Case{QDate(2025, 1, 1), QDate(2025, 1, 31), "Jan 2025"},
                          Case{QDate(2023, 4, 1), QDate(2024, 3, 31), "FY 2023-24"},
                          Case{QDate(2025, 1, 5), QDate(2025, 2, 10), "05-Jan-2025 — 10-Feb-2025"}}) {
        // The window is set directly, as another screen would do it, and the screen has to follow
        // with a load of its own.
        reload(*s, [&] { AppDateRange::set(c.from, c.to); });
        EXPECT_EQ(s->period()->periodLabel(), c.label);
        EXPECT_EQ(calls.back().from, dateToString(c.from));
        EXPECT_EQ(calls.back().to, dateToString(c.to));
    }
    reload(*s, [&] { AppDateRange::set(QDate(2025, 1, 1), QDate(2025, 1, 31)); });
    // Counts over both years' sections, so a second month marked by mistake would be noticed along
    // with a missing one.
    int marked = 0;
    for (const QVariant &section : s->period()->pickerContent()["sections"].toList())
        for (const QVariant &m : section.toMap()["months"].toList())
            if (m.toMap()["selected"].toBool()) {
                ++marked;
                EXPECT_EQ(m.toMap()["label"], "Jan 2025");
            }
    EXPECT_EQ(marked, 1);
    // January 2025 lies inside the last financial year, yet that pill must stay unmarked: the
    // range has to match the whole year.
    for (const QVariant &pill : s->period()->pickerContent()["fullYear"].toList())
        EXPECT_FALSE(pill.toMap()["selected"].toBool());
}

TEST_F(ProfitLossScreenTest, AFailedLoadKeepsTheOldFiguresAndSaysSo)
{
    SnackRecorder snacks;
    auto s = opened();
    failNext = true;
    reload(*s, [&] { s->loadData(); });
    // The default of 0.0 is what a reply without sales would give, so 1000 proves that the earlier
    // reply was kept.
    EXPECT_EQ(s->reply().value("sales", 0.0), 1000.0) << "the last good figures stay";
    ASSERT_EQ(snacks.shown.size(), 1);
    EXPECT_TRUE(snacks.shown[0].startsWith("plain: Couldn’t load Profit & Loss. "))
        << snacks.shown[0].toStdString();
    // The failure goes both ways, to the user as a snack and on to the uncaught port.
    EXPECT_EQ(uncaught, 1);

    (*company).remove("starting_from");
    // The scripted failure has used itself up by now, so this one comes from the company row
    // lacking its start date.
    reload(*s, [&] { s->loadData(); });
    EXPECT_EQ(snacks.shown.size(), 2) << "an incomplete company row is a failure too";
}

TEST_F(ProfitLossScreenTest, NoCompanyGivesTheEmptyAccountQuietly)
{
    SnackRecorder snacks;
    // No company is a normal state and not an error: no request is made, no snack appears, and the
    // account is drawn with zeros under the profit labels.
    company.reset();
    auto s = opened();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(snacks.shown.isEmpty());
    EXPECT_FALSE(s->accounts()->hasActivity());
    EXPECT_EQ(s->accounts()->tradingCard()["footer"].toMap()["label"], "Gross Profit");
    EXPECT_EQ(s->accounts()->profitLossCard()["footer"].toMap()["amount"], "₹0.00");
    int pushes = 0;
    // The handler takes no arguments and counts pushes to whatever route, so neither drill-down
    // can slip through.
    QObject::connect(AppNavigator::instance(), &AppNavigator::pushRequested, s.get(), [&] { ++pushes; });
    s->accounts()->navigateToGroup("Direct Expenses");
    s->accounts()->navigateToStockSummary();
    EXPECT_EQ(pushes, 0) << "without a company no drill-down opens";
}

TEST_F(ProfitLossScreenTest, OnlyTheLatestOfOverlappingLoadsIsShown)
{
    auto s = opened();
    auto ports = ProfitLossScreenState::defaultPorts();
    ports.selectedCompany = [this]() -> QCoro::Task<std::optional<SqlRow>> {
        std::optional<SqlRow> row = company; // a copy: co_return moves what it is given
        co_return row;
    };
    ports.ensureDemoRow = []() -> QCoro::Task<bool> { co_return false; };
    // Each reply waits for the test to let it go, so the two finish in the order chosen here.
    std::vector<std::shared_ptr<bool>> gates;
    int replied = 0;
    ports.profitLoss = [&gates, &replied](QString, QString f, QString) -> QCoro::Task<Json> {
        // Starts closed, so each request stays open until the test sets its flag.
        auto gate = std::make_shared<bool>(false);
        gates.push_back(gate);
        // The short timer lets the event loop run between looks at the flag, and the test with it.
        while (!*gate) {
            QTimer tick;
            tick.setSingleShot(true);
            tick.start(2);
            co_await tick;
        }
        ++replied;
        Json reply = {{"from", f.toStdString()}};
        co_return reply;
    };
    ProfitLossScreenState::setPortsForTest(ports);
    // Made after the gated ports are installed, so its first request is already held back.
    auto late = std::make_unique<ProfitLossScreenState>();
    late->start();
    // The first request has to be open before the month is picked; otherwise the two loads would
    // not overlap.
    ASSERT_TRUE(settle([&] { return gates.size() == 1; }));
    late->period()->onMonthPicked("20251130");
    ASSERT_TRUE(settle([&] { return gates.size() == 2; }));
    *gates[1] = true;
    // The newer reply alone ends the loading state, although the first request is still
    // unanswered.
    ASSERT_TRUE(settle([&] { return !late->loading(); }));
    *gates[0] = true;
    // Now the outdated reply arrives, and it may neither replace the figures nor bring loading
    // back.
    ASSERT_TRUE(settle([&] { return replied == 2; }));
    QCoreApplication::processEvents();
    // 20251101 is the first day of the picked month; the first request began on another day, so
    // its reply would be recognised here.
    EXPECT_EQ(late->reply().value("from", std::string()), "20251101");
    EXPECT_FALSE(late->loading());
}

// Tally closes the account with a net profit on the debit side and a net loss on the credit side.
TEST_F(ProfitLossScreenTest, TheNetRowSitsOnTheSideTallyShowsItInTheWindow)
{
    const struct
    {
        double net;
        const char *label, *column;
    } cases[] = {{250.0, "Net Profit", "profitLossDebitColumn"},
                 {-700.0, "Net Loss", "profitLossCreditColumn"}};
    for (const auto &c : cases) {
        const QString label = QLatin1String(c.label);
        // Set before the page is loaded, because the port puts the value into its reply when the
        // page asks.
        netProfit = c.net;
        QmlHarness h{QmlHarness::Engine::Program};
        QQuickItem *page =
            h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                   "ProfitLossScreen { Material.theme: Material.Light; anchors.fill: parent }");
        ASSERT_NE(page, nullptr);
        auto *s = page->property("pnlState").value<ProfitLossScreenState *>();
        ASSERT_NE(s, nullptr);
        // Waits for the row itself as well as for the data, since the page may create its rows
        // after loading has ended.
        ASSERT_TRUE(settle([&] { return !s->loading() && h.item(QStringLiteral("profitLossRow_") + label); }))
            << c.label;
        h.settle();
        QQuickItem *sideOf = h.item(QStringLiteral("profitLossRow_") + label);
        // Climbs from the row to the nearest ancestor whose object name ends in Column, which is
        // the side it was drawn on. Without such an ancestor the climb ends in null, and the
        // assertion below reports it.
        while (sideOf && !sideOf->objectName().endsWith(QLatin1String("Column")))
            sideOf = sideOf->parentItem();
        ASSERT_NE(sideOf, nullptr) << c.label;
        EXPECT_EQ(sideOf->objectName(), QLatin1String(c.column)) << c.label;
    }
}

TEST_F(ProfitLossScreenTest, GroupAndStockRowsOpenTheirScreens)
{
    auto s = opened();
    // Pushes reach the root application's stack, absent here: the navigator's request is what
    // is checked.
    QVariantMap pushed;
    QObject::connect(AppNavigator::instance(), &AppNavigator::pushRequested, s.get(),
                     [&](const QString &route, const QVariantMap &p) {
                         pushed = p;
                         // The route is stored beside the parameters, so one map holds the whole
                         // request; each push replaces the one before.
                         pushed["route"] = route;
                     });
    s->accounts()->navigateToGroup("Direct Incomes");
    EXPECT_EQ(pushed["route"], "groupDetail");
    EXPECT_EQ(pushed["companyGuid"], "G1");
    EXPECT_EQ(pushed["companyName"], "Mehta Traders");
    EXPECT_EQ(pushed["groupName"], "Direct Incomes");
    // The group opens for the period on screen, the last year of the ended books, and not for the
    // global window, which is still on 2025-26.
    EXPECT_EQ(pushed["fromDate"], "20240401");
    EXPECT_EQ(pushed["toDate"], "20250331");
    s->accounts()->navigateToStockSummary();
    EXPECT_EQ(pushed["route"], "stockSummary");
}

} // namespace

} // namespace zuvo::test
