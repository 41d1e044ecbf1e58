// The metric report exports: the stock items screen's table, workbook (read back by openpyxl), XML
// and file names that stay in the temporary folder; the report PDF's text, name and preview pages;
// a failed share shown; and the initials and date chip of the export screen.

#include "screens/mobile/dashboard_fakes.h"
#include "screens/mobile/excel_export_screen_state.h"
#include "screens/mobile/pdf_export_screen_state.h"
#include "support/fake_clock.h"
#include "support/pdf_pages.h"
#include "utils/json.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace zuvo::test {

namespace {

// Drives the two export screen states without a window: their share, print, notice and failure
// ports are replaced by fakes that write to one shared record, and the files and bytes they
// produce are read back. The fixture points TMPDIR at a folder of its own before a state is made,
// so the export paths land there and can be compared with it. Shares are coroutines, so a test
// starts one and pumps the event loop until the record changes. The workbook is read by a separate
// Python process, which keeps the check independent of the code that wrote it.
QString debianPython()
{
    // The absolute path wins, so a different python3 earlier on the PATH, perhaps one without
    // openpyxl, is not picked up. The bare name is looked up through the PATH when that file does
    // not exist.
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

// Prints the active sheet as one JSON array of rows. max_col=5 makes every row five cells wide, so
// a blank row still arrives, as five nulls, and keeps the row numbers of the test right.
const char kReader[] = R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
print(json.dumps([[c.value for c in row] for row in ws.iter_rows(max_col=5)]))
)PY";

QVariantList twoItems()
{
    // The second item leaves out keys on purpose (category, units, tax rates, purchases), so the
    // handling of absent text and absent numbers runs beside a full item. gst_rate is text here
    // while cgst_rate is a number, and the table formats them differently: "12%" and "6.00".
    return {QVariantMap{{"name", "Ghee 1L"},
                        {"parent", "Dairy"},
                        {"category", "Food"},
                        {"base_units", "Nos"},
                        {"gst_rate", "12"},
                        {"cgst_rate", 6},
                        {"total_sales", 1500.5},
                        {"total_purchase", 2000},
                        {"stock_group", "Dairy"},
                        {"quantity", 12},
                        {"rate", 450},
                        {"closing_value", 5400}},
            QVariantMap{{"name", "Toor Dal"},
                        {"parent", "Grocery"},
                        {"total_sales", 900},
                        {"quantity", 3},
                        {"rate", 100},
                        {"closing_value", 300}}};
}

struct ExportFakes
{
    QStringList shared, notices, failures;
    // Read by fakeShare on each call, so it has to be set before the share is started.
    bool failShare = false;
};

// Records the request before it may throw, so a failed share still leaves its entry and a test can
// tell that it was tried. The text is taken by value because a coroutine keeps its own copy of
// such a parameter.
QCoro::Task<> fakeShare(ExportFakes *f, QString what)
{
    f->shared << what;
    // Thrown inside a coroutine, the exception is kept in the task and comes out where the task is
    // awaited, not at the call.
    if (f->failShare)
        throw std::runtime_error("the share sheet is gone");
    co_return;
}

class MetricReportExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // Kept before the variable is overwritten, as TearDown puts it back. The folder itself was
        // made with the fixture, so it lies under the former temporary folder.
        oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toUtf8());
        // The paths of one call are joined into one entry, so the number of entries is the number
        // of share calls, however many files each carries.
        ExcelExportScreenState::setPortsForTest(ExcelExportScreenState::Ports{
            [this](QStringList paths) { return fakeShare(&fakes, paths.join(';')); },
            [this](QByteArray, QString name) { return fakeShare(&fakes, name); },
            [this](QString text, QString) { fakes.notices << text; },
            [this](std::exception_ptr, QString phrase) { fakes.failures << phrase; }});
        // The ports are given by position, and here the failure port stands before the notice
        // port, the reverse of the workbook's. A print is recorded with a prefix to tell it from a
        // share of the same name.
        PdfExportScreenState::setPortsForTest(PdfExportScreenState::Ports{
            [this](QByteArray, QString name) { return fakeShare(&fakes, name); },
            [this](QByteArray, QString name) { return fakeShare(&fakes, "print " + name); },
            [this](std::exception_ptr, QString phrase) { fakes.failures << phrase; },
            [this](QString text) { fakes.notices << text; }});
    }
    void TearDown() override
    {
        // The lambdas hold a pointer to this fixture, so they must be gone before it is destroyed
        // and a later test makes a state.
        ExcelExportScreenState::setPortsForTest(std::nullopt);
        PdfExportScreenState::setPortsForTest(std::nullopt);
        qputenv("TMPDIR", oldTmp);
    }
    std::unique_ptr<ExcelExportScreenState> excel(const QString &company)
    {
        auto s = std::make_unique<ExcelExportScreenState>();
        // setProperty takes names as text: one that no longer exists makes a dynamic property and
        // returns false, so a renamed property shows up here as failing expectations, not as a
        // build error.
        s->setProperty("companyName", company);
        s->setProperty("items", twoItems());
        return s;
    }
    std::unique_ptr<PdfExportScreenState> report(const QString &company)
    {
        auto s = std::make_unique<PdfExportScreenState>();
        QImage card(300, 120, QImage::Format_RGB32);
        card.fill(Qt::darkCyan);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        card.save(&buffer, "PNG");
        s->setMetric("sales");
        s->setProperty("companyName", company);
        s->setProperty("valueText", "10.16");
        s->setProperty("unitText", "L");
        s->setProperty("revenue", 1016000.0);
        s->setProperty("expense", 970000.0);
        s->setProperty("profit", 46000.0);
        s->setProperty("fromDate", QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
        s->setProperty("toDate", QDateTime(QDate(2025, 3, 31), QTime(0, 0)));
        s->setProperty("images", QVariantList{png, png, png, png, png});
        return s;
    }

    // Removed with its contents when the fixture is destroyed, after TearDown, which is why no
    // test deletes its files.
    QTemporaryDir temp;
    QByteArray oldTmp;
    ExportFakes fakes;
};

TEST_F(MetricReportExport, TheTableShowsEveryItemUnderTheSixteenHeaders)
{
    const auto s = excel("Brightwell Traders Pvt Ltd");
    EXPECT_EQ(s->headers().size(), 16);
    const QVariantList rows = s->rows();
    ASSERT_EQ(rows.size(), 2);
    const QStringList first = rows[0].toMap()["cells"].toStringList();
    ASSERT_EQ(first.size(), 16);
    EXPECT_EQ(first[0], "1");
    EXPECT_EQ(first[1], "Ghee 1L");
    EXPECT_EQ(first[6], "12%");
    EXPECT_EQ(first[7], "6.00");
    EXPECT_EQ(first[13], "1,500.50");
    EXPECT_EQ(first[15], "-499.50"); // bought for more than it sold
    EXPECT_TRUE(rows[0].toMap()["profitNegative"].toBool());
    const QStringList second = rows[1].toMap()["cells"].toStringList();
    EXPECT_EQ(second[6], ""); // an absent text key is empty, an absent number 0.00
    EXPECT_EQ(second[12], "0.00");
    // With sales of 900 and no purchase figure there is no loss, so the flag stays false.
    EXPECT_FALSE(rows[1].toMap()["profitNegative"].toBool());
}

TEST_F(MetricReportExport, TheSavedWorkbookOpensInOpenpyxl)
{
    const auto s = excel("Brightwell Traders Pvt Ltd");
    s->saveFile();
    pumpUntil([&] { return !fakes.shared.isEmpty(); });
    // Each space of the company name becomes an underscore, then the fixed tail follows.
    const QString path = QDir(temp.path()).filePath("Brightwell_Traders_Pvt_Ltd_stock_items.xlsx");
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(fakes.shared, QStringList{path});
    EXPECT_EQ(fakes.notices, QStringList{"Saved to " + path});
    QProcess python;
    python.start(debianPython(), {QStringLiteral("-c"), QString::fromLatin1(kReader), path});
    // Also false when the program could not be started, so a machine without Python fails here and
    // not at the parsing.
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const Json cells = json::parse(python.readAllStandardOutput());
    // Title, blank row, header row and two items.
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0][0], "Stock Items Report - Brightwell Traders Pvt Ltd");
    EXPECT_TRUE(cells[1][0].is_null());
    EXPECT_EQ(cells[2], Json::parse(R"(["Name","Group","Quantity","Rate","Value"])"));
    EXPECT_EQ(cells[3][0], "Ghee 1L");
    EXPECT_EQ(cells[3][1], "Dairy");
    EXPECT_EQ(cells[3][4], 5400); // a number cell
    EXPECT_EQ(cells[4][0], "Toor Dal");
}

TEST_F(MetricReportExport, TheXmlHasAStockReportOfTwoItems)
{
    const auto s = excel("Brightwell Traders Pvt Ltd");
    s->exportAsXml();
    const QString path = QDir(temp.path()).filePath("Brightwell_Traders_Pvt_Ltd_stock_items.xml");
    ASSERT_TRUE(QFile::exists(path));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.toStdString().c_str()));
    const pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "StockReport");
    int items = 0;
    for (pugi::xml_node n = root.child("StockItem"); n; n = n.next_sibling("StockItem"))
        ++items;
    EXPECT_EQ(items, 2);
}

TEST_F(MetricReportExport, ACompanyNameCanNeverLeaveTheTemporaryFolder)
{
    // A name with separators and a step up, one with backslashes, and an empty one. A separator
    // left in the file name would change the folder compared below.
    for (const QString &company :
         {QStringLiteral("Bright/well ../Traders"), QStringLiteral("..\\..\\x"), QStringLiteral("")}) {
        SCOPED_TRACE(company.toStdString());
        const auto s = excel(company);
        s->saveFile();
        s->exportAsXml();
        for (const QString &path : {s->workbookPath(), s->xmlPath()}) {
            EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(temp.path()).absoluteFilePath());
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        }
    }
    // The paths are asked for without an export, so they follow from the company name alone. An
    // empty name leaves just the fixed tail; in the other, slashes and spaces become underscores
    // while the dots stay as part of the name.
    EXPECT_EQ(QFileInfo(excel("")->workbookPath()).fileName(), "_stock_items.xlsx");
    EXPECT_EQ(QFileInfo(excel("Bright/well ../Traders")->xmlPath()).fileName(),
              "Bright_well_.._Traders_stock_items.xml");
}

TEST_F(MetricReportExport, TheReportPdfCarriesItsHeadingAndTotalsAndItsPreviewItsPages)
{
    const auto s = report("Demo Company");
    EXPECT_EQ(s->fileName(), "net sales_report.pdf");
    EXPECT_EQ(s->title(), "Net Sales Report");
    const QStringList pages = pdfPages(s->documentBytes());
    ASSERT_FALSE(pages.isEmpty());
    const QString all = pages.join('\n');
    EXPECT_TRUE(all.contains("Net Sales Report"));
    EXPECT_TRUE(all.contains("Demo Company"));
    EXPECT_TRUE(all.contains("Sales / Purchases / Gross Profit"));
    EXPECT_TRUE(all.contains("1016000.00"));
    keepArtifact(s->documentBytes(), "net sales_report.pdf");

    s->buildPreview();
    EXPECT_TRUE(s->error().isEmpty());
    // Must hold before the first page is taken below.
    ASSERT_EQ(s->pages().size(), pages.size());
    const QImage first = s->pages()[0].value<QImage>();
    // 595.28 points times two is 1190.55, rounded up to 1191.
    EXPECT_EQ(first.width(), 1191); // A4 at two pixels to the point
    // 100 rows of 596 samples, every second pixel, make 59,600 looks at the band; a blank page
    // would count 0.
    int ink = 0;                    // the heading's ink in the top band of the page
    for (int y = 100; y < 200; ++y)
        for (int x = 0; x < first.width(); x += 2)
            ink += first.pixel(x, y) != QColor(Qt::white).rgb();
    EXPECT_GT(ink, 200);
    if (const QString dir = qEnvironmentVariable("ZUVO_TEST_ARTIFACTS_DIR"); !dir.isEmpty())
        first.save(QDir(dir).filePath("metric-report-preview.png"));
}

TEST_F(MetricReportExport, ASharedReportSaysSoAndAFailedShareIsShown)
{
    {
        const auto s = report("Brightwell Traders");
        s->share();
        pumpUntil([&] { return !fakes.notices.isEmpty(); });
        EXPECT_EQ(fakes.notices, QStringList{"net sales_report.pdf is ready to share"});
        EXPECT_TRUE(fakes.failures.isEmpty());
        fakes.shared.clear();
        fakes.notices.clear();
    }
    const auto s = report("Brightwell Traders");
    fakes.failShare = true;
    s->share();
    pumpUntil([&] { return !fakes.failures.isEmpty(); });
    // The entry is there although the share failed, as the fake records before it throws.
    EXPECT_EQ(fakes.shared, QStringList{"net sales_report.pdf"});
    EXPECT_EQ(fakes.failures, QStringList{"share this"});
    EXPECT_TRUE(fakes.notices.isEmpty());
    // The busy flag has to fall on the failing path too.
    EXPECT_FALSE(s->loading());
}

TEST(MetricReportExportTexts, InitialsAndTheDateChip)
{
    EXPECT_EQ(ExcelExportScreenState::_initials("Brightwell Traders"), "BT");
    EXPECT_EQ(ExcelExportScreenState::_initials("brightwell"), "B");
    EXPECT_EQ(ExcelExportScreenState::_initials(""), "S");
    // The range ends on 31 March 2026, after this fixed day, so the chip shows the day itself as
    // its end; the start, already past, is kept.
    installFakeClock(QDateTime(QDate(2025, 12, 13), QTime(11, 0)));
    const QString chip = ExcelExportScreenState::_dateRangeText(QDateTime(QDate(2025, 4, 1), QTime(0, 0)),
                                                                QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
    EXPECT_EQ(chip, "01-Apr-2025 - 13-Dec-2025");
    // The clock is shared by the process, so the fixed day must not reach later tests.
    Clock::setInstance(nullptr);
}

} // namespace
} // namespace zuvo::test
