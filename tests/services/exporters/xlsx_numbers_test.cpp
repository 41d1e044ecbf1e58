// The figures of a workbook as a spreadsheet reads them from the sheet's XML: a sum's binary noise is
// never written, amounts are rounded to the paisa, and other numbers keep their decimals.

#include "services/exporters/xlsx_workbook.h"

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

QString cellValue(const QByteArray &book)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(book);
    file.close();
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    EXPECT_TRUE(unzip.waitForFinished(30000));
    const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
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
                      NumberCase{"quantity_keeps_three_decimals", false, 12.345, "12.345"},
                      NumberCase{"count", false, 26, "26"}),
    [](const ::testing::TestParamInfo<NumberCase> &info) { return std::string(info.param.name); });

} // namespace
