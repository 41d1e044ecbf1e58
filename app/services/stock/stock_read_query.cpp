#include "reports/stock/stock_read_query.h"

#include "models/api/api_reading.h"
#include "reports/stock/stock_row_reader.h"
#include "reports/stock/stock_valuation_service.h"
#include "services/api/api_client.h"
#include "services/api/api_exception.h"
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

// The backend's one pass over every item, each with its godowns in the order the valuer met them.
QList<AverageCostResult> valuedItems(const Json &data)
{
    QList<AverageCostResult> out;
    for (const Json &row : api::listOfMaps(data, "items")) {
        AverageCostResult r;
        r.stockItemGuid = stock_rows::requiredText(row, "stock_item_guid");
        r.itemName = stock_rows::requiredText(row, "item_name");
        for (const Json &g : api::listOfMaps(row, "godowns")) {
            GodownAverageCost &cost = r.godowns[stock_rows::requiredText(g, "godown")];
            cost.closingQty = stock_rows::number(g, "qty").value_or(0);
            cost.closingValue = stock_rows::number(g, "value").value_or(0);
        }
        out.append(std::move(r));
    }
    return out;
}

QCoro::Task<std::optional<QList<AverageCostResult>>> valueAllItems(QString companyGuid, QString asOnDate)
{
    const Json params = {{"companyGuid", companyGuid.toStdString()}, {"asOnDate", asOnDate.toStdString()}};
    Json data;
    try {
        data = co_await ApiClient::instance().rpc(QStringLiteral("getStockValuation"), params);
    } catch (const ApiException &e) {
        // A backend without the pass: the lines are read here instead.
        if (e.code() != QLatin1String("unknown_method"))
            throw;
        co_return std::nullopt;
    }
    co_return valuedItems(data);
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

StockReadQuery backendValuedStockReadQuery()
{
    StockReadQuery query = defaultStockReadQuery();
    query.setAllItems(valueAllItems);
    return query;
}

// The app's one valuation reads through the backend client, so it lives with that reader; the
// stand-in builds its own over the books it reads.
StockValuationService &StockValuationService::instance()
{
    static StockValuationService service(backendValuedStockReadQuery());
    return service;
}

} // namespace zuvo
