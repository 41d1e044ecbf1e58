/*
 * Builds a one-sheet workbook from top to bottom: two title lines, the column headings, the sorted
 * items and the closing total. Cells go to the XlsxWorkbook as they are reached, and encode()
 * comes last because it finishes the file and hands back its bytes. Nothing is kept between calls.
 */
#include "services/exporters/stock_closing_exporter.h"

#include "services/exporters/xlsx_workbook.h"

#include <algorithm>

namespace zuvo {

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
    XlsxWorkbook book(QStringLiteral("Closing Stock"));
    const XlsxWorkbook::Style title{true, false, 13};
    const XlsxWorkbook::Style subtitle{false, true};
    const XlsxWorkbook::Style header{true, false, 0, std::nullopt, 0xE5E7EB};
    const XlsxWorkbook::Style total{true, false, 0, std::nullopt, 0xF3F4F6};

    book.text(0, 0, companyName, title);
    book.text(1, 0, QStringLiteral("Closing Stock — ") + asOnLabel, subtitle);
    const char *headers[] = {"Stock Item", "Closing Qty", "Closing Rate", "Closing Value"};
    for (int c = 0; c < 4; ++c)
        book.text(3, c, QLatin1String(headers[c]), header);

    // The list is this function's own copy, so sorting it leaves the caller's order alone.
    std::sort(rows.begin(), rows.end(), [](const StockClosingRow &a, const StockClosingRow &b) {
        return a.itemName.toLower() < b.itemName.toLower();
    });
    int row = 4;
    for (const StockClosingRow &r : rows) {
        book.text(row, 0, _stripControlChars(r.itemName).trimmed());
        book.number(row, 1, r.quantity);
        book.number(row, 2, r.rate);
        book.number(row, 3, r.value);
        ++row;
    }
    book.text(row, 0, QStringLiteral("Total Closing Stock"), total);
    book.blank(row, 1, total);
    book.blank(row, 2, total);
    // The total is the caller's figure; it is not summed from the rows above.
    book.number(row, 3, totalValue, total);

    // These are minimum widths: a 50-character item name widens the first column from 46 to 52.
    const double widths[] = {46, 18, 16, 20};
    for (int c = 0; c < 4; ++c)
        book.columnWidth(c, widths[c]);
    return book.encode();
}

} // namespace zuvo
