// Before a full sync rebuilds a company's cloud copy, the old copy and its sync mark go together.
#include "services/cloud/aws_sync_service.h"

#include <stdexcept>

namespace zuvo {

QCoro::Task<> AwsSyncService::resetCompanyDataForFreshFullSync(QString companyGuid)
{
    if (companyGuid.trimmed().isEmpty())
        throw std::invalid_argument("companyGuid cannot be empty");
    const QString schema = _getSchemaName(companyGuid);
    CloudText::requireSafeSchema(schema);
    // No retry here: a broken connection ends the full sync instead of half-resetting the company.
    co_await _ensureConnection();
    co_await exec(QStringLiteral("BEGIN"));
    std::exception_ptr failure;
    try {
        co_await exec(QStringLiteral("DROP SCHEMA IF EXISTS ") + schema + QStringLiteral(" CASCADE"));
        std::vector<CloudValue> params;
        params.emplace_back(companyGuid);
        co_await exec(
            QStringLiteral("UPDATE user_data.companies SET sync_process = 'not_start', updated_at = "
                           "CURRENT_TIMESTAMP WHERE company_guid = $1"),
            std::move(params));
        co_await exec(QStringLiteral("COMMIT"));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        try {
            co_await exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        std::rethrow_exception(failure);
    }
    forgetSchema(schema);
}

} // namespace zuvo
