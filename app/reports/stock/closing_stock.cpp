/*
 * Answers the closing stock for several dates from one pass over the movements. Without item-wise
 * inventory, each date is a ledger query of its own. Otherwise the items are loaded, the lines up
 * to the latest date arrive item by item, and each item is valued on every date at once. The
 * values form a grid of item by date, which is added up only after the last item.
 */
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
    // The dates may come in any order; as yyyymmdd text the greatest is also the latest, so one
    // read covers them all.
    const QString last = *std::max_element(dates.begin(), dates.end());
    QHash<QString, std::vector<qsizetype>> positions;
    for (qsizetype i = 0; i < items.size(); ++i)
        positions[items[i].stockItemGuid].push_back(i);
    // Each item is valued on every date as its lines arrive, so that one item's lines are held at a
    // time and never the books' whole movement.
    std::vector<std::vector<double>> itemValues(size_t(items.size()));
    const auto valueOnEveryDate = [&](qsizetype i, const std::vector<StockTransaction> &lines) {
        std::vector<double> &v = itemValues[size_t(i)];
        // With dates 20240331 and 20250331, a line of 20240615 is left out of the first value and
        // counted in the second.
        for (const QString &asOn : dates) {
            std::vector<StockTransaction> upTo;
            for (const StockTransaction &t : lines)
                if (t.voucherDate <= asOn)
                    upTo.push_back(t);
            v.push_back(
                service.valueItem(booksFrom, StockValuationService::groupByGodown(upTo), items[i], asOn)
                    .closingValue());
        }
    };
    const StockValuationService::OnItemLines onItem = [&](const QString &guid,
                                                          std::vector<StockTransaction> lines) {
        const auto it = positions.constFind(guid);
        if (it != positions.constEnd())
            for (const qsizetype i : *it)
                valueOnEveryDate(i, lines);
    };
    co_await service._forEachItemLines(companyGuid, last, onItem);
    // Items without lines got no callback; their rows must be filled here, as the sum below
    // indexes every row by date.
    for (qsizetype i = 0; i < items.size(); ++i)
        if (itemValues[size_t(i)].empty())
            valueOnEveryDate(i, {}); // an opening alone
    // Summed in the items' order, date by date.
    for (qsizetype d = 0; d < dates.size(); ++d) {
        double value = 0;
        for (const std::vector<double> &v : itemValues)
            value += v[size_t(d)];
        values.push_back(value);
    }
    co_return values;
}

} // namespace zuvo
