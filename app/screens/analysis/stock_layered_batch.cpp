#include "screens/analysis/stock_layered_batch.h"

#include "screens/analysis/stock_voucher_walk.h"

namespace zuvo {

StockLayeredBatch::Sums StockLayeredBatch::layerSums(bool inwardOnly) const
{
    Sums s;
    for (const StockLot &l : layers)
        if (!inwardOnly || l.direction == StockInOutType::inward) {
            s.quantity += l.quantity;
            s.value += l.value;
        }
    return s;
}

void StockLayeredBatch::closeYear(const QString &fyStart, ClosingValue closing, bool inwardOnly)
{
    const double quantity = net();
    double value = 0, rate = 0;
    if (quantity > 0) {
        value = closing(layers, quantity);
        rate = value / quantity;
    } else if (quantity < 0) {
        const Sums s = layerSums(inwardOnly);
        rate = s.quantity > 0 ? s.value / s.quantity : 0;
        value = quantity * rate;
    }
    inwardQty = quantity;
    issuedQty = 0;
    layers.clear();
    if (quantity != 0)
        layers.push_back({QStringLiteral("FY_OPENING_") + fyStart, fyStart,
                          QStringLiteral("FY Opening Balance"), QStringLiteral("Opening"), quantity, value,
                          rate, StockInOutType::inward});
}

double StockLayeredBatch::closingValue(ClosingValue closing, bool inwardOnly) const
{
    const double quantity = net();
    if (quantity > 0)
        return closing(layers, quantity);
    if (quantity == 0)
        return 0;
    const Sums s = layerSums(inwardOnly);
    return quantity * (s.quantity != 0 ? s.value / s.quantity : 0);
}

void StockLayeredBatch::addOpenings(Map &batches, const StockItemInfo &item, const QString &openingDate)
{
    for (const BatchAllocation &a : item.openingAllocations) {
        StockLayeredBatch &b = batches[StockVoucherWalk::openingGodown(a)][a.batch_name];
        const double quantity = StockVoucherWalk::openingQuantity(a.actual_qty);
        b.inwardQty += quantity;
        // An opening of no quantity makes no layer, so its value is not carried.
        if (quantity > 0)
            b.layers.push_back({QStringLiteral("OPENING_STOCK"), openingDate,
                                QStringLiteral("Opening Balance"), QStringLiteral("Opening"), quantity,
                                a.amount, a.amount / quantity, StockInOutType::inward});
    }
}

void StockLayeredBatch::closeYearAll(Map &batches, const QString &fyStart, ClosingValue closing,
                                     bool inwardOnly)
{
    for (auto &[godown, keys] : batches)
        for (auto &[key, b] : keys) {
            b.received = false;
            b.closeYear(fyStart, closing, inwardOnly);
        }
}

AverageCostResult StockLayeredBatch::result(const Map &batches, const StockItemInfo &item,
                                            ClosingValue closing, bool inwardOnly)
{
    AverageCostResult out{item.stockItemGuid, item.itemName, {}};
    for (const auto &[godown, keys] : batches) {
        GodownAverageCost &g = out.godowns[godown];
        for (const auto &[key, b] : keys) {
            g.closingQty += b.net();
            g.closingValue += b.closingValue(closing, inwardOnly);
        }
    }
    return out;
}

} // namespace zuvo
