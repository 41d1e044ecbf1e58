#pragma once
// Tally's own saved statements: their periods and lines.

#include "models/report_model.h"
#include "utils/json.h"

#include <QCoroTask>
#include <optional>
#include <vector>

namespace zuvo {

class ReportsApi
{
public:
    static ReportsApi &instance();
    QCoro::Task<Json> getReportPeriods(QString companyGuid, QString type);
    // One record per stored line; a line of the wrong shape fails the call.
    QCoro::Task<std::vector<Report>> getReportLines(QString companyGuid, QString type, QString startDate,
                                                    QString endDate);

private:
    ReportsApi() = default;
};

} // namespace zuvo
