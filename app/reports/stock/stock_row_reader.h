#pragma once
// Strict readers of the stock queries' row columns: a column of another type than the loader
// expects fails with StockDataException naming the column and what it held.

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

} // namespace zuvo::stock_rows
