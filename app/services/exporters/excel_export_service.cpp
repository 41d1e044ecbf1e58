/*
 * Turns stock items from the backend into completed rows and writes those rows as CSV text or as a
 * one-sheet workbook. generateStockItemsExcel() awaits the fetch, which completes the items one by
 * one, then builds the CSV and hands back both. The workbook writer is a separate entry that takes
 * rows from its caller. Both writers read cells through the same lookup and text helpers, so a
 * change there shows in both outputs.
 */
#include "services/exporters/excel_export_service.h"

#include "services/api/voucher_masters_api.h"
#include "services/exporters/demo_export_marker.h"
#include "services/exporters/xlsx_workbook.h"
#include "utils/log.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>

namespace zuvo {

namespace {

// A key holding null counts as absent. The tests run left to right, so row[key] is read only once
// the key is known to be there; a const JSON object must not be indexed with a missing key.
bool eePresent(const Json &row, const char *key)
{
    return row.is_object() && row.contains(key) && !row[key].is_null();
}

Json eeFirst(const Json &row, std::initializer_list<const char *> keys)
{
    for (const char *k : keys)
        if (eePresent(row, k))
            return row[k];
    return Json();
}

} // namespace

Json ExcelExportService::_normalised(Json item)
{
    if (!item.is_object())
        throw std::invalid_argument("A stock item is no map");
    // Runs before the get<double>() reads below. A closing balance sent as the text "12" throws
    // here, while a missing or null one passes and counts as 0.
    for (const char *key : {"closing_balance", "closing_value"})
        if (eePresent(item, key) && !item[key].is_number())
            throw std::invalid_argument(std::string("The stock item's ") + key + " is no number");
    const double balance = eePresent(item, "closing_balance") ? item["closing_balance"].get<double>() : 0.0;
    // With no parent either, the key is set to null, which eeFirst() skips, so _group() still gets
    // to try "group".
    if (!eePresent(item, "stock_group"))
        item["stock_group"] = eePresent(item, "parent") ? item["parent"] : Json();
    // The copied balance is a double: a received balance of 12 becomes the quantity 12.0 and
    // prints as "12.0", while a received quantity of 12 stays "12".
    if (!eePresent(item, "quantity"))
        item["quantity"] = balance;
    if (!eePresent(item, "rate")) {
        const double value = eePresent(item, "closing_value") ? item["closing_value"].get<double>() : 0.0;
        // A zero balance gives the integer 0 instead of a division by zero. A value of 500 over a
        // balance of 4 gives 125.0.
        item["rate"] = balance == 0 ? Json(0) : Json(value / balance);
    }
    return item;
}

QCoro::Task<Json> ExcelExportService::_fetchStockItems(QString companyGuid)
{
    Json rows = Json::array();
    try {
        const VoucherMasters masters = co_await VoucherMastersApi::instance().fetch(companyGuid);
        for (const Json &item : masters.stockItems)
            rows.push_back(_normalised(item));
    } catch (const std::exception &e) {
        log::line(log::kApi,
                  QStringLiteral("Stock items for the export could not be read: ") + log::redactedWhat(e));
        // An item that throws ends the loop midway, so the rows gathered before it are dropped
        // here: the result holds all the items or none.
        rows = Json::array();
    }
    co_return rows;
}

QString ExcelExportService::_quoted(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')))
        return text;
    QString inner = text;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too. The text 5" pipe, steel becomes "5"" pipe, steel".
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString ExcelExportService::_plain(const Json &value)
{
    if (value.is_null())
        return QString();
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    // Must come before the is_number() test, which is true for integers as well and would print 12
    // as "12.0".
    if (value.is_number_integer())
        return QString::number(value.get<qint64>());
    if (value.is_number()) {
        const double x = value.get<double>();
        // Whole values below 1e15 get one decimal, so 125.0 prints as "125.0"; larger ones and
        // fractions such as 2.5 take the shortest form that reads back as the same double.
        if (std::isfinite(x) && x == std::floor(x) && std::fabs(x) < 1e15)
            return QString::number(x, 'f', 1);
        return QString::number(x, 'g', QLocale::FloatingPointShortest);
    }
    return QString::fromStdString(value.dump());
}

QString ExcelExportService::_group(const Json &row)
{
    return _plain(eeFirst(row, {"stock_group", "group", "parent"}));
}

QString ExcelExportService::_value(const Json &row)
{
    // A closing value of 0 is present and wins; the balance is used only when the value is missing
    // or null.
    const Json v = eeFirst(row, {"closing_value", "closing_balance"});
    return v.is_null() ? QStringLiteral("0") : _plain(v);
}

QByteArray ExcelExportService::_csv(const QString &companyName, const Json &rows)
{
    QString out;
    for (const QString &line : DemoExportMarker::spreadsheetHeaderRows())
        out += _quoted(line) + QLatin1Char('\n');
    out += QStringLiteral("Stock Items Report - ") + companyName + QLatin1Char('\n');
    out += QLatin1Char('\n');
    out += QStringLiteral("Name,Group,Quantity,Rate,Value\n");
    const auto number = [](const Json &row, const char *key) {
        return eePresent(row, key) ? _plain(row[key]) : QStringLiteral("0");
    };
    for (const Json &row : rows) {
        const QStringList cells{_quoted(eePresent(row, "name") ? _plain(row["name"]) : QString()),
                                _quoted(_group(row)), number(row, "quantity"), number(row, "rate"),
                                _value(row)};
        out += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return out.toUtf8();
}

QByteArray ExcelExportService::stockItemsWorkbook(const QString &companyName, const Json &rows)
{
    XlsxWorkbook book(QStringLiteral("Stock Items"));
    // r is the next free row. Without sample lines the title is in row 0, row 1 stays blank, the
    // headings are in row 2 and the items start in row 3; sample lines push all of this down.
    int r = 0;
    for (const QString &line : DemoExportMarker::spreadsheetHeaderRows())
        book.text(r++, 0, line, XlsxCellStyle{true});
    book.text(r++, 0, QStringLiteral("Stock Items Report - ") + companyName, XlsxCellStyle{true, false, 14});
    ++r;
    const QStringList header{QStringLiteral("Name"), QStringLiteral("Group"), QStringLiteral("Quantity"),
                             QStringLiteral("Rate"), QStringLiteral("Value")};
    book.header(r, header, XlsxCellStyle{true});
    book.numbers(2, XlsxNumbers::quantity);
    book.numbers(3, XlsxNumbers::amount);
    book.numbers(4, XlsxNumbers::amount);
    ++r;
    // A cell that reads as a number is written as one; anything else stays as its text.
    const auto cell = [&book](int row, int column, const QString &text) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (ok && std::isfinite(value))
            book.number(row, column, value);
        else
            book.text(row, column, text);
    };
    for (const Json &row : rows) {
        book.text(r, 0, eePresent(row, "name") ? _plain(row["name"]) : QString());
        book.text(r, 1, _group(row));
        cell(r, 2, eePresent(row, "quantity") ? _plain(row["quantity"]) : QStringLiteral("0"));
        cell(r, 3, eePresent(row, "rate") ? _plain(row["rate"]) : QStringLiteral("0"));
        cell(r, 4, _value(row));
        ++r;
    }
    book.columnWidth(0, 36);
    book.columnWidth(1, 24);
    const QByteArray bytes = book.encode();
    if (bytes.isEmpty())
        throw std::runtime_error("The workbook writer wrote nothing");
    return bytes;
}

// The names are taken by value so that they live in the coroutine while the fetch is suspended.
// After a failed fetch the CSV still has its title and heading lines, with no items.
QCoro::Task<ExcelExportResult> ExcelExportService::generateStockItemsExcel(QString companyGuid,
                                                                           QString companyName)
{
    ExcelExportResult result;
    result.rows = co_await _fetchStockItems(companyGuid);
    result.bytes = _csv(companyName, result.rows);
    co_return result;
}

} // namespace zuvo
