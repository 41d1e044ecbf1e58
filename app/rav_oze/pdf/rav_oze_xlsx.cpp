/*
 * Turns a composed answer into the bytes of one worksheet. The first row's keys, less the hidden
 * ones, fix the columns, and build() then walks that one list by index for the names, formats,
 * cells and widths, so these stay aligned. Sheet positions count from 0 and are filled from top to
 * bottom, with the notes starting wherever the table ends. Nothing is carried over between calls.
 */
#include "rav_oze/pdf/rav_oze_xlsx.h"

#include "rav_oze/renderer/rav_oze_renderer.h"
#include "reports/sql_fmt.h"
#include "services/exporters/xlsx_workbook.h"

#include <stdexcept>

namespace zuvo {

const QStringList &RavOzeXlsx::hiddenExportColumns()
{
    // Matching is exact, case included, so a new internal row key shows up as a column until it is
    // listed here.
    static const QStringList hidden = {"voucher_guid", "ledger_guid", "stock_item_guid", "ymd",
                                       "View",         "is_residue",  "last_sale_ymd"};
    return hidden;
}

QStringList RavOzeXlsx::exportColumns(const Json &rows)
{
    QStringList out;
    // Only the first row decides: a key that first appears in a later row gets no column.
    if (!rows.is_array() || rows.empty() || !rows.front().is_object())
        return out;
    for (auto it = rows.front().begin(); it != rows.front().end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        if (!hiddenExportColumns().contains(key))
            out << key;
    }
    return out;
}

QByteArray RavOzeXlsx::build(const ComposedAnswer &answer, const RavOzeCtx &ctx, const QString &fromYmd,
                             const AskZuvoResult &result, const Json &rows, const QString &title,
                             const QString &toYmd)
{
    const QStringList columns = exportColumns(rows);
    XlsxWorkbook book(QStringLiteral("Sheet1"));
    const XlsxCellStyle titleStyle{true, false, 14, std::nullopt, std::nullopt};
    const XlsxCellStyle grey{false, false, 0, 0x6B7684, std::nullopt};
    const XlsxCellStyle header{true, false, 0, std::nullopt, 0xEEF1F5};

    book.text(0, 0, title, titleStyle);
    book.text(1, 0, ctx.companyName, grey);
    QStringList window{SqlFmt::window(fromYmd, toYmd, ctx.referenceYmd)};
    if (const QString basis = result.ui.basis.trimmed(); !basis.isEmpty())
        window << basis;
    if (!ctx.dataEndYmd.isEmpty())
        window << QStringLiteral("books synced till ") + SqlFmt::date(ctx.dataEndYmd);
    book.text(2, 0, window.join(QStringLiteral(" · ")), grey);

    book.header(4, columns, header);
    // The renderer's column rules tell amounts from quantities and dates, as the answer shows them.
    QList<bool> dates, money;
    for (int c = 0; c < columns.size(); ++c) {
        const QString lower = columns[c].toLower();
        // Quantity is settled first and shuts out money, so "Billed Qty" gets the quantity format
        // even if the renderer's rule would take it for an amount.
        const bool quantity = lower == QLatin1String("qty") || lower == QLatin1String("quantity") ||
                              lower.contains(QLatin1String("qty"));
        money << (!quantity && RavOzeRenderer::_isMoneyColumn(columns[c], result.ui));
        if (quantity)
            book.numbers(c, XlsxNumbers::quantity);
        else if (money.back())
            book.numbers(c, XlsxNumbers::amount);
        dates << RavOzeRenderer::_isDateColumn(columns[c]);
    }
    // The heading fills 0 to 2, 3 stays blank and 4 has the column names, so data starts at 5.
    // Three answer rows take 5 to 7, 8 stays empty and the notes begin at 9.
    int r = 5;
    for (const Json &row : rows) {
        for (int c = 0; c < columns.size(); ++c) {
            const std::string key = columns[c].toStdString();
            // A row that is not an object, or lacks the key, reads as null and leaves a blank text
            // cell, so later columns keep their place.
            const Json v = row.is_object() && row.contains(key) ? row[key] : Json();
            // An amount is written as the paisa it shows, not with a sum's float residue.
            if (v.is_number() && money[c])
                book.amount(r, c, v.get<double>());
            else if (v.is_number())
                book.number(r, c, v.get<double>());
            else if (v.is_null())
                book.text(r, c, QString());
            else if (const QString text =
                         v.is_string() ? QString::fromStdString(v.get<std::string>()) : json::textForm(v);
                     dates[c])
                book.dateOr(r, c, text, text);
            else
                book.text(r, c, text);
        }
        ++r;
    }
    ++r; // one empty row before the notes
    for (const QString &note : answer.notes)
        book.text(r++, 0, note, grey);
    for (int c = 0; c < columns.size(); ++c)
        book.columnWidth(c, c == 0 ? 34 : 16);

    QByteArray bytes = book.encode();
    if (bytes.isEmpty())
        throw std::runtime_error("Excel encode returned null");
    return bytes;
}

} // namespace zuvo
