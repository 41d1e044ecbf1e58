/*
 * Writes one worksheet through libxlsxwriter into a temporary folder and returns the finished
 * file's bytes. Each cell write reports its estimated width to note(), which tracks the used area
 * and the column widths that layOut() applies at the end. number() also keeps a short text for its
 * cell, and encode() puts these texts into the sheet's XML once the file is closed. Order matters:
 * numbers() goes before the cells of its column, and encode() comes once, after the last write.
 */
#include "services/exporters/xlsx_workbook.h"

#include "services/exporters/xlsx_cell_texts.h"
#include "utils/audit_number_formatter.h"
#include "utils/decimal_round.h"
#include "utils/log.h"
#include "utils/period_label.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <xlsxwriter.h>

namespace zuvo {

namespace {

constexpr double kWidestFit = 60;      // a long narration wraps the sheet no wider than this
constexpr double kPortraitWidth = 100; // character widths that print on A4 portrait unscaled
constexpr uint8_t kPaperA4 = 9;
const char kDateFormat[] = "dd-mmm-yyyy";

// Lakh-crore grouping of the whole part, for a value of this size: Excel's formats group only in
// thousands, so each band of size gets its own literal commas.
QString groupedWhole(double magnitude)
{
    // A value of 1234567 falls into the second band and shows as 12,34,567, while 45000 needs only
    // the ordinary thousands comma.
    if (magnitude >= 10000000)
        return QStringLiteral(R"(##\,##\,##\,##0)");
    if (magnitude >= 100000)
        return QStringLiteral(R"(##\,##\,##0)");
    return QStringLiteral("##,##0");
}

// The issue's conditional form for values of one sign: the band chosen by the spreadsheet itself,
// so an edited cell keeps its grouping.
QString banded(const QString &decimals, const QString &suffix)
{
    // The first section whose condition holds is used, so the larger bound must come first; the
    // last section has no condition and takes the rest.
    return QStringLiteral("[>=10000000]") + groupedWhole(1e7) + decimals + suffix +
           QStringLiteral(";[>=100000]") + groupedWhole(1e5) + decimals + suffix + QLatin1Char(';') +
           groupedWhole(0) + decimals + suffix;
}

// 12 shows no decimals and 12.5 shows three. The tolerance keeps a tiny floating-point remainder
// from turning a whole quantity into one with decimals.
int quantityDecimals(double value)
{
    return std::fabs(value - std::round(value)) < 1e-9 ? 0 : 3;
}

} // namespace

// libxlsxwriter writes to a file; the workbook lives in a private folder only until it is read.
struct XlsxWorkbook::Folder
{
    // The folder is deleted together with this object, so encode() has to read the file while the
    // workbook is alive.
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
    // This is the book's first and only sheet, which is why encode() finds it in the archive as
    // sheet1.xml.
    m_sheet = workbook_add_worksheet(m_book, name.constData());
    worksheet_activate(m_sheet);
}

// Closing also frees the library's memory. encode() sets m_book to null, so a book is not closed
// twice, and the folder still exists here because members are destroyed after this body.
XlsxWorkbook::~XlsxWorkbook()
{
    if (m_book)
        workbook_close(m_book); // not encoded: the file goes with the folder
}

// Gives one shared format for each combination of style and number format, so repeated cells do
// not add new formats to the file. A plain style without a number format needs none and gives
// null. The formats belong to the book and end with it.
lxw_format *XlsxWorkbook::format(const Style &style, const QString &numberFormat)
{
    if (!style.bold && !style.italic && style.size <= 0 && !style.color && !style.fill &&
        numberFormat.isEmpty())
        return nullptr;
    // A reference into the map: a new key starts as null, and assigning to `f` below fills the
    // cache.
    lxw_format *&f =
        m_formats[std::tuple(style.bold, style.italic, style.size, style.color, style.fill, numberFormat)];
    if (f)
        return f;
    f = workbook_add_format(m_book);
    if (!numberFormat.isEmpty())
        format_set_num_format(f, numberFormat.toUtf8().constData());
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

// The width is an estimate in characters, raised for bold and for sizes above 11: 20 bold
// characters at size 13 count as 20 × 1.1 × 13 / 11 = 26.
void XlsxWorkbook::text(int row, int column, const QString &text, const Style &style)
{
    note(row, column,
         double(text.size()) * (style.bold ? 1.1 : 1.0) * (style.size > 11 ? style.size / 11 : 1.0));
    const QByteArray utf8 = text.toUtf8();
    worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(), format(style));
}

// Cuts the value to 15 significant digits and writes the number read back from that text, so cell
// and text agree: 0.1 + 0.2 is stored as 0.3. An infinite or NaN value becomes 0. The text is kept
// under the cell's name for encode().
void XlsxWorkbook::number(int row, int column, double value, const Style &style)
{
    const QByteArray text =
        std::isfinite(value) ? QByteArray::number(value, 'g', 15) : QByteArrayLiteral("0");
    const double shown = std::strtod(text.constData(), nullptr);
    m_numberTexts[xlsx_cell_texts::cellName(row, column)] = text;
    worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), shown,
                           numberFormat(row, column, shown, style));
}

// Looks up the kind set for the column, general if none, and measures the text as it will be
// displayed, because the raw digits lack the commas, decimals and suffix that take up room.
lxw_format *XlsxWorkbook::numberFormat(int row, int column, double value, const Style &style)
{
    const auto kind = m_numbers.find(column);
    const XlsxNumbers shown = kind == m_numbers.end() ? XlsxNumbers::general : kind->second;
    const double v = std::isfinite(value) ? value : 0.0;
    // The text the format shows, for the column's width.
    QString seen;
    switch (shown) {
    case XlsxNumbers::general:
        seen = QString::number(v, 'g', 15);
        break;
    case XlsxNumbers::amount:
        seen = AuditNumberFormatter::indianNumber(v, 2);
        break;
    case XlsxNumbers::balance:
        // " Cr" is as long as " Dr", so one suffix serves to measure both signs.
        seen = AuditNumberFormatter::indianNumber(std::fabs(v), 2) + QStringLiteral(" Dr");
        break;
    case XlsxNumbers::quantity:
    case XlsxNumbers::count:
        seen = AuditNumberFormatter::indianNumber(v, shown == XlsxNumbers::count ? 0 : quantityDecimals(v));
        break;
    }
    note(row, column, double(seen.size()) * (style.bold ? 1.1 : 1.0));
    return format(style, shown == XlsxNumbers::general ? QString() : formatCode(shown, v));
}

// Builds the format from the value's sign and size. As an amount, 250000 shows as 2,50,000.00; as
// a balance it shows as 2,50,000.00 Cr, and -1500 as 1,500.00 Dr.
QString XlsxWorkbook::formatCode(XlsxNumbers kind, double value)
{
    const QString decimals =
        kind == XlsxNumbers::amount || kind == XlsxNumbers::balance    ? QStringLiteral(".00")
        : kind == XlsxNumbers::quantity && quantityDecimals(value) > 0 ? QStringLiteral(".000")
                                                                       : QString();
    if (kind == XlsxNumbers::general)
        return QStringLiteral("General");
    if (kind == XlsxNumbers::balance) {
        // Two sections: the second shows a debit's magnitude, its sign told by "Dr".
        const QString whole = groupedWhole(std::fabs(value)) + decimals;
        return value < 0 ? whole + QStringLiteral(R"(" Cr";)") + whole + QStringLiteral(R"(" Dr")")
                         : banded(decimals, QStringLiteral(R"(" Cr")"));
    }
    // Conditional sections show no sign of their own, so a negative value gets the one-section
    // format of its band, which the spreadsheet shows with its minus sign.
    return value < 0 ? groupedWhole(std::fabs(value)) + decimals : banded(decimals, QString());
}

void XlsxWorkbook::amount(int row, int column, double value, const Style &style)
{
    number(row, column, decimal_round::paise(value), style);
}

void XlsxWorkbook::blank(int row, int column, const Style &style)
{
    // Width 0 brings the cell into the print area without widening its column.
    note(row, column, 0);
    worksheet_write_blank(m_sheet, lxw_row_t(row), lxw_col_t(column), format(style));
}

// Sets a lower bound that layOut() compares with the contents. Columns skipped by the resize hold
// 0, which means not set.
void XlsxWorkbook::columnWidth(int column, double width)
{
    if (column < 0)
        return;
    if (size_t(column) >= m_setWidths.size())
        m_setWidths.resize(size_t(column) + 1, 0);
    m_setWidths[size_t(column)] = width;
}

void XlsxWorkbook::numbers(int column, XlsxNumbers kind)
{
    m_numbers[column] = kind;
}

void XlsxWorkbook::date(int row, int column, const QDate &date, const Style &style)
{
    lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0};
    // A date in this format, such as 04-Mar-2025, takes 11 characters.
    note(row, column, 11 * (style.bold ? 1.1 : 1.0));
    worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &when,
                             format(style, QString::fromLatin1(kDateFormat)));
}

void XlsxWorkbook::dateOr(int row, int column, const QString &ymd, const QString &fallback,
                          const Style &style)
{
    const QDate day = dateOf(ymd);
    if (day.isValid())
        date(row, column, day, style);
    else
        text(row, column, fallback, style);
}

// A text that cannot be parsed, or a period without a day, gives an invalid date, which sends
// dateOr() to its fallback text.
QDate XlsxWorkbook::dateOf(const QString &ymd)
{
    const std::optional<_Period> p = _parse(ymd);
    if (!p || !p->day)
        return {};
    return QDate(p->year, p->month, *p->day);
}

void XlsxWorkbook::header(int row, const QStringList &titles, const Style &style)
{
    // Must be set before the titles are written and the earlier cells replayed. From here on
    // note() no longer appends to m_beforeHeader, so the loop below can call it while walking that
    // list.
    m_headerRow = row;
    for (int c = 0; c < titles.size(); ++c)
        text(row, c, titles[c], style);
    // Cells of the title block above do not widen the table's columns.
    for (const auto &[r, c, width] : m_beforeHeader)
        if (r >= row)
            note(r, c, width);
    m_beforeHeader.clear();
}

// Extends the used area for any cell. Until a header row is known the width is only put aside, as
// it is not yet clear whether the cell belongs to the title block; later, cells above the header
// are left out of the fit.
void XlsxWorkbook::note(int row, int column, double width)
{
    m_lastRow = std::max(m_lastRow, row);
    m_lastColumn = std::max(m_lastColumn, column);
    if (m_headerRow < 0) {
        m_beforeHeader.emplace_back(row, column, width);
        return;
    }
    if (row >= m_headerRow)
        fit(column, width);
}

void XlsxWorkbook::fit(int column, double width)
{
    if (size_t(column) >= m_fitWidths.size())
        m_fitWidths.resize(size_t(column) + 1, 0);
    m_fitWidths[size_t(column)] = std::max(m_fitWidths[size_t(column)], width);
}

void XlsxWorkbook::layOut()
{
    // A sheet without a header row is fitted to all it holds.
    for (const auto &[r, c, width] : m_beforeHeader)
        fit(c, width);
    m_beforeHeader.clear();
    double total = 0;
    const size_t columns = std::max(m_setWidths.size(), m_fitWidths.size());
    for (size_t c = 0; c < columns; ++c) {
        const double set = c < m_setWidths.size() ? m_setWidths[c] : 0;
        // Two characters of padding are added, then the cap applies. With a set width of 42, a
        // longest text of 50 gives 52 and one of 90 gives 60; a set width above the cap still
        // holds.
        const double fit =
            c < m_fitWidths.size() && m_fitWidths[c] > 0 ? std::min(m_fitWidths[c] + 2, kWidestFit) : 0;
        const double width = std::max(set, fit);
        if (width > 0)
            worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), width, nullptr);
        // Only columns in the used area count towards the page width, and one without a width of
        // its own counts with the library's default.
        if (int(c) <= m_lastColumn)
            total += width > 0 ? width : LXW_DEF_COL_WIDTH;
    }
    worksheet_set_paper(m_sheet, kPaperA4);
    if (total > kPortraitWidth)
        worksheet_set_landscape(m_sheet);
    worksheet_fit_to_pages(m_sheet, 1, 0); // one page wide, as many pages down as it takes
    if (m_lastRow >= 0 && m_lastColumn >= 0)
        worksheet_print_area(m_sheet, 0, 0, lxw_row_t(m_lastRow), lxw_col_t(m_lastColumn));
    if (m_headerRow >= 0) {
        // The freeze keeps everything down to the header in view, title block included, whereas
        // printed pages repeat the header row alone.
        worksheet_freeze_panes(m_sheet, lxw_row_t(m_headerRow + 1), 0);
        worksheet_repeat_rows(m_sheet, lxw_row_t(m_headerRow), lxw_row_t(m_headerRow));
    }
}

// The layout has to be set while the book is open, since closing writes the file and frees the
// sheet. No cell may be written after this call.
QByteArray XlsxWorkbook::encode()
{
    layOut();
    const lxw_error closed = workbook_close(m_book);
    // Cleared before the result is checked, because workbook_close() frees the book even when it
    // fails.
    m_book = nullptr;
    if (closed != LXW_NO_ERROR) {
        log::line(QStringLiteral("The workbook was not written: ") + QString::fromUtf8(lxw_strerror(closed)));
        return {};
    }
    QFile file(m_folder->path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Without number cells there is nothing to replace, so the archive is not taken apart.
    if (m_numberTexts.empty())
        return bytes;
    const QByteArray exact = xlsx_cell_texts::rewriteEntry(
        bytes, QByteArrayLiteral("xl/worksheets/sheet1.xml"),
        [this](const QByteArray &sheet) { return xlsx_cell_texts::replaceValues(sheet, m_numberTexts); });
    if (exact.isEmpty())
        log::line(QStringLiteral(
            "The workbook's numbers keep the writer's 16 digits: its sheet could not be read"));
    return exact.isEmpty() ? bytes : exact;
}

} // namespace zuvo
