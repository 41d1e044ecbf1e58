#include "reports/stock/stock_read_query.h"

#include "models/api/api_reading.h"
#include "reports/stock/stock_valuation_service.h"
#include "services/api/api_client.h"
#include "services/api/ask_zuvo_api.h"

#include <mutex>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zuvo {

namespace {

// A successful reply is parsed straight into its page; anything else (a refusal above all) is read
// as every call reads it, and throws as there.
StockReplyRows pageOf(const ApiClient::HttpReply &reply)
{
    if (ApiClient::isPlainSuccess(reply))
        if (std::optional<StockReplyRows> page =
                StockReplyRows::parse(std::string_view(reply.body.constData(), size_t(reply.body.size()))))
            return std::move(*page);
    return StockReplyRows::fromJson(api::listOfMaps(ApiClient::readReply(reply), "rows"));
}

QCoro::Task<StockReplyRows> readPage(QString companyGuid, QString sql, Json args)
{
    const Json params = AskZuvoApi::readQueryParams(companyGuid, sql, args);
    ApiClient::HttpReply reply =
        co_await ApiClient::instance().rpcReply(QStringLiteral("runReadQuery"), params);
    StockReplyRows page;
    const std::function<void(const ApiClient::HttpReply &)> read = [&page](const ApiClient::HttpReply &r) {
        page = pageOf(r);
    };
    co_await ApiClient::readSized(std::move(reply), read);
    co_return page;
}

// A movement page's reply and the page parsed from it run to tens of megabytes each. By default each
// is mapped fresh and every page of it faults on first touch: on the virtual machines we run on, a
// 20 MB copy into fresh memory took 150-300 ms against 6-16 ms into memory used before, and the
// reply's copy out of the network buffer was the connector's largest cost in an all-items valuation.
// Such buffers now come from the heap and stay there when freed (up to 256 MB), so each page reuses
// memory the one before it used.
void keepLargeBuffersInHeap()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024); // over the backend's largest reply, 32 MB
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    });
#endif
}

} // namespace

StockReadQuery defaultStockReadQuery()
{
    keepLargeBuffersInHeap();
    return StockReadQuery(
        [](QString companyGuid, QString sql, Json args) {
            return AskZuvoApi::instance().runReadQuery(std::move(companyGuid), std::move(sql),
                                                       std::move(args));
        },
        readPage);
}

// The app's one valuation reads through the backend client, so it lives with that reader; the
// stand-in builds its own over the books it reads.
StockValuationService &StockValuationService::instance()
{
    static StockValuationService service;
    return service;
}

} // namespace zuvo
