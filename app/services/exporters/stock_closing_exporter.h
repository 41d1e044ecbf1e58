#pragma once
// The closing-stock workbook: one sheet "Closing Stock" with a title block, a header row, one row
// per item (sorted by name, case aside) and a total row, returned as the XLSX file's bytes.

#include <QByteArray>
#include <QList>
#include <QString>

namespace zuvo {

struct StockClosingRow
{
    QString itemName;
    double quantity = 0;
    double rate = 0;
    double value = 0;
};

class StockClosingExporter
{
public:
    // Empty bytes when the writer produced nothing.
    static QByteArray buildExcel(const QString &asOnLabel, const QString &companyName,
                                 QList<StockClosingRow> rows, double totalValue);
    // Every character below code 32 removed (tabs and line breaks included).
    static QString _stripControlChars(const QString &text);
};

} // namespace zuvo
