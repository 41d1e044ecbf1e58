#pragma once
// One batch line of an inventory entry of a voucher, as read for valuation.

#include <QString>

namespace zuvo {

struct StockTransaction
{
    QString voucherGuid;
    qint64 voucherId = 0; // the voucher's key in the books; movements are taken in its order
    QString voucherDate;  // yyyymmdd
    QString voucherNumber;
    QString godownName;
    QString voucherType;
    double quantity = 0; // as recorded; the direction is isInward
    double amount = 0;   // with the sign it has in the books
    bool isInward = false;
    QString batchName;
    QString trackingNumber;
};

} // namespace zuvo
