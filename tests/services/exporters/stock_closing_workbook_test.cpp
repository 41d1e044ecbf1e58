// The closing-stock workbook, read back with openpyxl: its one sheet, the title block, the sorted
// item rows, the total row's style, the column widths and the clean item names.
#include "services/exporters/stock_closing_exporter.h"
#include "utils/json.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace zuvo;

namespace {

// openpyxl is the system's package: the system's interpreter, whatever else is first on PATH.
QString debianPython()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

// Every cell of the first eleven rows with its font and fill, the sheet names and the widths.
const char kReader[] = R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
cells = {}
for row in ws.iter_rows(min_row=1, max_row=11, max_col=4):
    for c in row:
        if c.value is None and not c.font.b:
            continue
        fill = c.fill.fgColor.rgb if c.fill and c.fill.fill_type == 'solid' else None
        cells[c.coordinate] = {'value': c.value, 'bold': bool(c.font.b), 'italic': bool(c.font.i),
                               'size': c.font.sz, 'fill': fill}
widths = {k: ws.column_dimensions[k].width for k in 'ABCD'}
print(json.dumps({'sheets': wb.sheetnames, 'active': ws.title, 'cells': cells, 'widths': widths}))
)PY";

// Saves the workbook, has openpyxl print it as JSON and parses that. The checks are EXPECT and not
// ASSERT because a fatal GoogleTest assertion can stand only in a function returning void.
Json readBack(const QByteArray &bytes, const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closed before the interpreter starts: until then part of the bytes may still be in QFile's
    // buffer.
    file.close();
    QProcess python;
    // With -c the script itself is the argument, so the path after it arrives as sys.argv[1].
    python.start(debianPython(), {QStringLiteral("-c"), QString::fromLatin1(kReader), path});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return json::parse(python.readAllStandardOutput());
}

// Where the workbook goes: the artifacts folder when one is named, else a temporary one.
QString workbookPath(QTemporaryDir &temp, const QString &name)
{
    // The temporary folder is deleted with its QTemporaryDir, so the caller's object must live
    // until the workbook has been read back.
    const QString artifacts = qEnvironmentVariable("ZUVO_TEST_ARTIFACTS_DIR");
    if (artifacts.isEmpty())
        return temp.filePath(name);
    QDir().mkpath(artifacts);
    return QDir(artifacts).filePath(name);
}

// Gives "" for a cell that is absent or holds no text as well as for an empty one. A test that has
// to tell these apart also asks cells.contains().
std::string text(const Json &cells, const char *at)
{
    return cells.contains(at) && cells[at]["value"].is_string() ? cells[at]["value"].get<std::string>() : "";
}

TEST(StockClosingWorkbook, LaysOutTheSheetOfTheExample)
{
    QTemporaryDir temp;
    // Given out of order, to show the sorting. The values add up to 1150, while the total passed
    // in is 1150.004, so cell D8 tells which of the two is written.
    const QList<StockClosingRow> rows = {
        {QStringLiteral("beta"), 3, 50, 150},
        {QStringLiteral("Alpha"), 10, 100, 1000},
        {QStringLiteral("alpha2"), 2, 0, 0},
    };
    const QByteArray bytes = StockClosingExporter::buildExcel(QStringLiteral("As on 31-Mar-2025"),
                                                              QStringLiteral("Mehta & Sons"), rows, 1150.004);
    ASSERT_FALSE(bytes.isEmpty());
    const Json book = readBack(bytes, workbookPath(temp, QStringLiteral("ClosingStock_20250331.xlsx")));
    EXPECT_EQ(book["sheets"], Json::array({"Closing Stock"}));
    EXPECT_EQ(book["active"], "Closing Stock");

    const Json &cells = book["cells"];
    EXPECT_EQ(text(cells, "A1"), "Mehta & Sons");
    EXPECT_TRUE(cells["A1"]["bold"].get<bool>());
    EXPECT_EQ(cells["A1"]["size"], 13);
    EXPECT_EQ(text(cells, "A2"), "Closing Stock — As on 31-Mar-2025");
    EXPECT_TRUE(cells["A2"]["italic"].get<bool>());
    // The reader leaves out a cell with neither a value nor bold type, so this says that A3 is
    // blank.
    EXPECT_FALSE(cells.contains("A3"));
    const char *headers[][2] = {
        {"A4", "Stock Item"}, {"B4", "Closing Qty"}, {"C4", "Closing Rate"}, {"D4", "Closing Value"}};
    for (const auto &h : headers) {
        EXPECT_EQ(text(cells, h[0]), h[1]);
        EXPECT_TRUE(cells[h[0]]["bold"].get<bool>()) << h[0];
        EXPECT_EQ(cells[h[0]]["fill"], "FFE5E7EB") << h[0];
    }

    struct Row
    {
        const char *name;
        double qty, rate, value;
    };
    const Row expected[] = {{"Alpha", 10, 100, 1000}, {"alpha2", 2, 0, 0}, {"beta", 3, 50, 150}};
    for (int i = 0; i < 3; ++i) {
        // Items start in row 5, below the headings: i = 0 is row 5 and i = 2 is row 7, which puts
        // the total in row 5 + 3 = 8.
        const std::string r = std::to_string(5 + i);
        EXPECT_EQ(text(cells, ("A" + r).c_str()), expected[i].name) << r;
        EXPECT_EQ(cells["B" + r]["value"].get<double>(), expected[i].qty) << r;
        EXPECT_EQ(cells["C" + r]["value"].get<double>(), expected[i].rate) << r;
        EXPECT_EQ(cells["D" + r]["value"].get<double>(), expected[i].value) << r;
        EXPECT_FALSE(cells["A" + r]["bold"].get<bool>()) << r;
    }
    EXPECT_EQ(text(cells, "A8"), "Total Closing Stock");
    EXPECT_EQ(cells["D8"]["value"].get<double>(), 1150.004) << "the screen's total, not the column's sum";
    // The style must run across the whole row, whether or not a cell has a value: the reader lists
    // an empty cell too as long as it is bold.
    for (const char *at : {"A8", "B8", "C8", "D8"}) {
        EXPECT_TRUE(cells[at]["bold"].get<bool>()) << at;
        EXPECT_EQ(cells[at]["fill"], "FFF3F4F6") << at;
    }
    EXPECT_FALSE(cells.contains("A9"));

    // The writer pads each width by the font's margin.
    const std::pair<const char *, double> widths[] = {{"A", 46}, {"B", 18}, {"C", 16}, {"D", 20}};
    for (const auto &[column, width] : widths) {
        const double read = book["widths"][column].get<double>();
        // So a column meant to be 46 wide passes when it reads 46 or more but less than 47.
        EXPECT_GE(read, width) << column;
        EXPECT_LT(read, width + 1) << column;
    }
}

TEST(StockClosingWorkbook, WritesNamesCleanAndNonFiniteNumbersAsZero)
{
    QTemporaryDir temp;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The first name loses its tab and line feed and is then trimmed, giving "BoltM8". The second
    // consists of control characters and spaces only and ends up empty, with a not-a-number and
    // both infinities beside it.
    const QList<StockClosingRow> rows = {
        {QStringLiteral("Bolt\tM8 \n"), 1, 2, 2},
        {QStringLiteral("\x01\x02  \x1f"), nan, inf, -inf},
    };
    const QByteArray bytes =
        StockClosingExporter::buildExcel(QStringLiteral("As on 30-Mar-2025"), QString(), rows, nan);
    const Json book = readBack(bytes, temp.filePath(QStringLiteral("clean.xlsx")));
    const Json &cells = book["cells"];
    EXPECT_EQ(text(cells, "A1"), "") << "no company: an empty title";
    EXPECT_TRUE(cells.contains("A1")) << "still in the title style";
    EXPECT_TRUE(cells["A1"]["bold"].get<bool>());
    // Sorted: the blank name first.
    EXPECT_EQ(text(cells, "A5"), "");
    // This is the row given second, moved up by the sort.
    for (const char *at : {"B5", "C5", "D5"})
        EXPECT_EQ(cells[at]["value"].get<double>(), 0) << at;
    EXPECT_EQ(text(cells, "A6"), "BoltM8");
    EXPECT_EQ(cells["D7"]["value"].get<double>(), 0) << "a total that is not finite is 0";
}

TEST(StockClosingWorkbook, WithoutRowsTheTotalIsRowFiveAndTheRowsAreNotChanged)
{
    QTemporaryDir temp;
    const QByteArray bytes =
        StockClosingExporter::buildExcel(QStringLiteral("As on 31-Mar-2025"), QStringLiteral("X"), {}, 0);
    // A copy, not a reference as in the tests above: the object readBack() returns is gone at the
    // end of this statement.
    const Json cells = readBack(bytes, temp.filePath(QStringLiteral("empty.xlsx")))["cells"];
    // The total's row is 5 plus the number of items, so with none it comes directly below the
    // heading row, 4.
    EXPECT_EQ(text(cells, "A5"), "Total Closing Stock");
    EXPECT_EQ(cells["D5"]["value"].get<double>(), 0);
}

TEST(StockClosingWorkbook, ControlCharactersAreStripped)
{
    // The characters 0 and 31 are the two ends of the range that is removed. Spaces stay, even at
    // the ends, since this method does not trim; the trimming seen in the workbook's names is a
    // step of its own.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("a\tb\nc\rd"), QStringLiteral("abcd")},
        {QString(QChar(0)) + QStringLiteral("x") + QChar(31), QStringLiteral("x")},
        {QStringLiteral("  keep  spaces "), QStringLiteral("  keep  spaces ")},
        {QStringLiteral("Ünïcödé ₹"), QStringLiteral("Ünïcödé ₹")},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(StockClosingExporter::_stripControlChars(in), out) << in.toStdString();
}

} // namespace
