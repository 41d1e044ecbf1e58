// The figures of a workbook as a spreadsheet reads them from the sheet's XML: a sum's binary noise is
// never written, amounts are rounded to the paisa, and other numbers keep their decimals.

#include "services/exporters/xlsx_workbook.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

struct NumberCase
{
    const char *name;
    bool amount;
    double value;
    const char *written; // the cell's <v> text
};

void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << c.name;
}

class XlsxNumbers : public ::testing::TestWithParam<NumberCase>
{
};

// The sheet's XML, and whether the archive's every entry passes its checksum.
QString sheetXml(const QByteArray &book, bool *whole = nullptr)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(book);
    file.close();
    if (whole) {
        QProcess test;
        test.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), path});
        *whole = test.waitForFinished(30000) && test.exitCode() == 0;
    }
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    EXPECT_TRUE(unzip.waitForFinished(30000));
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

QString cellValue(const QByteArray &book)
{
    const QString sheet = sheetXml(book);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<v>([^<]*)</v>")).match(sheet);
    return m.hasMatch() ? m.captured(1) : sheet;
}

TEST_P(XlsxNumbers, AreWrittenAsTheFigureNotItsBinaryNoise)
{
    XlsxWorkbook book(QStringLiteral("Sheet1"));
    if (GetParam().amount)
        book.amount(0, 0, GetParam().value);
    else
        book.number(0, 0, GetParam().value);
    EXPECT_EQ(cellValue(book.encode()), QString::fromLatin1(GetParam().written));
}

INSTANTIATE_TEST_SUITE_P(
    Cells, XlsxNumbers,
    ::testing::Values(NumberCase{"ledger_sum_noise", true, 754816.6400000001, "754816.64"},
                      NumberCase{"answer_sum_noise", false, 320829.8200000002, "320829.82"},
                      NumberCase{"tenth_plus_fifth", true, 0.1 + 0.2, "0.3"},
                      NumberCase{"half_paisa_rounds_away", true, 90.045, "90.05"},
                      NumberCase{"negative_amount", true, -1118.004, "-1118"},
                      // The writer's 16 digits print these nearest doubles as 84589.00999999999
                      // and 84096.85000000001.
                      NumberCase{"five_digit_paise_below", true, 84589.01, "84589.01"},
                      NumberCase{"five_digit_paise_above", true, 84096.85, "84096.85"},
                      NumberCase{"crore_amount", true, 123456789.07, "123456789.07"},
                      NumberCase{"quantity_keeps_three_decimals", false, 12.345, "12.345"},
                      NumberCase{"count", false, 26, "26"}),
    [](const ::testing::TestParamInfo<NumberCase> &info) { return std::string(info.param.name); });

// Every number of a whole answer's sheet reads back as it was written, beside the texts, dates and
// styles the writer puts around it; and the workbook stays one a spreadsheet opens.
TEST(XlsxNumbers, EveryCellOfASheetKeepsItsTextAndTheBookStaysWhole)
{
    XlsxWorkbook book(QStringLiteral("Sheet1"));
    XlsxCellStyle bold;
    bold.bold = true;
    book.text(0, 0, QStringLiteral("Debtor outstanding"), bold);
    book.header(2, {QStringLiteral("Party"), QStringLiteral("Receivable"), QStringLiteral("Date")}, bold);
    book.numbers(1, zuvo::XlsxNumbers::amount);
    const QList<double> amounts{84589.01, 84096.85, 151654.4, 1118.0, 0.07};
    for (int i = 0; i < amounts.size(); ++i) {
        book.text(3 + i, 0, QStringLiteral("Party %1").arg(i));
        book.amount(3 + i, 1, amounts[i]);
        book.date(3 + i, 2, QDate(2026, 12, 1 + i));
    }
    bool whole = false;
    const QString sheet = sheetXml(book.encode(), &whole);
    EXPECT_TRUE(whole) << "an entry of the archive fails its checksum";
    QStringList receivables, dates;
    // Number cells only: a text cell's <v> (t="s") is its index among the shared strings.
    const QRegularExpression cell(QStringLiteral(R"(<c r="([A-Z]+)\d+"(?: s="\d+")?><v>([^<]*)</v>)"));
    for (auto it = cell.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1) == "B")
            receivables << m.captured(2);
        else if (m.captured(1) == "C")
            dates << m.captured(2);
    }
    EXPECT_EQ(receivables, (QStringList{"84589.01", "84096.85", "151654.4", "1118", "0.07"}));
    EXPECT_EQ(dates.size(), 5) << "dates are the writer's own serials, left as written";
}

} // namespace
