#pragma once
// The stock valuation service of the cloud copy. Here: its item loader, which the stock calculation
// screen shares.

#include "models/stock/stock_item_info.h"
#include "services/stock/stock_read_query.h"

#include <QCoroTask>
#include <QList>

namespace zuvo {

class StockValuationService
{
public:
    explicit StockValuationService(StockReadQuery readQuery = defaultStockReadQuery());
    static StockValuationService &instance();

    // Every live item that has an opening allocation or an inventory line, in the backend's row order,
    // with its opening allocations; the closing figures are 0. Two reads, items first.
    QCoro::Task<QList<StockItemInfo>> fetchAllStockItems(QString companyGuid);

    static const char *const kItemsSql;
    static const char *const kOpeningsSql;

private:
    StockReadQuery m_readQuery;
};

} // namespace zuvo
