/*
 * Answers backend calls from the reply cache when it can, and otherwise fetches and stores the
 * reply. The key is built from the method, the parameters and the selected account, so the same
 * question asked under two accounts has two entries.
 */
#include "services/api/cached_api_client.h"

#include "services/api/api_cache.h"
#include "services/api/api_client.h"
#include "services/api/session_port.h"

namespace zuvo {

CachedApiClient &CachedApiClient::instance()
{
    static CachedApiClient client;
    return client;
}

QCoro::Task<Json> CachedApiClient::rpc(QString method, Json params)
{
    if (params.is_null())
        params = Json::object();
    const std::optional<QString> accountId = co_await SessionPort::instance().getSelectedAccountId();
    // Only the key gets the account id; the request below sends params without it.
    Json keyParams = params;
    if (accountId && !accountId->isEmpty())
        keyParams["__account_id"] = accountId->toStdString();
    const QString key = ApiCache::keyFor(method, keyParams);

    // The company is handed to the cache along with the reply; companyGuid wins when both
    // spellings are present.
    std::optional<QString> company;
    if (json::has(params, "companyGuid"))
        company = json::text(params, "companyGuid");
    else if (json::has(params, "company_guid"))
        company = json::text(params, "company_guid");

    ApiCache &cache = ApiCache::instance();
    if (std::optional<Json> hit = co_await cache.get(key))
        co_return *hit;
    // A failed request throws here, before put, so errors are not cached.
    Json data = co_await ApiClient::instance().rpc(method, params);
    co_await cache.put(method, company, key, data);
    co_return data;
}

QCoro::Task<qint64> CachedApiClient::invalidateForCompany(QString companyGuid)
{
    return ApiCache::instance().invalidateForCompany(std::move(companyGuid));
}

QCoro::Task<qint64> CachedApiClient::invalidateAll()
{
    return ApiCache::instance().invalidateAll();
}

} // namespace zuvo
