#include "screens/analysis/stock_calculation_valuation.h"

#include "reports/stock/stock_item_valuer.h"

namespace zuvo {

StockCalculationValuation::StockCalculationValuation(StockReadQuery readQuery, int movementPageRows)
    : m_readQuery(readQuery), m_movementPageRows(movementPageRows), m_itemLoader(std::move(readQuery))
{
}

StockVoucherTypeLists StockCalculationValuation::typeLists() const
{
    return {_purchaseTypes, _salesTypes, _debitNoteTypes, _creditNoteTypes};
}

AverageCostResult StockCalculationValuation::valueWith(StockItemValuer::Method method,
                                                       const StockDirectoryEntry &entry,
                                                       const StockItemInfo &item,
                                                       const QString &asOnDate) const
{
    StockItemValuer valuer(method);
    for (const BatchAllocation &a : item.openingAllocations)
        valuer.addOpening(StockVoucherWalk::openingGodown(a), StockVoucherWalk::openingQuantity(a.actual_qty),
                          a.amount);
    StockVoucherWalk walk(entry, typeLists(), StockVoucherWalk::Mode::Full);
    walk.run(
        asOnDate, [](const QString &) {},
        [&valuer](const StockVoucherWalk::Line &l) {
            const auto kind = l.creditNote  ? StockItemValuer::VoucherKind::creditNote
                              : l.debitNote ? StockItemValuer::VoucherKind::debitNote
                                            : StockItemValuer::VoucherKind::ordinary;
            valuer.addLine(l.txn.voucherGuid, l.txn.voucherDate, kind, l.godown, l.txn.quantity, l.absAmount,
                           l.txn.isInward);
        });
    return valuer.result(item.stockItemGuid, item.itemName);
}

AverageCostResult StockCalculationValuation::calculateAvgCost(const StockDirectoryEntry &entry,
                                                              const StockItemInfo &item,
                                                              const QString &asOnDate) const
{
    return valueWith(StockItemValuer::Method::average, entry, item, asOnDate);
}

AverageCostResult StockCalculationValuation::calculateFifoCost(const QString &,
                                                               const StockDirectoryEntry &entry,
                                                               const StockItemInfo &item,
                                                               const QString &asOnDate) const
{
    return valueWith(StockItemValuer::Method::fifo, entry, item, asOnDate);
}

AverageCostResult StockCalculationValuation::calculateLifoCost(const QString &,
                                                               const StockDirectoryEntry &entry,
                                                               const StockItemInfo &item,
                                                               const QString &asOnDate) const
{
    return valueWith(StockItemValuer::Method::lifo, entry, item, asOnDate);
}

AverageCostResult StockCalculationValuation::calculateCostWithoutUnit(const StockDirectoryEntry &entry,
                                                                      const StockItemInfo &item,
                                                                      const QString &asOnDate) const
{
    return valueWith(StockItemValuer::Method::withoutUnit, entry, item, asOnDate);
}

AverageCostResult StockCalculationValuation::valueItem(const StockDirectoryEntry &entry,
                                                       const StockItemInfo &item, const QString &,
                                                       const QString &asOnDate) const
{
    return valueWith(StockItemValuer::methodOf(item.unit, item.costingMethod), entry, item, asOnDate);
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
