#pragma once
// The stock items report as a flat XML document (one StockItem element per item), built in memory
// from the item maps the export screen already holds.

#include "utils/json.h"

#include <QByteArray>
#include <QString>

namespace zuvo {

class XmlExportService
{
public:
    // items: a list of maps with "name", "stock_group"/"group"/"parent", "quantity", "rate" and
    // "closing_value"/"closing_balance"; absent keys give empty texts and 0. Never fails.
    static QByteArray generateStockItemsXml(const QString &companyName, const Json &items);

    // Where the document is stored for sharing: the temporary folder, the company name with spaces as
    // "_", then "_stock_items.xml". Path separators in the name become "_" too, so the file always lies
    // directly in the temporary folder.
    static QString stockItemsXmlPath(const QString &companyName);
    // The one stem of the stock item files (workbook, XML, PDF): blanks, "/", "\\" and control
    // characters as "_", then "_stock_items." and the extension; and its place in the temporary folder.
    static QString stockItemsFileName(const QString &companyName, const QString &extension);
    static QString stockItemsPath(const QString &companyName, const QString &extension);
};

} // namespace zuvo
