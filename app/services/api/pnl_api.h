#pragma once
// The detailed profit and loss of a period.

#include "utils/json.h"

#include <QCoroTask>

namespace zuvo {

class PnlApi
{
public:
    static PnlApi &instance();
    QCoro::Task<Json> getProfitLossDetailed(QString companyGuid, QString fromDate, QString toDate);

private:
    PnlApi() = default;
};

} // namespace zuvo
