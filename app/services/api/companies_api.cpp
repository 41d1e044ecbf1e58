/*
 * Wraps backend calls about companies in one shared object without state. The listing returns rows
 * that can be identified by GUID; the other calls discard the reply, so completing without an
 * exception is their whole answer.
 */
#include "services/api/companies_api.h"

#include "models/api/api_reading.h"
#include "services/api/api_client.h"

namespace zuvo {

CompaniesApi &CompaniesApi::instance()
{
    static CompaniesApi api;
    return api;
}

QCoro::Task<Json> CompaniesApi::listMyCompanies()
{
    const Json params = {{"only_fully_synced", true}};
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("listMyCompanies"), params);
    Json out = Json::array();
    // A reply without a companies array yields an empty array, not an error.
    const auto items = data.find("companies");
    if (items == data.end() || !items->is_array())
        co_return out;
    // Rows that are not objects or have an empty company_guid are dropped; the rest keep their
    // order and all their fields.
    for (const Json &item : *items)
        if (item.is_object() && !api::text(item, "company_guid").isEmpty())
            out.push_back(item);
    co_return out;
}

QCoro::Task<> CompaniesApi::setSyncProcess(QString companyGuid, QString state)
{
    const Json params = {{"companyGuid", companyGuid.toStdString()}, {"state", state.toStdString()}};
    co_await ApiClient::instance().rpc(QStringLiteral("setCompanySyncProcess"), params);
}

QCoro::Task<> CompaniesApi::checkSyncAccess(QString companyGuid)
{
    const Json params = {{"companyGuid", companyGuid.toStdString()}};
    co_await ApiClient::instance().rpc(QStringLiteral("checkCompanySyncAccess"), params);
}

QCoro::Task<> CompaniesApi::checkDeleteAccess(QString companyGuid)
{
    const Json params = {{"companyGuid", companyGuid.toStdString()}};
    co_await ApiClient::instance().rpc(QStringLiteral("checkCompanyDeleteAccess"), params);
}

} // namespace zuvo
