#pragma once
// The masters voucher entry needs.

#include "models/api/book_records.h"

#include <QCoroTask>
#include <optional>

namespace zuvo {

class VoucherMastersApi
{
public:
    static VoucherMastersApi &instance();
    QCoro::Task<VoucherMasters> fetch(QString companyGuid);

private:
    VoucherMastersApi() = default;
};

} // namespace zuvo
