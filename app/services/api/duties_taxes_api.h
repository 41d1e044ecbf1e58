#pragma once
// The duty ledgers and the net GST payable.

#include "models/api/book_records.h"

#include <QCoroTask>
#include <optional>

namespace zuvo {

class DutiesTaxesApi
{
public:
    static DutiesTaxesApi &instance();
    QCoro::Task<TaxLedgers> getTaxLedgers(QString companyGuid, QString asOfDate);

private:
    DutiesTaxesApi() = default;
};

} // namespace zuvo
