// A free-form answer's export: the suggested file name, the workbook read back with openpyxl, and
// the save that always leaves the file holding the export's bytes.

#include "services/exporters/ask_zuvo_export_service.h"
#include "services/exporters/export_file_ports.h"
#include "support/pdf_pages.h"
#include "utils/wait_for.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zuvo {
namespace {

// Passed in wherever a time is needed, so stamps are exact: 20250314_093005 in file names and
// 14-Mar-2025 in headings.
const QDateTime kNow(QDate(2025, 3, 14), QTime(9, 30, 5));

TEST(AskZuvoExport, SafeFileNames)
{
    const QString hundred(100, QLatin1Char('a'));
    // A run of unusable characters becomes one underscore: the colon and space in "Sales: Q1/Q2"
    // give Sales_Q1. A blank title gets a fallback name. The cut to 80 characters applies to the
    // title alone, so the stamp and extension survive it.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Sales: Q1/Q2"), QStringLiteral("Sales_Q1_Q2_20250314_093005.xlsx")},
        {QStringLiteral("  "), QStringLiteral("ask_zuvo_answer_20250314_093005.xlsx")},
        {QStringLiteral("a<b>c\"d\\e|f?g*h"), QStringLiteral("a_b_c_d_e_f_g_h_20250314_093005.xlsx")},
        {hundred, QString(80, QLatin1Char('a')) + QStringLiteral("_20250314_093005.xlsx")},
    };
    for (const auto &[title, name] : cases)
        EXPECT_EQ(AskZuvoExportService::safeFilename(title, QStringLiteral("xlsx"), kNow), name)
            << title.toStdString();
}

// Prints the sheet as one JSON object. openpyxl counts rows from 1 and the rows list from 0, so
// ws[7], whose cell types are taken, is rows[6], the first data row when there is a question. The
// rows are gathered before ws[7] is touched, because openpyxl creates the cells it is asked for
// and a short sheet would grow.
const char kReader[] = R"PY(
import datetime, json, sys, openpyxl
# A date cell as the sheet shows it.
shown = lambda v: v.strftime('%d-%b-%Y') if isinstance(v, datetime.datetime) else v
ws = openpyxl.load_workbook(sys.argv[1]).active
rows = [[shown(c.value) for c in r] for r in ws.iter_rows()]
print(json.dumps({'title': ws.title, 'rows': rows, 'bold': [bool(c.font.b) for c in ws[1]],
                  'types': [c.data_type for c in ws[7]], 'widths': [ws.column_dimensions[k].width for k in 'AB']}))
)PY";

// Writes the workbook to a temporary folder, has Python read it and parses what it prints. The
// folder lasts until the function returns, by which time Python is done with it. The interpreter
// that is picked needs openpyxl installed.
Json readBack(const QByteArray &bytes)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("answer.xlsx"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QProcess python;
    const QString interpreter = QFile::exists(QStringLiteral("/usr/bin/python3"))
                                    ? QStringLiteral("/usr/bin/python3")
                                    : QStringLiteral("python3");
    python.start(interpreter, {QStringLiteral("-c"), QString::fromLatin1(kReader), path});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return json::parse(python.readAllStandardOutput());
}

TEST(AskZuvoExport, TheWorkbookHoldsEveryRowAsNumbersUnderItsHeading)
{
    Json rows = Json::array();
    rows.push_back(Json{{"Party", "Acme"}, {"Amount", 1234567.891}, {"Count", 25}, {"Note", nullptr}});
    for (int i = 1; i < 900; ++i)
        rows.push_back(
            Json{{"Party", "P" + std::to_string(i)}, {"Amount", 25.0}, {"Count", i}, {"Note", "x"}});
    free_form::AskZuvoUiSpec ui;
    ui.title = QStringLiteral("Top debtors");
    const Json asked = readBack(
        AskZuvoExportService::buildExcel({QStringLiteral("Model default.")}, QStringLiteral("Acme Traders"),
                                         QStringLiteral("Top debtors?"), rows, ui, kNow));
    EXPECT_EQ(asked["title"], "Sheet1");
    const Json &r = asked["rows"];
    // Indexes are one below the sheet's row numbers: four heading lines at 0 to 3, a gap, the
    // column names at 5, the 900 data rows at 6 to 905, a gap, and the assumptions from 907.
    EXPECT_EQ(r[0][0], "Top debtors");
    EXPECT_TRUE(asked["bold"][0].get<bool>());
    EXPECT_EQ(r[1][0], "Acme Traders");
    EXPECT_EQ(r[2][0], "Question: Top debtors?");
    EXPECT_EQ(r[3][0], "Generated on 14-Mar-2025");
    // Array comparison is ordered, so the columns must keep the order the rows name them in rather
    // than come out sorted.
    EXPECT_EQ(r[5], Json::parse(R"(["Party", "Amount", "Count", "Note"])"))
        << "the header sits in row 6 after a question";
    EXPECT_DOUBLE_EQ(r[6][1].get<double>(), 1234567.891);
    EXPECT_EQ(asked["types"][1], "n");
    EXPECT_EQ(asked["types"][2], "n");
    EXPECT_EQ(r[6][2], 25);
    EXPECT_EQ(r[905][0], "P899") << "every row is exported";
    EXPECT_EQ(r[907][0], "Assumptions");
    EXPECT_EQ(r[908][0], "• Model default.");
    // The writer adds its cell padding to the width asked for.
    EXPECT_EQ(int(asked["widths"][0].get<double>()), 32);
    EXPECT_EQ(int(asked["widths"][1].get<double>()), 18);

    // With no question the lines below it move up by one, so the date is at index 2 instead of 3.
    // The spec has no title either, which brings in the default heading.
    const Json empty =
        readBack(AskZuvoExportService::buildExcel({}, QStringLiteral("No company selected"), QString(),
                                                  Json::array(), free_form::AskZuvoUiSpec(), kNow));
    EXPECT_EQ(empty["rows"][0][0], "Ask Zuvo answer");
    EXPECT_EQ(empty["rows"][2][0], "Generated on 14-Mar-2025");
    EXPECT_EQ(empty["rows"][5][0], "No rows returned.") << "the header row 5 is empty, the notice under it";
}

TEST(AskZuvoExport, ThePdfTurnsForSevenColumnsAndPrintsEveryRow)
{
    // The first three columns are fixed and the rest are named C3, C4 and on, so columns must be
    // at least 3; 7 gives C3 to C6. The large amount is in the first row alone.
    const auto rowsOf = [](int columns, int count) {
        Json rows = Json::array();
        for (int i = 0; i < count; ++i) {
            Json row = Json::object();
            row["Party"] = "P" + std::to_string(i);
            row["Amount"] = i == 0 ? 1234567.891 : 25.0;
            row["Count"] = 25;
            for (int c = 3; c < columns; ++c)
                row["C" + std::to_string(c)] = c;
            rows.push_back(row);
        }
        return rows;
    };
    free_form::AskZuvoUiSpec ui;
    ui.valueColumns = {QStringLiteral("Amount")};
    // Six columns stay on upright A4 and seven turn the page, so the two calls sit on either side
    // of the limit.
    const QByteArray upright =
        AskZuvoExportService::buildPdf({}, QStringLiteral("Acme"), QString(), rowsOf(6, 3), ui, kNow);
    // The writer rounds the A4 page to whole points.
    EXPECT_NEAR(test::pdfPageSize(upright).width(), 595.28, 0.5);
    EXPECT_NEAR(test::pdfPageSize(upright).height(), 841.89, 0.5);
    const QByteArray wide =
        AskZuvoExportService::buildPdf({QStringLiteral("Model default.")}, QStringLiteral("Acme"),
                                       QStringLiteral("Who owes?"), rowsOf(7, 900), ui, kNow);
    EXPECT_NEAR(test::pdfPageSize(wide).width(), 841.89, 0.5);
    EXPECT_NEAR(test::pdfPageSize(wide).height(), 595.28, 0.5);
    const QStringList pages = test::pdfPages(wide);
    ASSERT_FALSE(pages.isEmpty());
    const QString all = pages.join(QLatin1Char('\n'));
    EXPECT_TRUE(pages.front().contains(QLatin1String("Ask Zuvo answer")));
    EXPECT_TRUE(pages.front().contains(QLatin1String("Question: Who owes?")));
    EXPECT_TRUE(all.contains(QLatin1String("1234567.89")));
    EXPECT_TRUE(all.contains(QLatin1String("25.00")));
    EXPECT_TRUE(all.contains(QLatin1String("P899"))) << "every row is printed";
    // arg() replaces both %1 markers, so with 12 pages the last one must say Page 12 of 12.
    EXPECT_TRUE(pages.back().contains(QStringLiteral("Page %1 of %1").arg(pages.size())));
    EXPECT_TRUE(all.contains(QLatin1String("Model default.")));
}

// The fills met walking down the page at x (in points), each run of one colour taller than a grid
// line, with whether a grid line (darker than any fill) stood before it.
struct FillRun
{
    QRgb colour;
    bool ruledAbove;
};

// Scans one pixel column from top to bottom; x 30 at scale 2 is pixel 60. A run is reported when
// it reaches three pixels, 1.5 points at that scale, so thinner stripes are passed over.
std::vector<FillRun> fillsDown(const QImage &page, double xPoints, double scale)
{
    const QList<QRgb> fills{qRgb(0xFF, 0xFF, 0xFF), qRgb(0xEE, 0xEE, 0xEE), qRgb(0xF5, 0xF5, 0xF5)};
    std::vector<FillRun> runs;
    const int x = int(xPoints * scale);
    bool ruled = false;
    QRgb current = 0;
    int length = 0;
    for (int y = 0; y < page.height(); ++y) {
        const QRgb p = page.pixel(x, y) | 0xFF000000;
        if (!fills.contains(p)) {
            // Text edges and blended pixels also end a run, but it takes a grey under 0xE0 to
            // count as a grid line; the darkest fill is 0xEE. The flag stays set until a run is
            // long enough to be reported.
            ruled = ruled || qGray(p) < 0xE0;
            // Zero has no alpha, so it matches no pixel and the next fill starts again at length
            // 1.
            current = 0;
            length = 0;
            continue;
        }
        length = p == current ? length + 1 : 1;
        current = p;
        // Testing for exactly 3 reports a run once. A run of the same colour as the last one, with
        // no grid line between, is taken as its continuation, so a faint mark inside a row does
        // not split it.
        if (length == 3 && (runs.empty() || runs.back().colour != p || ruled))
            runs.push_back({p, ruled});
        if (length == 3)
            ruled = false;
    }
    return runs;
}

// The header row is grey, and every second data row is shaded across the table's whole width, each
// row between grid lines; drawn by poppler as a reader would see it.
TEST(AskZuvoExport, ThePdfShadesTheHeaderAndEveryEvenRow)
{
    Json rows = Json::array();
    for (int i = 1; i <= 5; ++i)
        rows.push_back({{"Party", "Party " + std::to_string(i)}, {"Amount", 100.5 * i}});
    free_form::AskZuvoUiSpec ui;
    ui.title = QStringLiteral("Top debtors");
    ui.valueColumns = {QStringLiteral("Amount")};
    const QByteArray pdf = AskZuvoExportService::buildPdf({}, QStringLiteral("Acme"),
                                                          QStringLiteral("Who owes?"), rows, ui, kNow);
    test::keepArtifact(pdf, QStringLiteral("ask_zuvo_shading.pdf"));
    const double scale = 2; // 144 dots per inch, two pixels a point
    const QImage page = test::pdfPageImage(pdf, 1, 144).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    const QRgb white = qRgb(0xFF, 0xFF, 0xFF), header = qRgb(0xEE, 0xEE, 0xEE),
               shade = qRgb(0xF5, 0xF5, 0xF5);
    // Inside the first cell's left padding and the last cell's right padding: no text there.
    for (const double x : {28.0 + 2, 595.28 - 28 - 2}) {
        std::vector<FillRun> runs = fillsDown(page, x, scale);
        // White runs above the table, from the margin and the headings, are skipped.
        const auto start =
            std::find_if(runs.begin(), runs.end(), [&](const FillRun &r) { return r.colour == header; });
        ASSERT_NE(start, runs.end()) << "no header fill at x " << x;
        const std::vector<QRgb> expected{header, white, shade, white, shade, white};
        // At least six, not exactly: the page below the table can add white runs. The check also
        // keeps start[i] in bounds.
        ASSERT_GE(runs.end() - start, qsizetype(expected.size())) << "at x " << x;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(start[i].colour, expected[i]) << "row " << i << " at x " << x;
            EXPECT_TRUE(start[i].ruledAbove) << "no grid line above row " << i << " at x " << x;
        }
        EXPECT_EQ(std::count_if(start, runs.end(), [&](const FillRun &r) { return r.colour != white; }), 3)
            << "nothing else is shaded at x " << x;
    }
}

TEST(AskZuvoExport, AnExportAlwaysLandsAndACancelSavesNothing)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("answer.xlsx"));
    const QByteArray bytes("new content");
    {
        // Both texts are 11 bytes long, so comparing sizes would not show that the file is stale.
        // The inner scope closes it before the export.
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray("old content")); // the same size
    }
    StockExportPorts ports = StockExportPorts::defaults();
    std::optional<QString> chosen = path;
    // Returns a path and ignores the bytes, like a dialog that saves nothing, so the file comes
    // out right only if saveExport sees to the writing. chosen is held by reference, so resetting
    // it later turns the same port into a cancel.
    ports.saveFile = [&chosen](QString, QString, QStringList,
                               QByteArray) -> QCoro::Task<std::optional<QString>> { co_return chosen; };
    EXPECT_EQ(zuvo::waitFor(saveExport(ports, QStringLiteral("Export answer as Excel"),
                                       QStringLiteral("a.xlsx"), {QStringLiteral("xlsx")}, bytes)),
              path);
    EXPECT_TRUE(fileHoldsBytes(path, bytes));

    chosen.reset();
    int writes = 0;
    ports.writeFile = [&writes](const QString &, const QByteArray &) { ++writes; };
    EXPECT_EQ(
        zuvo::waitFor(saveExport(ports, QStringLiteral("Export answer as Excel"), QStringLiteral("a.xlsx"),
                                 {QStringLiteral("xlsx")}, QByteArray("other"))),
        std::nullopt);
    EXPECT_EQ(writes, 0);
}

} // namespace
} // namespace zuvo
