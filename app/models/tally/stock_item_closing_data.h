#pragma once
// One stock item's closing figures at the end of a month.

#include <QString>

namespace zuvo {

struct StockItemClosingData
{
    QString stock_item_guid;
    double closing_rate = 0.0;
    double closing_balance = 0.0;
    double closing_value = 0.0;
    QString closing_date;

    double closingQty() const { return closing_balance; }
    double closingValue() const { return closing_value; }

    bool operator==(const StockItemClosingData &) const = default;
};

} // namespace zuvo
