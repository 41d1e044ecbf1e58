// The sample-data stamp and the documents that carry it: the stock items as CSV text and PDF from
// the backend's voucher masters, and the metric report PDF. The backend is a scripted server.
#include "services/api/api_cache.h"
#include "services/api/api_test_fixture.h"
#include "services/exporters/demo_export_marker.h"
#include "services/exporters/excel_export_service.h"
#include "services/exporters/pdf_export_service.h"
#include "services/session/demo_mode.h"
#include "support/pdf_pages.h"
#include "utils/wait_for.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

using namespace zuvo;
using namespace zuvo::test;

namespace {

const QString kStampTitle = QStringLiteral("SAMPLE DATA — NOT A CLIENT RECORD");

// The comma and the double quotes in the name make the stamp's company line one that CSV has to
// quote, with the inner quotes doubled. The fields not set here stay those of the first built-in
// company.
DemoCompany sampleWithCommaAndQuote()
{
    DemoCompany c = DemoCompany::all().first();
    c.name = QStringLiteral("Mehta \"Best\" Traders, Pune");
    c.businessType = QStringLiteral("Trading");
    return c;
}

// The bolt has its group only in "parent" and neither quantity nor rate, the nut has all three,
// and the washer has no group and a zero balance. So the bolt's rate must come from 250 / 10 = 25,
// and the washer's must be 0 without a division by zero.
const char kMastersReply[] =
    R"({"company":{},"stock_items":[)"
    R"({"name":"Bolt, 10 mm","parent":"Hardware","stock_group":null,"closing_balance":10,"closing_value":250},)"
    R"({"name":"Nut \"M4\"","group":"Fasteners","quantity":3,"rate":1.5,"closing_balance":3,"closing_value":4.5},)"
    R"({"name":"Washer","closing_balance":0,"closing_value":0}]})";

// The reply cache and the sample company outlive a single test, so the fixture clears both before
// and after each one. A test starts signed in and unstamped, and calls activateSample() when it
// wants the stamp.
class StampedExports : public ApiTestBase
{
protected:
    void SetUp() override
    {
        ApiTestBase::SetUp();
        // Waited for, so that the cache is empty before the test's first call: the tests ask for
        // the same "g-1", and a reply kept from an earlier one could stand in for the scripted
        // reply.
        zuvo::waitFor(ApiCache::instance().resetForTest());
        DemoMode::resetForTest();
        signIn();
    }
    void TearDown() override
    {
        // An active sample company left behind would stamp the exports of later tests.
        DemoMode::resetForTest();
        zuvo::waitFor(ApiCache::instance().resetForTest());
        ApiTestBase::TearDown();
    }
    static void activateSample() { DemoMode::isActiveNotifier().setValue(sampleWithCommaAndQuote()); }
};

TEST_F(StampedExports, WithoutASampleCompanyTheStampIsNeutral)
{
    EXPECT_TRUE(DemoExportMarker::spreadsheetHeaderRows().isEmpty());
    const std::vector<PdfBlockPtr> blocks{pdf::gap(1), pdf::gap(2)};
    // The blocks are compared as pointers: with no stamp the very same blocks must come back, in
    // the same order, not rebuilt ones.
    EXPECT_EQ(DemoExportMarker::withBanner(blocks), blocks);
    EXPECT_FALSE(DemoExportMarker::pageBackground());
    EXPECT_FALSE(DemoExportMarker::pageTheme().background);
    EXPECT_EQ(DemoExportMarker::pageTheme().margins, QMarginsF(56.69, 56.69, 56.69, 56.69));
    EXPECT_EQ(DemoExportMarker::headerBanner(), nullptr);
    EXPECT_EQ(DemoExportMarker::footerLine(), nullptr);
    EXPECT_EQ(DemoExportMarker::filePrefix(), QString());
}

TEST_F(StampedExports, WithASampleCompanyTheStampHasItsFourLinesAndPieces)
{
    activateSample();
    // The fourth row is empty and parts the stamp from the report's own title.
    EXPECT_EQ(DemoExportMarker::spreadsheetHeaderRows(),
              (QStringList{
                  kStampTitle, QStringLiteral("Sample company: Mehta \"Best\" Traders, Pune (Trading)"),
                  QStringLiteral("Period: FY 2024-25 and FY 2025-26. Figures are fictional."), QString()}));
    const std::vector<PdfBlockPtr> banner = DemoExportMarker::withBanner({});
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_NE(banner[0], nullptr);
    // Margins other than the default show that the theme takes them over as given and only adds
    // the background.
    const QMarginsF given(34, 30, 34, 24);
    const PdfPageTheme theme = DemoExportMarker::pageTheme(given);
    EXPECT_EQ(theme.margins, given);
    EXPECT_TRUE(theme.background);
    EXPECT_NE(DemoExportMarker::footerLine(), nullptr);
    EXPECT_EQ(DemoExportMarker::filePrefix(), QStringLiteral("SAMPLE_"));
    // Leaving sample mode affects only what is built afterwards.
    DemoMode::resetForTest();
    EXPECT_EQ(DemoExportMarker::filePrefix(), QString());
}

TEST_F(StampedExports, StockItemsCsvCompletesTheRowsAndQuotesWhatNeedsIt)
{
    server.replyOk(kMastersReply);
    const ExcelExportResult r = zuvo::waitFor(
        ExcelExportService::generateStockItemsExcel(QStringLiteral("g-1"), QStringLiteral("Mehta, Sons")));
    // The title stands unquoted in spite of its comma, while cells are quoted for a comma or a
    // quote: Nut "M4" becomes "Nut ""M4""". The bolt's quantity is its closing balance, 10.0, and
    // its rate 250 / 10 = 25.0; the nut's 3 and 1.5 stay as the backend sent them.
    EXPECT_EQ(QString::fromUtf8(r.bytes), QStringLiteral("Stock Items Report - Mehta, Sons\n\n"
                                                         "Name,Group,Quantity,Rate,Value\n"
                                                         "\"Bolt, 10 mm\",Hardware,10.0,25.0,250\n"
                                                         "\"Nut \"\"M4\"\"\",Fasteners,3,1.5,4.5\n"
                                                         "Washer,,0.0,0,0\n"));
    ASSERT_EQ(r.rows.size(), 3u);
    // The rows returned beside the text are completed in the same way. An item with no group keeps
    // a null here, which the text shows as an empty field.
    EXPECT_EQ(r.rows[0]["quantity"], 10.0);
    EXPECT_EQ(r.rows[0]["rate"], 25.0);
    EXPECT_EQ(r.rows[0]["stock_group"], "Hardware");
    EXPECT_TRUE(r.rows[2]["stock_group"].is_null());
    EXPECT_EQ(r.rows[2]["rate"], 0);
}

TEST_F(StampedExports, StockItemsCsvOfAFailedCallHasTheTitleAndHeadingsOnly)
{
    // Two ways to fail: an HTTP error, and a 200 reply whose closing value is a text that is no
    // number. In the second case the item does not appear with a value of 0: no row comes back at
    // all, and nothing is thrown.
    for (const ScriptedReply &reply :
         {ScriptedReply{500, R"({"ok":false,"error":{"code":"internal","message":"down"}})"},
          ScriptedReply{200, R"({"ok":true,"data":{"stock_items":[{"name":"X","closing_value":"abc"}]}})"}}) {
        // Both rounds ask for the same company, so the cache is emptied before each scripted
        // reply.
        zuvo::waitFor(ApiCache::instance().resetForTest());
        server.reply(reply);
        const ExcelExportResult r = zuvo::waitFor(
            ExcelExportService::generateStockItemsExcel(QStringLiteral("g-1"), QStringLiteral("Mehta")));
        EXPECT_EQ(QString::fromUtf8(r.bytes),
                  QStringLiteral("Stock Items Report - Mehta\n\nName,Group,Quantity,Rate,Value\n"));
        EXPECT_TRUE(r.rows.empty());
    }
}

TEST_F(StampedExports, StockItemsCsvOfASampleCompanyStartsWithTheQuotedStamp)
{
    activateSample();
    server.replyOk(kMastersReply);
    const ExcelExportResult r = zuvo::waitFor(
        ExcelExportService::generateStockItemsExcel(QStringLiteral("g-1"), QStringLiteral("Mehta, Sons")));
    const QStringList lines = QString::fromUtf8(r.bytes).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], kStampTitle);
    EXPECT_EQ(lines[1], QStringLiteral("\"Sample company: Mehta \"\"Best\"\" Traders, Pune (Trading)\""));
    EXPECT_EQ(lines[2], QStringLiteral("Period: FY 2024-25 and FY 2025-26. Figures are fictional."));
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(lines[4], QStringLiteral("Stock Items Report - Mehta, Sons"));
}

TEST_F(StampedExports, StockItemsPdfShowsTheGroupAndValueOfTheCsv)
{
    server.replyOk(kMastersReply);
    // The rows are fetched once and handed to the generator, so one scripted reply serves both
    // documents built here.
    const Json rows = zuvo::waitFor(ExcelExportService::_fetchStockItems(QStringLiteral("g-1")));
    const QByteArray plain =
        zuvo::waitFor(PdfExportService::generateStockItemsPdf(QStringLiteral("Mehta"), rows));
    const QStringList pages = pdfPages(plain);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Stock Items - Mehta")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("SAMPLE")));
    // "stock_group" filled from "parent"; the value is the closing value, not the quantity.
    static const QRegularExpression bolt(
        QStringLiteral("Bolt, 10 mm\\s+Hardware\\s+10\\.0\\s+25\\.0\\s+250\\b"));
    // The white space between the cells depends on the text extraction, so any amount of it
    // matches. The word boundary at the end keeps 250 from matching the start of a longer number
    // such as 2500.
    EXPECT_TRUE(bolt.match(pages[0]).hasMatch()) << pages[0].toStdString();

    activateSample();
    Json many = Json::array();
    // The three items are repeated to 90 rows, enough to run over a page, because the stamp has to
    // be seen after the first page as well.
    for (int i = 0; i < 90; ++i)
        many.push_back(rows[i % 3]);
    const QByteArray stamped =
        zuvo::waitFor(PdfExportService::generateStockItemsPdf(QStringLiteral("Mehta"), many));
    keepArtifact(stamped, QStringLiteral("stock_items_sample.pdf"));
    const QStringList stampedPages = pdfPages(stamped);
    ASSERT_GE(stampedPages.size(), 2);
    EXPECT_TRUE(stampedPages[0].contains(QStringLiteral("Generated from the built-in sample company")));
    // Compares positions in the page's text: the banner comes ahead of the report title. A stamp
    // not found would give -1, which is smaller too; the loop below is what proves that it is
    // there.
    EXPECT_LT(stampedPages[0].indexOf(kStampTitle),
              stampedPages[0].indexOf(QStringLiteral("Stock Items - ")));
    for (const QString &page : stampedPages)
        EXPECT_TRUE(page.contains(kStampTitle));
}

QByteArray pngOf(int w, int h)
{
    // A new QImage holds undefined pixels, so it is filled before it is saved.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(0x2D, 0x8B, 0xE0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(StampedExports, MetricReportShowsTheTotalAndSummaryAndOnlyTheImagesGiven)
{
    Company company;
    company.company_name = QStringLiteral("Mehta & Sons");
    // Day and month differ in both dates and have one digit each, so the expected 5/7/2024 -
    // 9/3/2025 shows the day first and no leading zeros.
    const DateRangeFilter range = DateRangeFilter::custom(QDateTime(QDate(2024, 7, 5), QTime(0, 0)),
                                                          QDateTime(QDate(2025, 3, 9), QTime(0, 0)));
    const ReportValue value{QStringLiteral("12.34"), QStringLiteral("L")};
    // Sales, purchases and their difference: 1000 - 1250.5 = -250.5. The loss checks that a
    // negative figure keeps its sign on the page.
    const RevenueExpenseProfitData totals{1000, 1250.5, -250.5};
    const QByteArray bare = zuvo::waitFor(
        PdfExportService::generateReportPdf({}, company, range, ReportMetric::profit, value, totals));
    const QStringList pages = pdfPages(bare);
    ASSERT_EQ(pages.size(), 1);
    for (const char *text :
         {"Gross Profit Report", "Mehta & Sons", "5/7/2024 - 9/3/2025", "Total Gross Profit", "12.34 L",
          "Sales / Purchases / Gross Profit", "Purchases", "1000.00", "1250.50", "-250.50"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text;
    // The figures are the P&L's sales, purchases and gross profit, named so; the stock report's third
    // is sales less purchases.
    for (const char *vague : {"Revenue", "Expense"})
        EXPECT_FALSE(pages[0].contains(QString::fromUtf8(vague))) << vague;
    const QStringList stock = pdfPages(zuvo::waitFor(
        PdfExportService::generateReportPdf({}, company, range, ReportMetric::stock, value, totals)));
    ASSERT_EQ(stock.size(), 1);
    EXPECT_TRUE(stock[0].contains(QStringLiteral("Sales less Purchases")));
    EXPECT_FALSE(stock[0].contains(QStringLiteral("Gross Profit")));
    // Searches the raw bytes of the file, where an embedded picture shows as an image object. The
    // same search finds one in the report with charts below, so finding none here is a real
    // result.
    EXPECT_FALSE(bare.contains("/Subtype /Image"));

    activateSample();
    const QByteArray withCharts = zuvo::waitFor(
        PdfExportService::generateReportPdf({pngOf(800, 400), pngOf(300, 600)}, company,
                                            DateRangeFilter::ytd(), ReportMetric::sales, value, totals));
    keepArtifact(withCharts, QStringLiteral("metric_report_sample.pdf"));
    EXPECT_TRUE(withCharts.contains("/Subtype /Image"));
    const QStringList stamped = pdfPages(withCharts);
    ASSERT_FALSE(stamped.isEmpty());
    EXPECT_TRUE(stamped[0].contains(QStringLiteral("Net Sales Report")));
    EXPECT_TRUE(stamped[0].contains(QStringLiteral("Year to Date")));
    for (const QString &page : stamped)
        EXPECT_TRUE(page.contains(kStampTitle));

    // Bytes that are no image are not skipped: the exception reaches the caller through the wait,
    // and no report is returned.
    EXPECT_THROW(zuvo::waitFor(PdfExportService::generateReportPdf({QByteArray("no image here")}, company,
                                                                   range, ReportMetric::gst, value, totals)),
                 std::invalid_argument);
}

TEST(DateRangeFilterText, ShowsTheKindOrTheTwoDates)
{
    EXPECT_EQ(DateRangeFilter::ytd(QDateTime(QDate(2026, 1, 15), QTime(10, 30))).displayText(),
              QStringLiteral("Year to Date"));
    // The moment is passed in, so the result does not depend on the day the test runs. The year
    // starts on 1 April: 15 January 2026 still belongs to the one begun on 1 April 2025.
    const DateRangeFilter ytd = DateRangeFilter::ytd(QDateTime(QDate(2026, 1, 15), QTime(10, 30)));
    EXPECT_EQ(ytd.from, QDateTime(QDate(2025, 4, 1), QTime(0, 0)));
    // A range whose start lies after its end is shown as given.
    EXPECT_EQ(
        DateRangeFilter::custom(QDateTime(QDate(2025, 3, 9), QTime()), QDateTime(QDate(2024, 7, 5), QTime()))
            .displayText(),
        QStringLiteral("9/3/2025 - 5/7/2024"));
}

} // namespace
