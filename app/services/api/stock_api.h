/*
 * Declares the stock calls, which all take a company GUID and run as coroutines on one shared
 * instance. Closing stock comes as raw JSON or as StockItemInfo records.
 */
#pragma once
// Closing stock, stock months and stock groups of a company.

#include "models/stock/stock_item_info.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QMap>
#include <optional>

namespace zuvo {

class StockApi
{
public:
    static StockApi &instance();
    QCoro::Task<Json> getStockClosing(QString companyGuid, QString asOnDate);
    QCoro::Task<QList<StockItemInfo>> fetchCalculatedClosingStock(QString companyGuid, QString asOnDate);
    QCoro::Task<QList<StockItemInfo>> fetchAllClosingStock(QString companyGuid,
                                                           std::optional<QString> closingDate);
    QCoro::Task<QStringList> getAvailableStockMonths(QString companyGuid);
    QCoro::Task<QList<QMap<QString, QString>>> fetchStockGroups(QString companyGuid);

    // Static and free of network access, so a row can be converted without a backend call.
    static StockItemInfo calculatedItem(const Json &item);

private:
    StockApi() = default;
};

} // namespace zuvo
