#pragma once
// Tally's own saved statements: their periods and lines.

#include "utils/json.h"

#include <QCoroTask>
#include <optional>

namespace zuvo {

class ReportsApi
{
public:
    static ReportsApi &instance();
    QCoro::Task<Json> getReportPeriods(QString companyGuid, QString type);
    // The lines as row maps (company_guid, start_date, end_date, type, name, amount, debit, credit, is_sub).
    QCoro::Task<Json> getReportLines(QString companyGuid, QString type, QString startDate, QString endDate);

private:
    ReportsApi() = default;
};

} // namespace zuvo
