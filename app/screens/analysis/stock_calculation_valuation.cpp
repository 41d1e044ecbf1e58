#include "screens/analysis/stock_calculation_valuation.h"

namespace zuvo {

StockCalculationValuation::StockCalculationValuation(StockReadQuery readQuery, int movementPageRows)
    : m_readQuery(readQuery), m_movementPageRows(movementPageRows), m_itemLoader(std::move(readQuery))
{
}

StockVoucherTypeLists StockCalculationValuation::typeLists() const
{
    return {_purchaseTypes, _salesTypes, _debitNoteTypes, _creditNoteTypes};
}

AverageCostResult StockCalculationValuation::_openingAsResult(const StockItemInfo &item)
{
    AverageCostResult result{item.stockItemGuid, item.itemName, {}};
    for (const BatchAllocation &a : item.openingAllocations) {
        GodownAverageCost &g = result.godowns[StockVoucherWalk::openingGodown(a)];
        g.closingQty += StockVoucherWalk::openingQuantity(a.actual_qty);
        g.closingValue += a.amount;
    }
    return result;
}

AverageCostResult StockCalculationValuation::calculateCostWithoutUnit(const StockDirectoryEntry &entry,
                                                                      const StockItemInfo &item,
                                                                      const QString &asOnDate) const
{
    struct Amounts
    {
        double in = 0, out = 0;
    };
    OrderedTextMap<OrderedTextMap<Amounts>> amounts;
    for (const BatchAllocation &a : item.openingAllocations)
        amounts[StockVoucherWalk::openingGodown(a)][a.batch_name].in += a.amount;
    StockVoucherWalk walk(entry, typeLists(), StockVoucherWalk::Mode::AmountsOnly);
    walk.run(
        asOnDate, [](const QString &) {},
        [&](const StockVoucherWalk::Line &l) {
            Amounts &b = amounts[l.godown][l.batchKey];
            if (l.txn.isInward && l.creditNote)
                b.out -= l.absAmount; // sales return
            else if (l.txn.isInward)
                b.in += l.absAmount;
            else if (l.debitNote)
                b.in -= l.absAmount; // purchase return
            else
                b.out += l.absAmount;
        });
    AverageCostResult result{item.stockItemGuid, item.itemName, {}};
    for (const auto &[godown, batches] : amounts) {
        GodownAverageCost &g = result.godowns[godown];
        for (const auto &[key, b] : batches)
            g.closingValue += b.in - b.out;
    }
    return result;
}

AverageCostResult StockCalculationValuation::valueItem(const StockDirectoryEntry &entry,
                                                       const StockItemInfo &item,
                                                       const QString &booksStartYmd,
                                                       const QString &asOnDate) const
{
    const StockItemInfo::Costing costing = item.costing();
    if (entry.empty() && costing != StockItemInfo::Costing::Zero)
        return _openingAsResult(item);
    if (item.hasNoUnit())
        return calculateCostWithoutUnit(entry, item, asOnDate);
    switch (costing) {
    case StockItemInfo::Costing::Zero:
        return AverageCostResult{item.stockItemGuid, item.itemName, {}};
    case StockItemInfo::Costing::Fifo:
        return calculateFifoCost(booksStartYmd, entry, item, asOnDate);
    case StockItemInfo::Costing::Lifo:
        return calculateLifoCost(booksStartYmd, entry, item, asOnDate);
    case StockItemInfo::Costing::Average:
        break;
    }
    return calculateAvgCost(entry, item, asOnDate);
}

QCoro::Task<QList<AverageCostResult>>
StockCalculationValuation::calculateAllAverageCost(QString companyGuid, QString booksStartYmd,
                                                   QString asOnDate)
{
    const QList<StockItemInfo> items = co_await fetchAllStockItems(companyGuid);
    const QString salesOrder = QStringLiteral("Sales Order"),
                  purchaseOrder = QStringLiteral("Purchase Order");
    QStringList excluded = co_await _childVoucherTypeNames(companyGuid, salesOrder);
    const QStringList purchaseOrders = co_await _childVoucherTypeNames(companyGuid, purchaseOrder);
    excluded += purchaseOrders;
    excluded.removeDuplicates();
    // Each item is valued as soon as its lines are read; only the results are kept.
    QHash<QString, qsizetype> position;
    QStringList guids;
    for (qsizetype i = 0; i < items.size(); ++i) {
        position.insert(items[i].stockItemGuid, i);
        guids << items[i].stockItemGuid;
    }
    std::vector<std::optional<AverageCostResult>> valued(size_t(items.size()));
    const OnItemLines value = [&](const QString &guid, StockBatchLines lines) {
        const auto it = position.constFind(guid);
        if (it == position.constEnd())
            return;
        StockDirectoryEntry entry;
        fileLines(entry, std::move(lines), false);
        valued[size_t(*it)] = valueItem(entry, items[*it], booksStartYmd, asOnDate);
    };
    co_await _forEachItemLines(companyGuid, guids, QString(), asOnDate, excluded, value);

    QList<AverageCostResult> results;
    results.reserve(items.size());
    const StockDirectoryEntry none;
    for (qsizetype i = 0; i < items.size(); ++i)
        results.append(valued[size_t(i)] ? std::move(*valued[size_t(i)])
                                         : valueItem(none, items[i], booksStartYmd, asOnDate));
    co_return results;
}

} // namespace zuvo
