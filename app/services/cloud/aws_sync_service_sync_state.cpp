// The cloud mark of how far a company's first full sync has come.
#include "services/cloud/aws_sync_service.h"

#include "services/api/api_exception.h"
#include "services/api/api_transport_exception.h"
#include "services/api/companies_api.h"
#include "utils/log.h"

namespace zuvo {

// Reads and writes the sync_process mark in user_data.companies. Reading goes straight to the
// database and answers "not_start" for a missing row or a blank value. Writing tries the companies
// API first and turns to direct SQL only when _isTransportFailure says the API could not do its
// work; other errors go back to the caller.
QCoro::Task<QString> AwsSyncService::getCompanySyncProcess(QString companyGuid)
{
    co_await _ensureConnection();
    std::vector<CloudValue> params;
    params.emplace_back(companyGuid);
    const PgResult result = co_await exec(
        QStringLiteral("SELECT sync_process FROM user_data.companies WHERE company_guid = $1 LIMIT 1"), params);
    if (result.rows.empty()) {
        log::line(log::kResume, QStringLiteral("getCompanySyncProcess(%1): no row → \"not_start\"").arg(companyGuid));
        co_return QStringLiteral("not_start");
    }
    QString value = result.text(0, 0).trimmed();
    if (value.isEmpty())
        value = QStringLiteral("not_start");
    log::line(log::kResume, QStringLiteral("getCompanySyncProcess(%1) = \"%2\"").arg(companyGuid, value));
    co_return value;
}

// Sorts an error by throwing it again and seeing which handler takes it. Transport exceptions and
// API statuses from 500 up count as failures of the service: 503 gives true, 403 gives false, and
// so does an exception of another type.
bool AwsSyncService::_isTransportFailure(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiTransportException &) {
        return true;
    } catch (const ApiException &e) {
        // A refusal (signed out, no right, forbidden) must not be bypassed with direct SQL.
        return e.status() >= 500;
    } catch (...) {
        return false;
    }
}

// Returns as soon as the API accepts the value, without touching the database connection. An
// exception not derived from std::exception passes straight through, with no fallback.
QCoro::Task<> AwsSyncService::setCompanySyncProcess(QString companyGuid, QString value)
{
    log::line(log::kResume, QStringLiteral("setCompanySyncProcess(%1) → \"%2\"").arg(companyGuid, value));
    std::exception_ptr failure;
    QString failureText;
    try {
        co_await CompaniesApi::instance().setSyncProcess(companyGuid, value);
        co_return;
    } catch (const std::exception &e) {
        // The fallback has to co_await, which a catch handler can't do, so the error and its text
        // are saved and judged below.
        failure = std::current_exception();
        failureText = QString::fromUtf8(e.what());
    }
    if (!_isTransportFailure(failure))
        std::rethrow_exception(failure);
    log::line(log::kResume, QStringLiteral("setCompanySyncProcess via API failed (%1) — falling back to direct SQL")
                                .arg(log::redact(failureText)));
    co_await _ensureConnection();
    std::vector<CloudValue> params;
    params.emplace_back(value);
    params.emplace_back(companyGuid);
    // An UPDATE that matches no row is not an error: for a company without a row nothing is
    // stored, and getCompanySyncProcess goes on answering "not_start".
    co_await exec(QStringLiteral("UPDATE user_data.companies SET sync_process = $1, updated_at = CURRENT_TIMESTAMP "
                                 "WHERE company_guid = $2"),
                  params);
}

} // namespace zuvo
