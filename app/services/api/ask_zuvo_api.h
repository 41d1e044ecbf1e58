#pragma once
// The assistant's read-only query and the company's description.

#include "utils/json.h"

#include <QCoroTask>
#include <optional>

namespace zuvo {

class AskZuvoApi
{
public:
    static AskZuvoApi &instance();
    QCoro::Task<Json> runReadQuery(QString companyGuid, QString sql, Json args);
    // runReadQuery's parameters, also for a reader of its reply's own.
    static Json readQueryParams(const QString &companyGuid, const QString &sql, const Json &args);
    QCoro::Task<Json> getCompanyMeta(QString companyGuid);

private:
    AskZuvoApi() = default;
};

} // namespace zuvo
