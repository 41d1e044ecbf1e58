#pragma once
// The voucher list's rules over its loaded rows: the search and amount filter, the bounds typed in
// the filter sheet, the amount text and the number column's measured width.

#include "utils/json.h"

#include <QString>
#include <optional>

namespace zuvo::voucher_list {

struct Filter
{
    QString search; // as typed; trimmed and lower-cased when compared
    std::optional<double> min, max;
    bool active() const { return !search.trimmed().isEmpty() || min || max; }
};

// The rows that pass the search (voucher number or party names, any case, any position) and the
// inclusive amount bounds, in their loaded order.
Json filtered(const Json &rows, const Filter &filter);
double amountOf(const Json &row); // absent or unreadable: 0
QString text(const Json &row, const char *key);
double total(const Json &rows);

// "₹-1,23,456.70"; zero is "₹0.00", never negative.
QString _formatAmount(double amount);
// A box of the filter sheet: commas dropped, trimmed; empty or no number gives no bound.
std::optional<double> parseBound(const QString &text);
// A bound as the sheet's box shows it again: rounded to a whole number, or empty.
QString boundText(const std::optional<double> &bound);
// The widest voucher number of all rows (the first of the longest) laid out bold at 13 points, plus
// 14, within 48..150.
double _measureNoColWidth(const Json &rows);

} // namespace zuvo::voucher_list
