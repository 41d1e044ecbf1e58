// The saved statements viewer over scripted ports: what it asks for, the default period and the
// sheet, the strip and the empty state, company changes, failures, and overlapping loads.
#include "screens/analysis/report_view_screen_state.h"
#include "services/session/secure_storage.h"
#include "stock_fixture_company.h"
#include "support/fake_clock.h"
#include "support/posted_events.h"
#include "support/qml_harness.h"

#include <QCoroTimer>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// Builds one entry of the periods reply, with the dates under the keys start_date and end_date.
Json period(const char *s, const char *e)
{
    return Json{{"start_date", s}, {"end_date", e}};
}

// The ports read the fixture's members at the time of each call, so a test scripts the next load
// by changing a member and then starting it. The calls are recorded in types and asked, and their
// outcomes counted in answered and snacks.
class ReportViewScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The notifier is shared by the whole process, so it is cleared before and after each
        // test. Otherwise a GUID set by one test would still be there in the next.
        SecureStorage::selectedCompanyGuidNotifier().setValue(std::nullopt);
        ReportViewScreenState::Ports ports;
        // An empty company stands for no selection. The name is derived from the GUID, so "G2"
        // gives "G2 Traders" and a test can tell whose data is on screen.
        ports.selectedCompany = [this]() -> QCoro::Task<std::optional<SqlRow>> {
            if (company.isEmpty())
                co_return std::nullopt;
            co_return SqlRow{{"company_guid", company}, {"company_name", company + " Traders"}};
        };
        ports.periods = [this](QString guid, QString type) -> QCoro::Task<Json> {
            types << type;
            Json copy = periods;
            co_return copy;
        };
        ports.lines = [this](QString guid, QString, QString from,
                             QString to) -> QCoro::Task<std::vector<Report>> {
            // The request is recorded before any wait, so a test can see that a read is under way
            // while its answer is still outstanding.
            asked << QStringList{guid, from, to};
            // The outcome is fixed when the call starts. Changing failLines during the wait
            // affects later reads, not this one.
            const bool failNow = failLines;
            // Each call takes the next delay in milliseconds, in the order the calls arrive. When
            // the list has run out the read answers without suspending.
            const int wait = delays.isEmpty() ? 0 : delays.takeFirst();
            if (wait > 0)
                co_await QCoro::sleepFor(std::chrono::milliseconds(wait));
            ++answered;
            if (failNow)
                throw std::runtime_error("Request timed out");
            Report r;
            r.name = guid + " Capital";
            r.amount = 1500;
            r.updated_at = stamp;
            // The sub-line is a copy with the same amount, so counting it by mistake would double
            // the totals to 3,000.00 as well as add a row.
            Report sub = r;
            sub.is_sub = true;
            co_return std::vector<Report>{r, sub};
        };
        // The exception itself is dropped. The tests need only the number of snack bars raised.
        ports.snack = [this](std::exception_ptr) { ++snacks; };
        ReportViewScreenState::setPortsForTest(ports);
    }
    // The ports capture this fixture, so they must be removed before it is destroyed.
    void TearDown() override
    {
        ReportViewScreenState::setPortsForTest(std::nullopt);
        SecureStorage::selectedCompanyGuidNotifier().setValue(std::nullopt);
    }
    // Builds a state, sets the statement type before _init starts the load, and waits until
    // loading ends. That includes loads that end in an error, so callers check error() themselves.
    // EXPECT is used because ASSERT cannot return from a function that has a result.
    std::unique_ptr<ReportViewScreenState> loaded(const char *type = "trialBalance")
    {
        auto s = std::make_unique<ReportViewScreenState>();
        s->setReportType(type);
        s->_init();
        EXPECT_TRUE(settleUntil([&] { return !s->loading(); }));
        return s;
    }

    QString company = "G1";
    // The list under the reply's "periods", as ReportsApi gives it.
    Json periods = Json::array(
        {period("20240401", "20240630"), period("20240401", "20250331"), period("20230401", "20240331")});
    QStringList types;
    QList<QStringList> asked;
    QList<int> delays;
    int answered = 0; // reads of lines that came back, failed or not
    bool failLines = false;
    int snacks = 0;
    std::optional<QString> stamp; // when the lines were stored
};

// The first entry of the fixture's list is a quarter and the second a full year, so the selection
// falls on index 1 and the lines are asked for with that entry's texts unchanged. The type given
// as "trialBalance" reaches the port as "TrialBalance".
TEST_F(ReportViewScreenTest, LoadsTheFirstFullYearAndListsTheSheet)
{
    auto s = loaded();
    EXPECT_EQ(types, QStringList{"TrialBalance"});
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], (QStringList{"G1", "20240401", "20250331"}));
    EXPECT_EQ(s->companyName(), "G1 Traders");
    EXPECT_EQ(s->selectedIndex(), 1);
    EXPECT_EQ(s->stripText(), "As on 31 Mar 2025");
    EXPECT_EQ(s->visibleLines().size(), 1) << "sub-lines are never shown";
    const QVariantList sections = s->sheetSections();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[0].toMap()["title"], "FULL YEAR");
    EXPECT_EQ(sections[1].toMap()["title"], "FY 2024-25");
    // 1,500.00 and not 3,000.00: the sub-line is left out of the total as well as out of the rows.
    EXPECT_EQ(s->body()["totalCredit"], "1,500.00");
}

// The year still running was fetched from Tally as on the day its lines were stored (never as on
// its future end), and the strip says so; a closed period keeps its own end.
TEST_F(ReportViewScreenTest, TheStripOfTheRunningYearNamesTheDayItsFiguresAreAsAt)
{
    // Today is pinned to 17 December 2026, inside the year that ends on 31 March 2027.
    Clock::setInstance(std::make_unique<FakeClock>(QDateTime(QDate(2026, 12, 17), QTime(10, 0))));
    // The destructor puts the clock back however the test body is left, so later tests do not run
    // on the fake date.
    struct Restore
    {
        ~Restore() { Clock::setInstance(nullptr); }
    } restore;
    struct Case
    {
        const char *end;
        std::optional<QString> stamp;
        const char *strip;
    };
    // In these cases the strip names the earliest of the period's end, today and the day of the
    // stamp. Without a stamp today is used, and a stamp of 5 January 2027, later than the clock,
    // also gives way to today.
    for (const Case &c : std::vector<Case>{
             {"20270331", QStringLiteral("2026-12-10T09:30:00.000"), "As at 10 Dec 2026"},
             {"20270331", std::nullopt, "As at 17 Dec 2026"},
             {"20270331", QStringLiteral("2027-01-05T09:30:00.000"), "As at 17 Dec 2026"},
             {"20250331", QStringLiteral("2026-12-10T09:30:00.000"), "As at 31 Mar 2025"},
         }) {
        SCOPED_TRACE(c.strip);
        periods = Json::array({period("20260401", c.end)});
        stamp = c.stamp;
        EXPECT_EQ(loaded("balanceSheet")->stripText(), QLatin1String(c.strip));
    }
}

TEST_F(ReportViewScreenTest, TheStripAndTheEmptyStateNameTheStatement)
{
    EXPECT_EQ(loaded("balanceSheet")->stripText(), "As at 31 Mar 2025");
    EXPECT_EQ(types.last(), "BalanceSheet");
    periods = Json::array();
    // The first load has already recorded a request, so the list is emptied to show that the
    // second load makes none.
    asked.clear();
    auto s = loaded("balanceSheet");
    EXPECT_FALSE(s->hasPeriods());
    EXPECT_TRUE(asked.isEmpty()) << "no period, no lines requested";
    EXPECT_EQ(s->emptyText(), "No saved Balance Sheet yet.\nSync the company to pull it from Tally.");
    // Only the first line is compared, since the hint about syncing follows after the line break.
    EXPECT_EQ(loaded("profitLoss")->emptyText().section('\n', 0, 0), "No saved P&L yet.");
}

TEST_F(ReportViewScreenTest, WithoutAFullYearTheFirstPeriodIsSelected)
{
    // Two single months and no full year: index 0 is chosen because it stands first, and both
    // months fall under one FY section.
    periods = Json::array({period("20240501", "20240531"), period("20240401", "20240430")});
    auto s = loaded();
    EXPECT_EQ(s->selectedIndex(), 0);
    EXPECT_EQ(s->sheetSections().size(), 1);
    EXPECT_NE(s->sheetSections()[0].toMap()["title"], "FULL YEAR");
}

TEST_F(ReportViewScreenTest, ACompanyChangeReloadsAndReturnsToTheDefaultPeriod)
{
    auto s = loaded();
    // Moves away from the default index 1, so that a later return to 1 can come only from the
    // company change.
    s->_onPeriodChanged(0);
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    EXPECT_EQ(s->selectedIndex(), 0);
    const qsizetype before = asked.size();
    // The notifier goes from empty to "G1", which is a change of its value but names the company
    // already shown. Pending work is run next, so that a wrongly started reload would have shown
    // up in asked.
    SecureStorage::selectedCompanyGuidNotifier().setValue(QString("G1"));
    runPendingWork();
    EXPECT_EQ(asked.size(), before) << "the GUID shown changes nothing";
    EXPECT_EQ(s->selectedIndex(), 0);

    company = "G2";
    SecureStorage::selectedCompanyGuidNotifier().setValue(QString("G2"));
    // Waiting for loading to end is not enough, as it may still be false just after the change.
    // The extra recorded request proves that the reload began.
    ASSERT_TRUE(settleUntil([&] { return asked.size() == before + 1 && !s->loading(); }));
    EXPECT_EQ(s->companyName(), "G2 Traders");
    EXPECT_EQ(s->selectedIndex(), 1);
}

// Where a failure is reported depends on what is on screen: with no lines yet it fills error(),
// and with lines already shown it goes to the snack port and error() stays empty.
TEST_F(ReportViewScreenTest, AFailedLoadShowsTheErrorAndRetryLoads)
{
    failLines = true;
    auto s = loaded();
    EXPECT_FALSE(s->loading());
    EXPECT_TRUE(s->error().startsWith("Couldn’t load this statement. ")) << s->error().toStdString();
    failLines = false;
    s->_init();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    EXPECT_EQ(s->error(), "");
    EXPECT_EQ(s->visibleLines().size(), 1);

    failLines = true; // lines on screen stay; the sentence goes to a snack bar
    s->_onPeriodChanged(2);
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    EXPECT_EQ(s->error(), "");
    EXPECT_EQ(s->visibleLines().size(), 1);
    EXPECT_EQ(snacks, 1);
}

// The page creates its own state, which uses the scripted ports because SetUp installed them
// before the page was loaded.
TEST_F(ReportViewScreenTest, TheErrorStatesRetryLoadsTheStatement)
{
    failLines = true;
    QmlHarness h{QmlHarness::Engine::Program};
    QQuickItem *page = h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                              "ReportViewScreen { anchors.fill: parent; reportType: 'trialBalance' }");
    ASSERT_NE(page, nullptr);
    resizeScreen(page, 1000, 760);
    auto *s = page->property("reportState").value<ReportViewScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    h.settle();
    EXPECT_TRUE(h.item("reportViewError")->isVisible());
    EXPECT_TRUE(h.visibleTexts().contains(s->error()));
    EXPECT_FALSE(h.visibleTexts().contains("G1 Capital"));
    failLines = false;
    // Emits the button's signal directly, so the test checks what the button is wired to and not
    // its position.
    QMetaObject::invokeMethod(h.item("reportViewRetry"), "clicked");
    // The error must be gone too, since loading is already false before the retry starts and would
    // satisfy the wait at once.
    ASSERT_TRUE(settleUntil([&] { return !s->loading() && s->error().isEmpty(); }));
    h.settle();
    EXPECT_FALSE(h.item("reportViewError")->isVisible());
    EXPECT_TRUE(h.visibleTexts().contains("G1 Capital"));
    h.load("import QtQuick\nItem {}");
}

TEST_F(ReportViewScreenTest, ASlowLoadForTheFirstCompanyDoesNotReplaceTheSecond)
{
    auto s = std::make_unique<ReportViewScreenState>();
    // The first read of lines takes 250 ms and the second answers at once, so the answers arrive
    // in the opposite order to the requests.
    delays = {250, 0};
    s->_init();
    // The company may be switched only once the first read is under way with "G1". Switched
    // sooner, both loads could ask for "G2" and nothing would overlap.
    ASSERT_TRUE(settleUntil([&] { return asked.size() == 1; }));
    company = "G2";
    s->_init();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    ASSERT_TRUE(settleUntil([&] { return answered == 2; })); // the first company's slower read came back last
    // Gives the late answer a chance to be applied before the checks. Without this a wrong
    // overwrite could go unseen.
    runPendingWork();
    EXPECT_EQ(s->companyName(), "G2 Traders");
    ASSERT_EQ(s->visibleLines().size(), 1);
    EXPECT_EQ(s->visibleLines()[0].name, "G2 Capital");
}

// The form drawn for the window's width, for each statement: what only the narrow form shows, what
// only the wide one shows, and where the Balance Sheet's panels stand.
struct WidthCase
{
    const char *type;
    int width;
    // Texts are matched whole, not as parts, so "1,500.00" can be listed as hidden while
    // "₹1,500.00" is shown.
    std::vector<const char *> shown, hidden;
};

// GoogleTest finds this by its name and uses it to print the parameter when a case fails.
void PrintTo(const WidthCase &c, std::ostream *os)
{
    *os << c.type << " at " << c.width;
}

// Only the parameter interface is added here, because ReportViewScreenTest already derives from
// ::testing::Test and TestWithParam would bring in that base a second time.
class SavedStatementBodiesWidths : public ReportViewScreenTest,
                                   public ::testing::WithParamInterface<WidthCase>
{
};

TEST_P(SavedStatementBodiesWidths, DrawTheFormOfTheWindowsWidth)
{
    const WidthCase &c = GetParam();
    QmlHarness h{QmlHarness::Engine::Program};
    QQuickItem *page = h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                              "ReportViewScreen { anchors.fill: parent; reportType: '" +
                              QByteArray(c.type) + "' }");
    ASSERT_NE(page, nullptr);
    resizeScreen(page, c.width, 760);
    auto *s = page->property("reportState").value<ReportViewScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    h.settle();
    const QStringList texts = h.visibleTexts();
    EXPECT_TRUE(texts.contains("G1 Capital"));
    for (const char *t : c.shown)
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    for (const char *t : c.hidden)
        EXPECT_FALSE(texts.contains(QString::fromUtf8(t))) << t;
    if (QByteArray(c.type) == "balanceSheet") {
        // Side by side from 600, of one height so the totals line up; one above the other below.
        const QPointF liabilities = h.item("reportViewPanel_Liabilities")->mapToScene({0, 0});
        // Both panels are measured in scene coordinates, so their positions can be compared
        // whatever items they are nested in.
        const QPointF assets = h.item("reportViewPanel_Assets")->mapToScene({0, 0});
        const bool wide = c.width >= 600;
        EXPECT_EQ(assets.x() > liabilities.x(), wide);
        EXPECT_EQ(assets.y() > liabilities.y(), !wide);
        // The one line is a credit, so Liabilities has a row and Assets has none. Equal heights
        // for the totals therefore show that the shorter panel is stretched.
        if (wide)
            EXPECT_EQ(h.item("reportViewPanelTotal_Liabilities")->mapToScene({0, 0}).y(),
                      h.item("reportViewPanelTotal_Assets")->mapToScene({0, 0}).y())
                << "a panel of one row beside an empty one";
    }
    h.load("import QtQuick\nItem {}");
}

// 599 and 600 are the widths on either side of the switch between the forms. The Balance Sheet
// shows the same texts in both, so its hidden list is empty and its form is told by where the
// panels stand.
INSTANTIATE_TEST_SUITE_P(
    SavedStatementBodies, SavedStatementBodiesWidths,
    ::testing::Values(
        WidthCase{
            "trialBalance", 599, {"As on 31 Mar 2025", "Balance", "₹1,500.00", "Dr ₹0.00"}, {"1,500.00"}},
        WidthCase{"trialBalance",
                  600,
                  {"As on 31 Mar 2025", "Debit", "Credit", "1,500.00"},
                  {"Balance", "₹1,500.00"}},
        WidthCase{"profitLoss", 599, {"Net Profit", "₹1,500.00", "Income (Cr)"}, {"Nett Profit", "1,500.00"}},
        WidthCase{"profitLoss", 600, {"Nett Profit", "1,500.00", "Income (Cr)"}, {"Net Profit", "₹1,500.00"}},
        WidthCase{"balanceSheet", 599, {"As at 31 Mar 2025", "Liabilities", "Assets", "₹1,500.00"}, {}},
        WidthCase{"balanceSheet", 600, {"As at 31 Mar 2025", "Liabilities", "Assets", "₹1,500.00"}, {}}),
    [](const ::testing::TestParamInfo<WidthCase> &info) {
        // Gives names such as trialBalance_599. Test names may hold only letters, digits and
        // underscores, which these types and widths keep to.
        return std::string(info.param.type) + "_" + std::to_string(info.param.width);
    });

} // namespace

} // namespace zuvo::test
