/*
 * Reads stock figures, months and groups from the backend and turns the replies into typed lists.
 * Closing stock has two routes: getStockClosing returns the reply as JSON, which
 * fetchCalculatedClosingStock maps through calculatedItem, while fetchAllClosingStock calls a
 * different RPC and reads its own field names. The class keeps no data between calls.
 */
#include "services/api/stock_api.h"

#include "models/api/api_reading.h"
#include "services/api/api_client.h"

namespace zuvo {

StockApi &StockApi::instance()
{
    static StockApi api;
    return api;
}

QCoro::Task<Json> StockApi::getStockClosing(QString companyGuid, QString asOnDate)
{
    const Json params = Json{
        {"companyGuid", companyGuid.toStdString()}, {"asOnDate", asOnDate.toStdString()}, {"mode", "godown"}};
    Json data = co_await ApiClient::instance().rpc(QStringLiteral("getStockClosing"), params);
    // Assigned even when the reply has no items, so the key exists for every caller;
    // fetchCalculatedClosingStock depends on that.
    data["items"] = api::listOfMaps(data, "items");
    co_return data;
}

// Accepts two or three spellings for most fields, the short one listed first and the longer ones
// after it, so rows in either naming give the same record.
StockItemInfo StockApi::calculatedItem(const Json &item)
{
    const double quantity = api::_num(api::firstOf(item, {"qty", "closing_qty"}));
    const double value = api::_num(api::firstOf(item, {"value", "closing_value"}));
    double rate = api::_num(api::firstOf(item, {"rate", "closing_rate"}));
    // A rate of zero counts as not given and is worked out from the totals: value 1200 over
    // quantity 48 gives 25. With no quantity it stays 0, which avoids dividing by zero.
    if (rate == 0)
        rate = quantity != 0 ? value / quantity : 0;
    StockItemInfo info;
    info.itemName = api::textOf(api::firstOf(item, {"name", "item_name"}));
    info.stockItemGuid = api::textOf(api::firstOf(item, {"guid", "stock_item_guid"}));
    info.costingMethod = api::text(item, "costing_method");
    info.unit = api::textOf(api::firstOf(item, {"unit", "base_units"}));
    info.parentName = api::textOf(api::firstOf(item, {"stock_group", "parent_name", "parent"}));
    info.closingRate = rate;
    info.closingQty = quantity;
    info.closingValue = value;
    return info;
}

QCoro::Task<QList<StockItemInfo>> StockApi::fetchCalculatedClosingStock(QString companyGuid, QString asOnDate)
{
    const Json data = co_await getStockClosing(companyGuid, asOnDate);
    QList<StockItemInfo> out;
    // The JSON is const here, and looking up a missing key on const JSON is undefined, so this
    // line needs the items key that getStockClosing sets.
    for (const Json &item : data["items"])
        out.append(calculatedItem(item));
    co_return out;
}

QCoro::Task<QList<StockItemInfo>> StockApi::fetchAllClosingStock(QString companyGuid,
                                                                 std::optional<QString> closingDate)
{
    // A missing closing date is sent as an empty string, not left out of the request.
    const Json params = Json{{"companyGuid", companyGuid.toStdString()},
                             {"closingDate", closingDate.value_or(QString()).toStdString()}};
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("getClosingStock"), params);
    QList<StockItemInfo> out;
    for (const Json &i : api::listOfMaps(data, "items")) {
        StockItemInfo info;
        info.itemName = api::text(i, "item_name");
        info.stockItemGuid = api::text(i, "stock_item_guid");
        info.costingMethod = api::text(i, "costing_method");
        info.unit = api::text(i, "unit");
        info.parentName = api::text(i, "parent_name");
        // Numbers go through strictNumber here, unlike calculatedItem, and the rate is taken as
        // sent, with no fallback to value over quantity.
        info.closingRate = api::strictNumber(i, "closing_rate");
        info.closingQty = api::strictNumber(i, "closing_balance");
        info.closingValue = api::strictNumber(i, "closing_value");
        out.append(info);
    }
    co_return out;
}

QCoro::Task<QStringList> StockApi::getAvailableStockMonths(QString companyGuid)
{
    const Json params = Json{{"companyGuid", companyGuid.toStdString()}};
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("getStockMonths"), params);
    co_return api::listOfTexts(data, "months");
}

QCoro::Task<QList<QMap<QString, QString>>> StockApi::fetchStockGroups(QString companyGuid)
{
    const Json params = Json{{"companyGuid", companyGuid.toStdString()}};
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("getStockGroups"), params);
    QList<QMap<QString, QString>> out;
    // Each group becomes a map with the same three keys: name, parent and guid.
    for (const Json &g : api::listOfMaps(data, "groups"))
        out.append({{QStringLiteral("name"), api::text(g, "name")},
                    {QStringLiteral("parent"), api::text(g, "parent")},
                    {QStringLiteral("guid"), api::text(g, "guid")}});
    co_return out;
}

} // namespace zuvo
