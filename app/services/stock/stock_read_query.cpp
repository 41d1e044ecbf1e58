#include "reports/stock/stock_read_query.h"

#include "models/api/api_reading.h"
#include "reports/stock/stock_valuation_service.h"
#include "services/api/api_client.h"
#include "services/api/ask_zuvo_api.h"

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

} // namespace

StockReadQuery defaultStockReadQuery()
{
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
