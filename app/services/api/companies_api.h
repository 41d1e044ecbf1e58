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
    // Completes when the selected workspace may write this company's cloud copy (it owns it, was
    // given access, or no workspace has claimed it); the backend's refusal is an ApiException.
    QCoro::Task<> checkSyncAccess(QString companyGuid);
    // Completes when the backend lets the selected workspace delete the company's cloud data: its
    // role manages companies and the workspace owns the company; throws ApiException otherwise.
    QCoro::Task<> checkDeleteAccess(QString companyGuid);

private:
    CompaniesApi() = default;
};

} // namespace zuvo
