/*
 * Reads how far the sample companies are seeded and asks the backend to seed them, through a
 * client reference taken when the shared object is built. Both calls log a failure and turn it
 * into a plain return value.
 */
#include "services/api/demo_api.h"

#include "models/api/api_reading.h"
#include "services/api/api_client.h"
#include "utils/log.h"

namespace zuvo {

bool DemoStatus::isReady(const QString &guid) const
{
    // With nothing expected every company counts as ready, which is also what the empty status
    // after a failed call gives.
    if (totalCount == 0)
        return true;
    for (const auto &[g, ready] : readiness)
        if (g == guid)
            return ready;
    return false;
}

DemoApi::DemoApi() : m_client(ApiClient::instance()) {}

DemoApi &DemoApi::instance()
{
    static DemoApi api;
    return api;
}

QCoro::Task<DemoStatus> DemoApi::status()
{
    try {
        const Json data = co_await m_client.rpc(QStringLiteral("demoStatus"));
        DemoStatus s;
        for (const Json &item : json::list(data, "companies")) {
            if (!item.is_object() || !item.contains("companyGuid") || item["companyGuid"].is_null())
                continue;
            const QString guid = api::textOf(item["companyGuid"]);
            // Only a JSON true counts; the number 1 or the text true reads as not ready.
            const bool ready =
                item.contains("ready") && item["ready"].is_boolean() && item["ready"].get<bool>();
            // A repeated GUID keeps its first position and takes the last flag: A true, B true, A
            // false gives A false, B true.
            auto it = std::find_if(s.readiness.begin(), s.readiness.end(),
                                   [&](const auto &p) { return p.first == guid; });
            if (it != s.readiness.end())
                it->second = ready;
            else
                s.readiness.append({guid, ready});
        }
        s.readyCount = api::strictInteger(data, "readyCount");
        // Without a totalCount, the distinct companies collected above are counted instead.
        s.totalCount =
            json::has(data, "totalCount") ? api::strictInteger(data, "totalCount") : s.readiness.size();
        co_return s;
    } catch (const std::exception &e) {
        log::line(log::kDemo,
                  QStringLiteral("demoStatus failed: ") + log::redact(QString::fromUtf8(e.what())));
        co_return DemoStatus{};
    }
}

QCoro::Task<bool> DemoApi::requestSeed()
{
    try {
        const Json params = {{"force", false}};
        co_await m_client.rpc(QStringLiteral("demoSeed"), params);
        // True says the request was answered without an error, not that seeding has finished.
        co_return true;
    } catch (const std::exception &e) {
        log::line(log::kDemo, QStringLiteral("demoSeed failed: ") + log::redact(QString::fromUtf8(e.what())));
        co_return false;
    }
}

} // namespace zuvo
