// Pictures of the stock calculation screen with its three cards and rows, the stock summary wide
// and narrow, and the month picker open, over canned replies; taken when ZUVO_SCREENSHOT_DIR names
// a folder (scripts/screenshots runs them under Xvfb).
#include "platform/app_brightness.h"
#include "screens/analysis/stock_calculation_screen_state.h"
#include "screens/analysis/stock_summary_screen_state.h"
#include "stock_fixture_company.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"

#include <QDir>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// Loads the two stock screens over one fixed table of items and saves what they draw as image
// files. The table feeds the query replies, the service's closing reply and the summary's item
// list, so the pictures agree with each other. A test loads a page, waits for the state's busy
// flag to drop, drives the state directly and then saves the window. Ports and clock are shared by
// the whole process, so they are put in before a page is loaded and taken out after it has been
// replaced.
struct CannedItem
{
    const char *guid, *name, *method, *unit, *group;
    double qty, value;
};

// The rows cover the cases that look different on screen: three costing methods, a negative
// quantity with no value, a zero quantity with a value of 0.004, an item without a group, and a
// name with characters outside ASCII.
const CannedItem kItems[] = {
    {"c1", "Copper Wire 2.5mm", "Avg. Cost", "Mtr", "Wires", 1250, 118750},
    {"c2", "Steel Rod 12mm", "FIFO", "Nos", "Metals", 340, 221000},
    {"c3", "Aluminium Sheet", "Avg. Cost", "Kg", "Metals", 86.5, 25950},
    {"c4", "PVC Conduit", "LIFO", "Nos", "Fittings", -12, 0},
    {"c5", "Brass Fitting ½\"", "Avg. Cost", "Nos", "Fittings", 410, 16400},
    {"c6", "Insulation Tape", "Avg. Cost", "Nos", "", 0, 0.004},
    {"c7", "Switch Board 6-way", "Avg. Cost", "Nos", "Finished Goods", 42, 75600},
};

// Picks the reply by a fragment of the statement, and the first match wins: a statement that holds
// both the closing table and "AS item_name" gets closing rows. A statement that matches nothing
// gets an empty array, which reads as a query without rows. Rewording one of these fragments in a
// query would therefore empty the picture without an error.
Json cannedRows(const QString &sql, const Json &args)
{
    Json rows = Json::array();
    if (sql.contains(QLatin1String("FROM stock_item_closing_balance"))) {
        for (const CannedItem &i : kItems)
            rows.push_back({{"item_name", i.name},
                            {"guid", i.guid},
                            {"amount", i.value},
                            {"qty", i.qty},
                            {"rate", i.qty != 0 ? i.value / i.qty : 0}});
    } else if (sql.contains(QLatin1String("AS item_name"))) {
        for (const CannedItem &i : kItems)
            rows.push_back({{"stock_item_guid", i.guid},
                            {"item_name", i.name},
                            {"costing_method", i.method},
                            {"unit", i.unit},
                            {"parent_name", i.group}});
    } else if (sql.contains(QLatin1String("FROM godown_stock_closing"))) {
        // The godown-wise figures run a little apart from the stored closings.
        for (const CannedItem &i : kItems)
            rows.push_back({{"stock_item_guid", i.guid},
                            {"godown_name", "Main Location"},
                            {"batch_name", nullptr},
                            {"quantity", i.qty},
                            {"rate", nullptr},
                            {"amount", i.value * 0.98}});
    }
    return rows;
}

// Starts from the default ports and replaces four of them. The lambdas capture nothing and take
// their parameters by value, so a suspended coroutine never reaches back into a closure that has
// gone.
StockCalculationScreenState::Ports calculationPorts()
{
    auto ports = StockCalculationScreenState::defaultPorts();
    ports.selectedCompanyGuid = []() -> QCoro::Task<std::optional<QString>> {
        co_return QStringLiteral("g-1");
    };
    ports.companyMeta = [](QString) -> QCoro::Task<Json> {
        Json meta = Json::object();
        meta["company_name"] = "Mehta Electricals Pvt Ltd";
        co_return meta;
    };
    ports.readQuery = [](QString, QString sql, Json args) -> QCoro::Task<Json> {
        co_return cannedRows(sql, args);
    };
    ports.stockClosing = [](QString, QString) -> QCoro::Task<Json> {
        Json items = Json::array();
        double total = 0;
        for (const CannedItem &i : kItems) {
            // Steel Rod alone is moved away from the godown-wise amount: 221000 * 0.98 + 1520 =
            // 218100 against 216580. The comparison thus has one item that differs among others
            // that agree. The guid is wrapped in a std::string so that the text is compared and
            // not the pointers.
            const double value = std::string(i.guid) == "c2" ? i.value * 0.98 + 1520 : i.value * 0.98;
            total += value;
            items.push_back({{"guid", i.guid}, {"name", i.name}, {"value", value}});
        }
        Json reply = Json::object();
        reply["items"] = items;
        reply["total"] = total;
        // Must be kept equal to the number of rows in kItems.
        reply["item_count"] = 7;
        co_return reply;
    };
    return ports;
}

// Starts from a blank set of ports, unlike the calculation's, so a port the summary comes to need
// has to be filled in here as well.
StockSummaryScreenState::Ports summaryPorts()
{
    StockSummaryScreenState::Ports ports;
    ports.selectedCompany = []() -> QCoro::Task<std::optional<SqlRow>> {
        co_return SqlRow{{"company_guid", "g-1"}, {"company_name", "Mehta Electricals Pvt Ltd"}};
    };
    // Newest first, with gaps and over three calendar years, so the open picker has both listed
    // and missing months to draw.
    ports.availableMonths = [](QString) -> QCoro::Task<QStringList> {
        co_return QStringList{"20250331", "20250228", "20250131", "20241231",
                              "20240930", "20240331", "20231231", "20230331"};
    };
    // The month asked for is ignored: the same items come back for each one.
    ports.closingStock = [](QString, std::optional<QString>) -> QCoro::Task<QList<StockItemInfo>> {
        QList<StockItemInfo> items;
        for (const CannedItem &c : kItems) {
            StockItemInfo i;
            i.itemName = c.name;
            i.stockItemGuid = c.guid;
            i.unit = c.unit;
            i.parentName = c.group;
            i.closingQty = c.qty;
            i.closingValue = c.value;
            i.closingRate = c.qty != 0 ? c.value / c.qty : 0;
            items.append(i);
        }
        co_return items;
    };
    // Raw Material holds no item itself. Its figure comes from below: Metals with 221000 + 25950
    // and Wires with 118750 make 365700.
    ports.stockGroups = [](QString) -> QCoro::Task<QList<StockGroupRecord>> {
        co_return QList<StockGroupRecord>{{{"name", "Raw Material"}, {"parent", "Primary"}, {"guid", "1"}},
                                          {{"name", "Metals"}, {"parent", "Raw Material"}, {"guid", "2"}},
                                          {{"name", "Wires"}, {"parent", "Raw Material"}, {"guid", "3"}},
                                          {{"name", "Fittings"}, {"parent", ""}, {"guid", "4"}},
                                          {{"name", "Finished Goods"}, {"parent", ""}, {"guid", "5"}}};
    };
    return ports;
}

// Goes in front of each page's source. The Material import is needed because the pages set the
// attached Material.theme.
const char kTheme[] = "import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n";

class StockPictures : public ::testing::Test
{
protected:
    // A skip here keeps the test's body from running, but TearDown still runs, so it must cope
    // with ports and clock that were never put in.
    void SetUp() override
    {
        dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
        QDir().mkpath(dir);
        AppBrightness::set(AppBrightness::Light);
        installFakeClock(QDateTime(QDate(2025, 2, 15), QTime(10, 0)));
        StockCalculationScreenState::setPortsForTest(calculationPorts());
        StockSummaryScreenState::setPortsForTest(summaryPorts());
    }
    void TearDown() override
    {
        // The empty item replaces the page while the canned ports and the clock are still in
        // force.
        h.load("import QtQuick\nItem {}");
        StockCalculationScreenState::setPortsForTest(std::nullopt);
        StockSummaryScreenState::setPortsForTest(std::nullopt);
        Clock::setInstance(nullptr);
    }
    void save(const char *file)
    {
        // Lets the page finish drawing before the grab. A failed write is reported without
        // stopping the test, so the later pictures are still taken.
        h.settle(300);
        EXPECT_TRUE(h.grab().save(QDir(dir).filePath(QString::fromLatin1(file))));
    }
    QString dir;
    QmlHarness h{QmlHarness::Engine::Program};
};

TEST_F(StockPictures, CalculationWithResultsGodownWiseAndComparison)
{
    QQuickItem *page =
        h.load(QByteArray(kTheme) + "StockCalculationScreen { Material.theme: Material.Light }");
    ASSERT_NE(page, nullptr);
    resizeScreen(page, 900, 1000);
    auto *calc = page->property("calcState").value<StockCalculationScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !calc->loading(); }));
    calc->setAsOnDate(QDate(2025, 3, 31));
    // The three runs go one after another, each waited for before the next starts, so the picture
    // has all their results. Each wait relies on the call having raised its busy flag by the time
    // it returns; otherwise it could end before the run has begun.
    calc->calculateGodownWise();
    ASSERT_TRUE(settleUntil([&] { return !calc->godownWiseRunning(); }));
    calc->server()->calculateViaApi();
    ASSERT_TRUE(settleUntil([&] { return !calc->server()->apiRunning(); }));
    calc->calculate();
    ASSERT_TRUE(settleUntil([&] { return !calc->calculating(); }));
    save("stock-calculation.png");
}

TEST_F(StockPictures, SummaryWideNarrowAndThePicker)
{
    QQuickItem *page = h.load(QByteArray(kTheme) + "StockSummaryScreen { Material.theme: Material.Light }");
    ASSERT_NE(page, nullptr);
    resizeScreen(page, 1280, 760);
    auto *summary = page->property("summaryState").value<StockSummaryScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !summary->loading(); }));
    save("stock-summary-1280.png");
    summary->drillInto("Raw Material");
    save("stock-summary-1280-raw-material.png");
    summary->jumpToCrumb(-1);
    // The page already loaded is narrowed, not loaded again, so this picture also depends on the
    // layout following a change of width.
    resizeScreen(page, 400, 760);
    save("stock-summary-400.png");
    QMetaObject::invokeMethod(h.item("stockSummaryMonthChip"), "clicked");
    save("stock-month-picker.png");
}

} // namespace

} // namespace zuvo::test
