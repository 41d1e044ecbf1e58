#include "services/stock/stock_read_query.h"

#include "services/api/ask_zuvo_api.h"

namespace zuvo {

StockReadQuery defaultStockReadQuery()
{
    return [](QString companyGuid, QString sql, Json args) {
        return AskZuvoApi::instance().runReadQuery(std::move(companyGuid), std::move(sql), std::move(args));
    };
}

} // namespace zuvo
