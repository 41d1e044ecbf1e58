#include "reports/stock/stock_read_query.h"

#include "reports/stock/stock_valuation_service.h"
#include "services/api/ask_zuvo_api.h"

namespace zuvo {

StockReadQuery defaultStockReadQuery()
{
    return [](QString companyGuid, QString sql, Json args) {
        return AskZuvoApi::instance().runReadQuery(std::move(companyGuid), std::move(sql), std::move(args));
    };
}

// The app's one valuation reads through the backend client, so it lives with that reader; the
// stand-in builds its own over the books it reads.
StockValuationService &StockValuationService::instance()
{
    static StockValuationService service;
    return service;
}

} // namespace zuvo
