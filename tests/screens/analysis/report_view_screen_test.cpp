// The saved statements viewer over scripted ports: what it asks for, the default period and the
// sheet, the strip and the empty state, company changes, failures, and overlapping loads.
#include "screens/analysis/report_view_screen_state.h"
#include "services/session/secure_storage.h"
#include "stock_fixture_company.h"
#include "support/qml_harness.h"

#include <QCoroTimer>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// Runs the event loop for a while, for replies that must not come.
void idle(int ms)
{
    QDeadlineTimer deadline(ms);
    settleUntil([&] { return deadline.hasExpired(); });
}

Json period(const char *s, const char *e)
{
    return Json{{"start_date", s}, {"end_date", e}};
}

class ReportViewScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SecureStorage::selectedCompanyGuidNotifier().setValue(std::nullopt);
        ReportViewScreenState::Ports ports;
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
            asked << QStringList{guid, from, to};
            const bool failNow = failLines;
            const int wait = delays.isEmpty() ? 0 : delays.takeFirst();
            if (wait > 0)
                co_await QCoro::sleepFor(std::chrono::milliseconds(wait));
            if (failNow)
                throw std::runtime_error("Request timed out");
            Report r;
            r.name = guid + " Capital";
            r.amount = 1500;
            Report sub = r;
            sub.is_sub = true;
            co_return std::vector<Report>{r, sub};
        };
        ports.snack = [this](std::exception_ptr) { ++snacks; };
        ReportViewScreenState::setPortsForTest(ports);
    }
    void TearDown() override
    {
        ReportViewScreenState::setPortsForTest(std::nullopt);
        SecureStorage::selectedCompanyGuidNotifier().setValue(std::nullopt);
    }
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
    bool failLines = false;
    int snacks = 0;
};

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
    EXPECT_EQ(s->body()["totalCredit"], "1,500.00");
}

TEST_F(ReportViewScreenTest, TheStripAndTheEmptyStateNameTheStatement)
{
    EXPECT_EQ(loaded("balanceSheet")->stripText(), "As at 31 Mar 2025");
    EXPECT_EQ(types.last(), "BalanceSheet");
    periods = Json::array();
    asked.clear();
    auto s = loaded("balanceSheet");
    EXPECT_FALSE(s->hasPeriods());
    EXPECT_TRUE(asked.isEmpty()) << "no period, no lines requested";
    EXPECT_EQ(s->emptyText(), "No saved Balance Sheet yet.\nSync the company to pull it from Tally.");
    EXPECT_EQ(loaded("profitLoss")->emptyText().section('\n', 0, 0), "No saved P&L yet.");
}

TEST_F(ReportViewScreenTest, WithoutAFullYearTheFirstPeriodIsSelected)
{
    periods = Json::array({period("20240501", "20240531"), period("20240401", "20240430")});
    auto s = loaded();
    EXPECT_EQ(s->selectedIndex(), 0);
    EXPECT_EQ(s->sheetSections().size(), 1);
    EXPECT_NE(s->sheetSections()[0].toMap()["title"], "FULL YEAR");
}

TEST_F(ReportViewScreenTest, ACompanyChangeReloadsAndReturnsToTheDefaultPeriod)
{
    auto s = loaded();
    s->_onPeriodChanged(0);
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    EXPECT_EQ(s->selectedIndex(), 0);
    const qsizetype before = asked.size();
    SecureStorage::selectedCompanyGuidNotifier().setValue(QString("G1"));
    idle(50);
    EXPECT_EQ(asked.size(), before) << "the GUID shown changes nothing";
    EXPECT_EQ(s->selectedIndex(), 0);

    company = "G2";
    SecureStorage::selectedCompanyGuidNotifier().setValue(QString("G2"));
    ASSERT_TRUE(settleUntil([&] { return asked.size() == before + 1 && !s->loading(); }));
    EXPECT_EQ(s->companyName(), "G2 Traders");
    EXPECT_EQ(s->selectedIndex(), 1);
}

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

TEST_F(ReportViewScreenTest, ASlowLoadForTheFirstCompanyDoesNotReplaceTheSecond)
{
    auto s = std::make_unique<ReportViewScreenState>();
    delays = {250, 0};
    s->_init();
    ASSERT_TRUE(settleUntil([&] { return asked.size() == 1; }));
    company = "G2";
    s->_init();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    idle(400);
    EXPECT_EQ(s->companyName(), "G2 Traders");
    ASSERT_EQ(s->visibleLines().size(), 1);
    EXPECT_EQ(s->visibleLines()[0].name, "G2 Capital");
}

TEST_F(ReportViewScreenTest, TheScreenDrawsTheNarrowFormBelowSixHundredPixels)
{
    QmlHarness h;
    for (const int width : {599, 600}) {
        QQuickItem *page = h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                                  "ReportViewScreen { anchors.fill: parent; reportType: 'trialBalance' }");
        ASSERT_NE(page, nullptr);
        resizeScreen(page, width, 760);
        auto *s = page->property("reportState").value<ReportViewScreenState *>();
        ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
        h.settle();
        const QStringList texts = h.visibleTexts();
        EXPECT_TRUE(texts.contains("As on 31 Mar 2025")) << width;
        EXPECT_TRUE(texts.contains("G1 Capital")) << width;
        EXPECT_EQ(texts.contains("Balance"), width == 599) << width;
        EXPECT_EQ(texts.contains("Dr ₹0.00"), width == 599) << width;
        EXPECT_EQ(texts.contains("1,500.00"), width == 600) << width;
        EXPECT_EQ(texts.contains("₹1,500.00"), width == 599) << width;
    }
    h.load("import QtQuick\nItem {}");
}

} // namespace

} // namespace zuvo::test
