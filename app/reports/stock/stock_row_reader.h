#pragma once
// Strict readers of the stock queries' row columns: a column of another type than the loader
// expects fails with StockDataException naming the column and what it held.

#include "reports/stock/stock_reply_rows.h"
#include "utils/json.h"

#include <QString>
#include <optional>

namespace zuvo::stock_rows {

// Text; null only when nullable (then nullopt).
std::optional<QString> text(const Json &row, const char *column, bool nullable);
QString requiredText(const Json &row, const char *column);
// Integer or null (nullopt).
std::optional<qint64> integer(const Json &row, const char *column);
qint64 requiredInteger(const Json &row, const char *column);
// Any number or null (nullopt).
std::optional<double> number(const Json &row, const char *column);

// The same readers over a row of a page parsed straight off a reply, with the same rules and errors.
using PageRow = StockReplyRows::Row;
std::optional<QString> text(const PageRow &row, const char *column, bool nullable);
// The cell of a text column, with the same rules; nullptr for null.
const StockReplyRows::Cell *textCell(const PageRow &row, const char *column, bool nullable);
QString requiredText(const PageRow &row, const char *column);
std::optional<qint64> integer(const PageRow &row, const char *column);
qint64 requiredInteger(const PageRow &row, const char *column);
std::optional<double> number(const PageRow &row, const char *column);

} // namespace zuvo::stock_rows
