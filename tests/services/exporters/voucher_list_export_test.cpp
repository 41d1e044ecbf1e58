// The voucher list as a PDF and a workbook: file names, money text, pages with their footer, and
// the workbook read back with openpyxl (cells, styles, widths).
#include "services/exporters/voucher_export_service.h"
#include "support/pdf_pages.h"
#include "utils/wait_for.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

using V = VoucherExportService;

// Lists only cells with a value in the first twelve rows; with the headings in row 7 that covers
// five vouchers, and a test of more needs a higher limit. A colour that openpyxl does not give as
// a string becomes None, because json.dumps could not write it.
const char kVlReader[] = R"PY(
import datetime, json, sys, openpyxl
# A date cell as the sheet shows it.
shown = lambda v: v.strftime('%d-%b-%Y') if isinstance(v, datetime.datetime) else v
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
cells = {}
for row in ws.iter_rows(min_row=1, max_row=12, max_col=4):
    for c in row:
        if c.value is None:
            continue
        fill = c.fill.fgColor.rgb if c.fill and c.fill.fill_type == 'solid' else None
        color = c.font.color.rgb if c.font.color is not None else None
        fill = fill if isinstance(fill, str) else None
        color = color if isinstance(color, str) else None
        cells[c.coordinate] = {'value': shown(c.value), 'bold': bool(c.font.b), 'size': c.font.sz,
                               'color': color, 'fill': fill, 'type': c.data_type}
widths = {k: ws.column_dimensions[k].width for k in 'ABCD'}
print(json.dumps({'sheets': wb.sheetnames, 'cells': cells, 'widths': widths}))
)PY";

// The folder and the workbook in it are deleted on return; only the parsed JSON leaves the
// function.
Json readWorkbook(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vouchers.xlsx"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QProcess python;
    python.start(QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                   : QStringLiteral("python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(kVlReader), path});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return json::parse(python.readAllStandardOutput());
}

// The first amount is the number -500 and the others are the text 1180.50, so both forms are
// covered. The total of n rows is (n - 1) x 1180.50 - 500, which makes 680.50 for 2 rows and
// 1,39,979.50 for 120.
Json vlRows(int n)
{
    Json rows = Json::array();
    for (int i = 0; i < n; ++i)
        rows.push_back({{"voucher_number", "S/" + std::to_string(i + 1)},
                        {"party_names", i % 3 ? "Asha Traders" : "Bharat Stores, Pune"},
                        {"date", "20240415"},
                        {"amount", i == 0 ? Json(-500) : Json("1180.50")}});
    return rows;
}

// `stem` is the expected part of the name before the timestamp.
struct FileNameCase
{
    QString base, extension, stem;
};

class VoucherFileNames : public ::testing::TestWithParam<FileNameCase>
{
};

TEST_P(VoucherFileNames, CleanTheBaseAndAddTheTimestamp)
{
    const FileNameCase c = GetParam();
    const QString name = V::safeFilename(c.base, c.extension);
    // The timestamp is the time of the run, so only its form is checked: eight digits, an
    // underscore, six digits. Whatever precedes it is captured and compared exactly.
    const QRegularExpression shape(QStringLiteral("^(.*)_\\d{8}_\\d{6}\\.") + c.extension + QLatin1Char('$'));
    const auto m = shape.match(name);
    ASSERT_TRUE(m.hasMatch()) << name.toStdString();
    EXPECT_EQ(m.captured(1), c.stem);
}

// A run of spaces and special characters becomes one underscore, as " / " does in the first case,
// and the "?" at its end leaves one behind. A blank base is replaced by "vouchers", and one of 100
// letters is cut to 80.
INSTANTIATE_TEST_SUITE_P(Cases, VoucherFileNames,
                         ::testing::Values(FileNameCase{"Sales / Returns: Q1?", "pdf", "Sales_Returns_Q1_"},
                                           FileNameCase{"   ", "xlsx", "vouchers"},
                                           FileNameCase{QString(100, QLatin1Char('a')), "pdf",
                                                        QString(80, QLatin1Char('a'))},
                                           FileNameCase{"Day <Book>\t*2*", "xlsx", "Day_Book_2_"}));

TEST(VoucherListTexts, MoneyDatesAndAmountsFollowTheirRules)
{
    // Indian grouping: the last three digits of the whole part, then pairs, so 1234567.891 is
    // rounded to two places and written 12,34,567.89. The minus sign stays in front and takes no
    // part in the grouping.
    const std::vector<std::pair<double, const char *>> money = {{999, "999.00"},
                                                                {1000, "1,000.00"},
                                                                {100000, "1,00,000.00"},
                                                                {1234567.891, "12,34,567.89"},
                                                                {-9876543.2, "-98,76,543.20"},
                                                                {0, "0.00"}};
    for (const auto &[amount, text] : money)
        EXPECT_EQ(V::_indianMoney(amount), QLatin1String(text)) << amount;
    const QDateTime at(QDate(2025, 3, 14), QTime(9, 30, 5));
    EXPECT_EQ(V::_timestamp(at), QStringLiteral("20250314_093005"));
    EXPECT_EQ(V::_generatedOn(QDateTime(QDate(2025, 3, 4), QTime(23, 0))), QStringLiteral("04-Mar-2025"));
    // A number, a text holding one, a grouped text, a missing amount, a boolean.
    const Json rows = Json::array({{{"amount", 10.5}},
                                   {{"amount", " 20 "}},
                                   {{"amount", "1,234.50"}},
                                   Json::object(),
                                   {{"amount", true}},
                                   {{"amount", nullptr}}});
    // Spaces around a number are accepted, but a text with grouping commas counts as 0.
    EXPECT_DOUBLE_EQ(V::_amt(rows[1]), 20.0);
    EXPECT_DOUBLE_EQ(V::_amt(rows[2]), 0.0);
    // 10.5 + 20 = 30.5: the grouped text, the missing amount, the boolean and the null each add
    // nothing, and none of them throws.
    EXPECT_DOUBLE_EQ(V::_total(rows), 30.5);
}

TEST(VoucherListPdf, RunsOverPagesEachWithItsPageOfCount)
{
    const QByteArray pdf = zuvo::waitFor(V::buildPdf(
        QStringLiteral("Mehta & Sons"), QStringLiteral("20240401"), vlRows(120),
        QStringLiteral("Sales Register"), QStringLiteral("20250331"), QStringLiteral("Total Sales")));
    test::keepArtifact(pdf, QStringLiteral("voucher_list.pdf"));
    const QStringList pages = test::pdfPages(pdf);
    ASSERT_GE(pages.size(), 3);
    // The count in each footer is that of the finished document, so it is known only once all rows
    // are laid out.
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size()))) << i;
    // The text of a PDF may come out with line breaks or several spaces between words;
    // simplified() makes each run one space, and the texts looked for get the same treatment.
    const QString first = pages[0].simplified();
    for (const char *text : {"Sales Register", "Mehta & Sons", "01-Apr-2024 to 31-Mar-2025",
                             "Total Sales: 1,39,979.50   (120 vouchers)", "Generated on ", "No.",
                             "Particulars", "-500.00", "1,180.50", "15-Apr-2024", "Bharat Stores, Pune"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(text).simplified())) << text;
    // The last voucher on the last page shows that the page breaks lose nothing at the end of the
    // list.
    EXPECT_TRUE(pages.last().contains(QStringLiteral("S/120")));
}

TEST(VoucherListPdf, WithoutRowsSaysSoInsteadOfATable)
{
    const QByteArray pdf = zuvo::waitFor(
        V::buildPdf(QStringLiteral("Mehta & Sons"), QStringLiteral("20240401"), Json::array(),
                    QStringLiteral("Receipts"), QStringLiteral("20250331"), QStringLiteral("Total")));
    const QStringList pages = test::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].simplified().contains(QStringLiteral("Total: 0.00 (0 vouchers)")));
    EXPECT_TRUE(pages[0].contains(V::kEmpty));
    // No column heading means no table at all, unlike the workbook, which keeps its heading row
    // when there are no vouchers.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Particulars")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Page 1 of 1")));
}

TEST(VoucherListWorkbook, LaysOutTheHeadingsRowsAndWidths)
{
    const QByteArray bytes = V::buildExcel(QStringLiteral("Mehta & Sons"), QStringLiteral("20240401"),
                                           vlRows(2), QStringLiteral("Sales Register"),
                                           QStringLiteral("20250331"), QStringLiteral("Total Sales"));
    test::keepArtifact(bytes, QStringLiteral("voucher_list.xlsx"));
    const Json book = readWorkbook(bytes);
    const Json &cells = book["cells"];
    EXPECT_EQ(book["sheets"], Json::array({"Sheet1"}));
    EXPECT_EQ(cells["A1"]["value"], "Sales Register");
    EXPECT_EQ(cells["A1"]["bold"], true);
    EXPECT_EQ(cells["A1"]["size"], 14);
    EXPECT_EQ(cells["A2"]["value"], "Mehta & Sons");
    EXPECT_EQ(cells["A3"]["value"], "01-Apr-2024  to  31-Mar-2025");
    EXPECT_EQ(cells["A4"]["value"], "Total Sales: 680.50   (2 vouchers)");
    // rfind() limited to position 0 succeeds only when the text begins with these words. The date
    // after them depends on the day of the run and is not compared.
    EXPECT_EQ(cells["A5"]["value"].get<std::string>().rfind("Generated on ", 0), 0u);
    for (const char *at : {"A2", "A3", "A4", "A5"})
        EXPECT_EQ(cells[at]["color"], "FF6B7280") << at;
    const char *headings[] = {"No.", "Particulars", "Date", "Amount"};
    for (int c = 0; c < 4; ++c) {
        // Builds A7 to D7; the vouchers follow from row 8.
        const std::string at = std::string(1, char('A' + c)) + "7";
        EXPECT_EQ(cells[at]["value"], headings[c]);
        EXPECT_EQ(cells[at]["bold"], true);
        EXPECT_EQ(cells[at]["fill"], "FFF3F4F6");
    }
    // A6 is blank, which sets the report's details apart from the table.
    EXPECT_FALSE(cells.contains("A6"));
    EXPECT_EQ(cells["A8"]["value"], "S/1");
    EXPECT_EQ(cells["B8"]["value"], "Bharat Stores, Pune");
    EXPECT_EQ(cells["C8"]["value"], "15-Apr-2024");
    // "n" is openpyxl's mark for a numeric cell. The amount in row 9 came in as the text 1180.50
    // and must be written as a number too, or the sheet could not add up the column.
    EXPECT_EQ(cells["D8"]["type"], "n");
    EXPECT_EQ(cells["D8"]["value"], -500);
    EXPECT_EQ(cells["D9"]["value"], 1180.5);
    // The writer pads each width by the font's margin.
    for (const auto &[column, width] : {std::pair{"A", 16}, {"B", 42}, {"C", 14}, {"D", 18}}) {
        // A column meant to be 42 wide may read from 42 up to, but not including, 43.
        EXPECT_GE(book["widths"][column].get<double>(), width) << column;
        EXPECT_LT(book["widths"][column].get<double>(), width + 1) << column;
    }
}

TEST(VoucherListWorkbook, WithoutRowsHoldsTheMessageInA8)
{
    const Json book = readWorkbook(V::buildExcel(QStringLiteral("Mehta & Sons"), QStringLiteral("20240401"),
                                                 Json::array(), QStringLiteral("Receipts"),
                                                 QStringLiteral("20250331"), QStringLiteral("Total")));
    EXPECT_EQ(book["cells"]["A7"]["value"], "No.");
    // The message takes the place of the first voucher, under the headings, in the same colour as
    // the detail lines A2 to A5 of a filled workbook.
    EXPECT_EQ(book["cells"]["A8"]["value"], V::kEmpty.toStdString());
    EXPECT_EQ(book["cells"]["A8"]["color"], "FF6B7280");
    EXPECT_EQ(book["cells"]["A4"]["value"], "Total: 0.00   (0 vouchers)");
}

} // namespace
