/*
 * Declares the query for one company's creditors' ageing on a given date, reached through a shared
 * instance.
 */
#pragma once
// The creditors' ageing.

#include "models/api/book_records.h"

#include <QCoroTask>
#include <optional>

namespace zuvo {

class CreditorsApi
{
public:
    static CreditorsApi &instance();
    QCoro::Task<CreditorsAgeing> getCreditorsAgeing(QString companyGuid, QString asOfDate);

private:
    CreditorsApi() = default;
};

} // namespace zuvo
