#pragma once
// A company's stock items from the backend, completed into rows and written as comma-separated
// text (UTF-8), with the sample-data heading lines while a sample company is active. The rows come
// back with the bytes so that the screen can preview them and hand them to the PDF writer.

#include "utils/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

namespace zuvo {

struct ExcelExportResult
{
    QByteArray bytes;
    Json rows = Json::array();
};

class ExcelExportService
{
public:
    static QCoro::Task<ExcelExportResult> generateStockItemsExcel(QString companyGuid, QString companyName);
    // The stock items of "getVoucherMasters", completed; empty on any failure.
    static QCoro::Task<Json> _fetchStockItems(QString companyGuid);
    // One item completed: "stock_group" from "parent", "quantity" from "closing_balance", "rate" as
    // value over balance. Throws when a closing balance or value is there but no number.
    static Json _normalised(Json item);
    // A text with a comma or a double quote enclosed in double quotes, inner quotes doubled.
    static QString _quoted(const QString &text);
    // A cell in the form it was received or computed in (a computed whole number as 12.0).
    static QString _plain(const Json &value);
    // The item's group: the first present of "stock_group", "group" and "parent".
    static QString _group(const Json &row);
    // The item's value: "closing_value", else "closing_balance", else "0".
    static QString _value(const Json &row);
    // The same content as a one-sheet XLSX workbook, numbers as number cells. Throws when the
    // writer produces nothing.
    static QByteArray stockItemsWorkbook(const QString &companyName, const Json &rows);
    static QByteArray _csv(const QString &companyName, const Json &rows);
};

} // namespace zuvo
