#pragma once
// Vouchers of a type, one voucher's header and its ledger lines.

#include "utils/json.h"

#include <QCoroTask>
#include <optional>

namespace zuvo {

class VoucherApi
{
public:
    static VoucherApi &instance();
    QCoro::Task<Json> fetchVouchersOfType(QString companyGuid, QString voucherType, QString fromDate,
                                          QString toDate, QString partySide);
    QCoro::Task<std::optional<Json>> getVoucherHeader(QString companyGuid, QString voucherGuid);
    QCoro::Task<Json> fetchVoucherEntries(QString companyGuid, QString voucherGuid);

private:
    VoucherApi() = default;
};

} // namespace zuvo
