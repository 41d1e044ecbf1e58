#include "services/exporters/xlsx_workbook.h"

#include "utils/decimal_round.h"
#include "utils/log.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <xlsxwriter.h>

namespace zuvo {

// libxlsxwriter writes to a file; the workbook lives in a private folder only until it is read.
struct XlsxWorkbook::Folder
{
    QTemporaryDir dir;
    QString path;
};

XlsxWorkbook::XlsxWorkbook(const QString &sheetName) : m_folder(std::make_unique<Folder>())
{
    if (!m_folder->dir.isValid())
        throw std::runtime_error("No temporary folder for the workbook");
    m_folder->path = m_folder->dir.filePath(QStringLiteral("workbook.xlsx"));
    const QByteArray nativePath = QFile::encodeName(m_folder->path);
    m_book = workbook_new(nativePath.constData());
    if (!m_book)
        throw std::runtime_error("The workbook could not be created");
    const QByteArray name = sheetName.toUtf8();
    m_sheet = workbook_add_worksheet(m_book, name.constData());
    worksheet_activate(m_sheet);
}

XlsxWorkbook::~XlsxWorkbook()
{
    if (m_book)
        workbook_close(m_book); // not encoded: the file goes with the folder
}

lxw_format *XlsxWorkbook::format(const Style &style)
{
    if (!style.bold && !style.italic && style.size <= 0 && !style.color && !style.fill)
        return nullptr;
    lxw_format *&f = m_formats[std::tuple(style.bold, style.italic, style.size, style.color, style.fill)];
    if (f)
        return f;
    f = workbook_add_format(m_book);
    if (style.bold)
        format_set_bold(f);
    if (style.italic)
        format_set_italic(f);
    if (style.size > 0)
        format_set_font_size(f, style.size);
    if (style.color)
        format_set_font_color(f, *style.color);
    if (style.fill) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, *style.fill);
    }
    return f;
}

void XlsxWorkbook::text(int row, int column, const QString &text, const Style &style)
{
    const QByteArray utf8 = text.toUtf8();
    worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(), format(style));
}

void XlsxWorkbook::number(int row, int column, double value, const Style &style)
{
    const double shown =
        std::isfinite(value) ? std::strtod(QByteArray::number(value, 'g', 15).constData(), nullptr) : 0.0;
    worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), shown, format(style));
}

void XlsxWorkbook::amount(int row, int column, double value, const Style &style)
{
    number(row, column, decimal_round::paise(value), style);
}

void XlsxWorkbook::blank(int row, int column, const Style &style)
{
    worksheet_write_blank(m_sheet, lxw_row_t(row), lxw_col_t(column), format(style));
}

void XlsxWorkbook::columnWidth(int column, double width)
{
    worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr);
}

QByteArray XlsxWorkbook::encode()
{
    const lxw_error closed = workbook_close(m_book);
    m_book = nullptr;
    if (closed != LXW_NO_ERROR) {
        log::line(QStringLiteral("The workbook was not written: ") + QString::fromUtf8(lxw_strerror(closed)));
        return {};
    }
    QFile file(m_folder->path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace zuvo
