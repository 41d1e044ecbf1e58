#pragma once
// The companies of the selected workspace and the cloud sync state of one company.

#include "utils/json.h"

#include <QCoroTask>

namespace zuvo {

class CompaniesApi
{
public:
    static CompaniesApi &instance();
    QCoro::Task<Json> listMyCompanies();
    QCoro::Task<> setSyncProcess(QString companyGuid, QString state);

private:
    CompaniesApi() = default;
};

} // namespace zuvo
