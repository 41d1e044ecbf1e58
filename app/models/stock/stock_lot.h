#pragma once
// One cost layer of a FIFO or LIFO pass.

#include "models/stock/stock_in_out_type.h"

#include <QString>

namespace zuvo {

struct StockLot
{
    QString lotId; // voucher GUID, "OPENING_STOCK" or "FY_OPENING_<yyyymmdd>"
    QString date;
    QString particulars;
    QString kind;
    double quantity = 0; // negative for returns, 0 for value-only adjustments
    double value = 0;
    double rate = 0;
    StockInOutType direction = StockInOutType::inward;
};

} // namespace zuvo
