#include "services/exporters/stock_closing_exporter.h"

#include "utils/log.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <xlsxwriter.h>

namespace zuvo {

namespace {

double finiteOrZero(double x)
{
    return std::isfinite(x) ? x : 0.0;
}

lxw_format *makeFormat(lxw_workbook *book, bool bold, bool italic, double size, lxw_color_t fill)
{
    lxw_format *f = workbook_add_format(book);
    if (bold)
        format_set_bold(f);
    if (italic)
        format_set_italic(f);
    if (size > 0)
        format_set_font_size(f, size);
    if (fill != LXW_COLOR_UNSET) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, fill);
    }
    return f;
}

void writeText(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col, const QString &text, lxw_format *format)
{
    const QByteArray utf8 = text.toUtf8();
    worksheet_write_string(sheet, row, col, utf8.constData(), format);
}

} // namespace

QString StockClosingExporter::_stripControlChars(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() >= 32)
            out += c;
    return out;
}

QByteArray StockClosingExporter::buildExcel(const QString &asOnLabel, const QString &companyName,
                                            QList<StockClosingRow> rows, double totalValue)
{
    // libxlsxwriter writes to a file; the workbook lives in a private folder only until it is read.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("No temporary folder for the workbook");
    const QString path = dir.filePath(QStringLiteral("closing_stock.xlsx"));
    const QByteArray nativePath = QFile::encodeName(path);

    lxw_workbook *book = workbook_new(nativePath.constData());
    if (!book)
        throw std::runtime_error("The workbook could not be created");
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Closing Stock");
    worksheet_activate(sheet);

    lxw_format *title = makeFormat(book, true, false, 13, LXW_COLOR_UNSET);
    lxw_format *subtitle = makeFormat(book, false, true, 0, LXW_COLOR_UNSET);
    lxw_format *header = makeFormat(book, true, false, 0, 0xE5E7EB);
    lxw_format *total = makeFormat(book, true, false, 0, 0xF3F4F6);

    writeText(sheet, 0, 0, companyName, title);
    writeText(sheet, 1, 0, QStringLiteral("Closing Stock — ") + asOnLabel, subtitle);
    const char *headers[] = {"Stock Item", "Closing Qty", "Closing Rate", "Closing Value"};
    for (lxw_col_t c = 0; c < 4; ++c)
        worksheet_write_string(sheet, 3, c, headers[c], header);

    std::sort(rows.begin(), rows.end(), [](const StockClosingRow &a, const StockClosingRow &b) {
        return a.itemName.toLower() < b.itemName.toLower();
    });
    lxw_row_t row = 4;
    for (const StockClosingRow &r : rows) {
        writeText(sheet, row, 0, _stripControlChars(r.itemName).trimmed(), nullptr);
        worksheet_write_number(sheet, row, 1, finiteOrZero(r.quantity), nullptr);
        worksheet_write_number(sheet, row, 2, finiteOrZero(r.rate), nullptr);
        worksheet_write_number(sheet, row, 3, finiteOrZero(r.value), nullptr);
        ++row;
    }
    worksheet_write_string(sheet, row, 0, "Total Closing Stock", total);
    worksheet_write_blank(sheet, row, 1, total);
    worksheet_write_blank(sheet, row, 2, total);
    worksheet_write_number(sheet, row, 3, finiteOrZero(totalValue), total);

    const double widths[] = {46, 18, 16, 20};
    for (lxw_col_t c = 0; c < 4; ++c)
        worksheet_set_column(sheet, c, c, widths[c], nullptr);

    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        log::line(QStringLiteral("The closing-stock workbook was not written: ") +
                  QString::fromUtf8(lxw_strerror(closed)));
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace zuvo
