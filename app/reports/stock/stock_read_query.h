#pragma once
// The one door of the stock loaders to the cloud copy: a read-only statement with "?" placeholders
// and its arguments in placeholder order, answered with the rows. Tests put a recorder here.

#include "utils/json.h"

#include <QCoroTask>
#include <QString>
#include <functional>

namespace zuvo {

using StockReadQuery = std::function<QCoro::Task<Json>(QString companyGuid, QString sql, Json args)>;

// AskZuvoApi::runReadQuery.
StockReadQuery defaultStockReadQuery();

} // namespace zuvo
