#include "screens/analysis/stock_calculation_valuation.h"

#include "reports/stock/stock_item_valuer.h"
#include "reports/stock/stock_voucher_runs.h"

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
    addOpenings(valuer, item);
    StockVoucherWalk walk(entry, typeLists(), StockVoucherWalk::Mode::Full);
    walk.run(
        asOnDate, [](const QString &) {},
        [&valuer](const StockVoucherWalk::Line &l) { addWalkLine(valuer, l); });
    return valuer.result(item.stockItemGuid, item.itemName);
}

void StockCalculationValuation::addOpenings(StockItemValuer &valuer, const StockItemInfo &item)
{
    for (const BatchAllocation &a : item.openingAllocations)
        valuer.addOpening(StockVoucherWalk::openingGodown(a), StockVoucherWalk::openingQuantity(a.actual_qty),
                          a.amount);
}

void StockCalculationValuation::addWalkLine(StockItemValuer &valuer, const StockVoucherWalk::Line &l)
{
    const auto kind = l.creditNote  ? StockItemValuer::VoucherKind::creditNote
                      : l.debitNote ? StockItemValuer::VoucherKind::debitNote
                                    : StockItemValuer::VoucherKind::ordinary;
    valuer.addLine(l.txn.voucherGuid, l.txn.voucherDate, kind, l.godown, l.txn.quantity, l.absAmount,
                   l.txn.isInward);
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
    if (items.isEmpty())
        co_return {}; // nothing to value: no lines to read
    // Every item from one pass over the lines in day order, each with a valuer and a walk of its own.
    QHash<QString, qsizetype> position;
    std::vector<StockItemValuer> valuers;
    std::vector<StockVoucherWalk> walks;
    valuers.reserve(size_t(items.size()));
    walks.reserve(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        position.insert(items[i].stockItemGuid, i);
        valuers.emplace_back(StockItemValuer::methodOf(items[i].unit, items[i].costingMethod));
        addOpenings(valuers.back(), items[i]);
        walks.emplace_back(typeLists(), StockVoucherWalk::Mode::Full);
    }
    const StockVoucherWalk::YearChange noYearStep = [](const QString &) {};
    std::vector<StockVoucherWalk::Ref> refs;
    std::vector<QString> keys;
    const StockVoucherRuns::OnVoucher value = [&](const QString &guid,
                                                  const std::vector<const StockTransaction *> &lines) {
        const auto it = position.constFind(guid);
        if (it == position.constEnd())
            return;
        StockItemValuer &valuer = valuers[size_t(*it)];
        keys.clear();
        for (const StockTransaction *t : lines)
            keys.push_back(batchKeyOf(*t));
        refs.clear();
        for (size_t k = 0; k < lines.size(); ++k)
            refs.push_back({lines[k], &lines[k]->godownName, &keys[k]});
        const StockVoucherWalk::LineStep step = [&valuer](const StockVoucherWalk::Line &l) {
            addWalkLine(valuer, l);
        };
        walks[size_t(*it)].step(refs, asOnDate, noYearStep, step);
    };
    StockVoucherRuns runs(&StockCalculationValuation::batchKeyOf, value);
    const OnDayLine file = [&runs](const QString &guid, StockTransaction t) { runs.add(guid, std::move(t)); };
    co_await _forEachLineByDay(companyGuid, asOnDate, excluded, file);
    runs.finish();
    // An item whose keys leave the day order is walked from its own lines.
    QHash<QString, AverageCostResult> apart;
    const QStringList late = runs.outOfOrderAmong(position);
    const OnItemLines valueApart = [&](const QString &guid, StockBatchLines lines) {
        const auto it = position.constFind(guid);
        if (it == position.constEnd())
            return;
        StockDirectoryEntry entry;
        fileLines(entry, std::move(lines), false);
        apart.insert(guid, valueItem(entry, items[*it], booksStartYmd, asOnDate));
    };
    if (!late.isEmpty())
        co_await _forEachItemLines(companyGuid, late, QString(), asOnDate, excluded, valueApart);
    co_return StockVoucherRuns::results(items, valuers, apart);
}

} // namespace zuvo
