#pragma once
// One stock item's closing figures in one godown and batch at a date.

#include <QString>

namespace zuvo {

struct GodownStockClosing
{
    QString stock_item_name;
    QString godown_name;
    QString batch_name;
    double quantity = 0.0;
    double rate = 0.0;
    double amount = 0.0;
    QString as_on_date;

    // A copy holding the figures at the given date; this record stays as it is.
    GodownStockClosing withDate(const QString &date) const;

    bool operator==(const GodownStockClosing &) const = default;
};

} // namespace zuvo
