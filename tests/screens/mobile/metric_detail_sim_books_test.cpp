// The metric detail screen over the backend stand-in and the simulator company synced into the
// test cluster: Net Sales for each financial year is the simulator's own Sales Accounts, the stock
// headline its closing stock, a Net Sales load sends exactly its five requests, all under way
// together, each stock item's sales are the engine's item-wise sales, and the stock chart's axis
// names every item whole on a phone.

#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "screens/main/app_date_range.h"
#include "screens/mobile/dashboard_fakes.h"
#include "screens/mobile/metric_detail_screen_state.h"
#include "screens/theme/font_scale_notifier.h"
#include "services/api/stock_api.h"
#include "services/exporters/excel_export_service.h"
#include "state/app_state.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"
#include "utils/amount_formatter.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <map>

namespace zuvo::test {
namespace {

struct Year
{
    QDate from, to;
};
// The tests pick years by index: the request test opens the first, and the phone chart shows the
// second.
const Year kYears[] = {{QDate(2024, 4, 1), QDate(2025, 3, 31)}, {QDate(2025, 4, 1), QDate(2026, 3, 31)}};

QString ymd(QDate d)
{
    return d.toString("yyyyMMdd");
}

class MetricDetailSimBooks : public SelectedSimBooksTest
{
protected:
    // Passes the year as the screen's own period, so the shared window has no part in these
    // figures. The wait can run out without an error, which is why some callers assert that
    // loading has ended.
    std::unique_ptr<MetricDetailScreenState> open(const QString &metric, const Year &y)
    {
        auto s = std::make_unique<MetricDetailScreenState>();
        s->setMetric(metric);
        s->setInitialFrom(QDateTime(y.from, QTime(0, 0)));
        s->setInitialTo(QDateTime(y.to, QTime(0, 0)));
        s->start();
        pumpUntil([&] { return !s->loading(); });
        return s;
    }
};

TEST_F(MetricDetailSimBooks, NetSalesOfEachYearIsTheSimulatorsSalesAccounts)
{
    for (const Year &y : kYears) {
        SCOPED_TRACE(ymd(y.to).toStdString());
        double sales = 0;
        // Takes the main line and skips sub-lines of the same name. If the statement has no such
        // line, sales stays 0 and the assertion below stops the test instead of comparing zeros.
        for (const TallyReportLine &line : world().statement("ProfitLoss", ymd(y.from), ymd(y.to)))
            if (!line.isSub && line.name == QLatin1String("Sales Accounts"))
                sales = line.amount;
        ASSERT_GT(sales, 0);
        const auto s = open("sales", y);
        ASSERT_FALSE(s->loading());
        // The tolerance is half of a hundredth, so sums of doubles may differ by rounding but not
        // by a whole hundredth.
        EXPECT_NEAR(s->cards()->revenue(), sales, 0.005);
        EXPECT_EQ(s->valueText(), AmountFormatter::format(sales).value);
        EXPECT_EQ(s->unitText(), AmountFormatter::format(sales).unit);
        EXPECT_FALSE(s->trend().points.isEmpty());
        EXPECT_FALSE(s->topItems().isEmpty());
    }
}

// Compares three figures: the simulator's closing stock, the sum of the items the backend serves,
// and the screen's headline. The middle one tells a wrong backend figure from a wrong display.
TEST_F(MetricDetailSimBooks, TheStockHeadlineIsTheSimulatorsClosingStock)
{
    for (const Year &y : kYears) {
        SCOPED_TRACE(ymd(y.to).toStdString());
        const double tally = world().closingStockValue(ymd(y.to));
        const QList<StockItemInfo> items =
            zuvo::waitFor(StockApi::instance().fetchCalculatedClosingStock(world().companyGuid(), ymd(y.to)));
        double served = 0;
        for (const StockItemInfo &i : items)
            served += i.closingValue;
        EXPECT_NEAR(served, tally, 0.005);
        const auto s = open("stock", y);
        EXPECT_EQ(s->valueLabel(), "Closing Stock");
        EXPECT_EQ(s->valueText(), AmountFormatter::format(tally).value);
        EXPECT_EQ(s->dates()->periodText(), "Closing: " + y.to.toString("dd-MM-yyyy"));
    }
}

TEST_F(MetricDetailSimBooks, NetSalesSendsExactlyItsFiveRequestsAllAtOnce)
{
    // The stand-in holds the two profit and loss reads until both are in: a screen that waited for
    // each reply before its next request would show a reply between them.
    BackendProcess logged(world().backendTrust(), true,
                          {QStringLiteral("--log-arrivals"), QStringLiteral("--hold-replies"),
                           QStringLiteral("getProfitLossDetailed:2")});
    ASSERT_TRUE(logged.running());
    // Comes before the screen is opened, so that its requests go to the logging process.
    logged.useForApp();
    const auto s = open("sales", kYears[0]);
    ASSERT_FALSE(s->loading());
    QStringList methods, pnl;
    for (const QString &call : logged.servedCalls()) {
        // The second word of a log line is the method and the rest is the outcome. A request
        // appears once as received and again with its result.
        const QString method = call.section(QLatin1Char(' '), 1, 1);
        const QString outcome = call.section(QLatin1Char(' '), 2);
        // Includes two reads a Net Sales load must not send, so that either of them would show up
        // as an extra entry.
        const QStringList reads{"getMetricTrend", "getSalesPurchaseTrend", "getProfitLossDetailed",
                                "getTopItems",    "getMetricValue",        "getStockClosing"};
        // Leaving out the received lines counts each request once.
        if (outcome != QLatin1String("received") && reads.contains(method))
            methods << method;
        if (method == QLatin1String("getProfitLossDetailed"))
            pnl << outcome;
    }
    // Requests under way together may finish in any order, so the names are sorted before the
    // comparison.
    methods.sort();
    EXPECT_EQ(methods, (QStringList{"getMetricTrend", "getProfitLossDetailed", "getProfitLossDetailed",
                                    "getSalesPurchaseTrend", "getTopItems"}));
    // Left in log order: both arrivals stand before the first reply, which holds only if the
    // second request did not wait for the first reply.
    EXPECT_EQ(pnl, (QStringList{"received", "received", "ok", "ok"}));
    EXPECT_EQ(s->valueLabel(), "Net Sales");
}

TEST_F(MetricDetailSimBooks, EveryStockItemsTotalSalesIsTheEnginesItemWiseSales)
{
    world().refreshBooksCopy();
    // Runs one built-in report for the company over dates from 1900 to 9999, so the totals are not
    // cut to a single year, and adds up the rows of each item.
    const auto engineTotals = [&](const char *key) {
        AskZuvoDecoded d;
        d.builtin.reportKey = QLatin1String(key);
        AskZuvoBuiltinReports engine(RavOzeDb::instance());
        const AskZuvoResult r = zuvo::waitFor(engine.run(d, world().companyGuid(), "99991231", "19000101"));
        // An EXPECT, because the lambda returns a value and a fatal assertion can only return from
        // a void function.
        EXPECT_FALSE(r.error) << key;
        std::map<std::string, double> out;
        for (const Json &row : r.rows)
            out[row["Item"].get<std::string>()] += row["Taxable Value"].get<double>();
        return out;
    };
    const std::map<std::string, double> sales = engineTotals("item_wise_sales");
    const std::map<std::string, double> purchases = engineTotals("item_wise_purchase");
    // Together with the check on items, this keeps the loop from passing with nothing to compare.
    ASSERT_FALSE(sales.empty());
    const Json items = zuvo::waitFor(ExcelExportService::_fetchStockItems(world().companyGuid()));
    ASSERT_FALSE(items.empty());
    int sold = 0;
    for (const Json &item : items) {
        const std::string name = item["name"].get<std::string>();
        SCOPED_TRACE(name);
        ASSERT_TRUE(item["total_sales"].is_number());
        // An item missing from the engine's report had no sales, so its exported total must be 0.
        EXPECT_NEAR(item["total_sales"].get<double>(), sales.count(name) ? sales.at(name) : 0.0, 0.005);
        EXPECT_NEAR(item["total_purchase"].get<double>(), purchases.count(name) ? purchases.at(name) : 0.0,
                    0.005);
        // Adds 1 for each item with sales; the check after the loop then proves that not all the
        // totals compared were zero.
        sold += item["total_sales"].get<double>() > 0;
        // Checks only that these members are present, whatever their values.
        for (const char *member : {"category", "mrp_rate", "gst_rate", "cgst_rate", "sgst_rate", "igst_rate",
                                   "opening_balance", "opening_value"})
            EXPECT_TRUE(item.contains(member)) << member;
    }
    EXPECT_GT(sold, 0);
}

// The name becomes part of the test's name and of the screenshot's file name, so it keeps to
// letters and underscores.
struct TextSize
{
    const char *name;
    double scale;
};

// The Closing Stock detail on a phone (412 × 868), its chart as bars: every item's name under its
// bar reads whole, broken onto two lines where one would cut it ("Detergent Powd…" was drawn).
class StockChartOnAPhone : public MetricDetailSimBooks, public ::testing::WithParamInterface<TextSize>
{
protected:
    void SetUp() override
    {
        MetricDetailSimBooks::SetUp();
        // A skip or fatal failure in the base setup returns only from that function, so it has to
        // be checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Kept so that TearDown can put the shared window back.
        range = AppDateRange::notifier().value();
        AppDateRange::notifier().setValue({kYears[1].from, kYears[1].to});
        zuvo::waitFor(FontScaleNotifier::instance()->setScale(GetParam().scale));
    }
    void TearDown() override
    {
        // Replaces the screen with an empty item first, so the text size and the window are not
        // reset under a live page.
        h.load("import QtQuick\nItem {}");
        FontScaleNotifier::instance()->resetForTest();
        AppDateRange::notifier().setValue(range);
        MetricDetailSimBooks::TearDown();
    }
    DateRange range;
    QmlHarness h{QmlHarness::Engine::Program};
};

TEST_P(StockChartOnAPhone, EveryItemUnderItsBarReadsWhole)
{
    QQuickItem *root =
        h.load("import QtQuick\nimport Zuvo\nItem { MetricDetailScreen { objectName: 'screen'; anchors.fill: "
               "parent; metric: 'stock'; font.pixelSize: Math.round(14 * FontScaleNotifier.textScale) } }");
    ASSERT_NE(root, nullptr);
    // The root item has no size in its QML, so the window and the item are both set to the phone's
    // size.
    root->window()->resize(412, 868);
    root->setSize(QSizeF(412, 868));
    auto *s = h.item("screen")->property("detailState").value<MetricDetailScreenState *>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !s->loading() && !s->chartLoading(); }));
    h.settle(100);
    QStringList items;
    for (const ChartDataPoint &p : s->trend().points)
        items << p.label;
    // Ten bars make the axis crowded enough for the check to mean something; the next line makes
    // sure that a long name is among them.
    ASSERT_GE(items.size(), 10) << "ten items with stock";
    ASSERT_TRUE(items.contains(QStringLiteral("Detergent Powder"))) << items.join(", ").toStdString();
    QQuickItem *canvas = h.item("reportChartCanvas");
    ASSERT_NE(canvas, nullptr);
    QStringList drawn;
    // Asks the canvas for the names it drew. They must equal the series labels in text and order,
    // so a name shortened with an ellipsis fails.
    ASSERT_TRUE(QMetaObject::invokeMethod(canvas, "slantedCategoryNames", Q_RETURN_ARG(QStringList, drawn)));
    EXPECT_EQ(drawn, items);
    // Pictures are saved only when the variable names a folder, one file per text size.
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        EXPECT_TRUE(h.grab().save(
            QDir(dir).filePath(QStringLiteral("stock-chart-phone-%1.png").arg(GetParam().name))));
    }
}

// The last argument names each case after its text size instead of a number.
INSTANTIATE_TEST_SUITE_P(TextSizes, StockChartOnAPhone,
                         ::testing::Values(TextSize{"default", 1.0}, TextSize{"extra_large", 1.3}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace zuvo::test
