#include "reports/stock/closing_stock.h"

#include "reports/stock/stock_valuation_service.h"

#include <algorithm>

namespace zuvo {

QCoro::Task<std::vector<double>> closingStockValues(StockReadQuery read, QString companyGuid,
                                                    QStringList dates, QString booksFrom, bool itemWise)
{
    std::vector<double> values;
    if (dates.isEmpty())
        co_return values;
    StockValuationService service(std::move(read));
    if (!itemWise) {
        for (const QString &asOn : dates)
            values.push_back(co_await service.stockInHandLedgerValueAsOn(companyGuid, asOn));
        co_return values;
    }
    co_await service.ensureLoaded(companyGuid);
    const QList<StockItemInfo> items = co_await service.fetchAllStockItems(companyGuid);
    const QString last = *std::max_element(dates.begin(), dates.end());
    const QHash<QString, std::vector<StockTransaction>> lines =
        co_await service._fetchAllTransactionsByItem(companyGuid, last);
    for (const QString &asOn : dates) {
        double value = 0;
        for (const StockItemInfo &item : items) {
            std::vector<StockTransaction> upTo;
            for (const StockTransaction &t : lines.value(item.stockItemGuid))
                if (t.voucherDate <= asOn)
                    upTo.push_back(t);
            value += service.valueItem(booksFrom, StockValuationService::groupByGodown(upTo), item, asOn)
                         .closingValue();
        }
        values.push_back(value);
    }
    co_return values;
}

} // namespace zuvo
