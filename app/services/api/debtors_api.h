#pragma once
// The debtors' ageing; the one family read through the reply cache.

#include "models/api/book_records.h"

#include <QCoroTask>
#include <optional>

namespace zuvo {

class DebtorsApi
{
public:
    static DebtorsApi &instance();
    QCoro::Task<DebtorsAgeing> getDebtorsAgeing(QString companyGuid, QString asOfDate);

private:
    DebtorsApi() = default;
};

} // namespace zuvo
