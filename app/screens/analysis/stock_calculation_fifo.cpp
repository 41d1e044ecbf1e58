// FIFO: receipts are layers, issues only count; the closing quantity is valued from the newest
// layers back. Purchase returns are negative layers; a value-only debit note adjusts the newest
// layer received in the year.
#include "screens/analysis/stock_calculation_valuation.h"
#include "screens/analysis/stock_layered_batch.h"

#include <algorithm>

namespace zuvo {

namespace {

StockLot voucherLayer(const StockTransaction &t, double quantity, double value, double rate)
{
    return {t.voucherGuid, t.voucherDate, t.voucherNumber,       t.voucherType, quantity,
            value,         rate,          StockInOutType::inward};
}

} // namespace

// What is left under FIFO is what came in last, so the walk starts at the newest layer. With 10 at
// 5, then 10 at 8, a quantity of 15 takes 80 from the newer layer and 5 x 5 from the older, 105 in
// all.
double StockCalculationValuation::calculateFifoClosingValue(const std::vector<StockLot> &layers,
                                                            double quantity)
{
    if (layers.empty())
        return 0;
    double total = 0, sumQty = 0, sumValue = 0;
    for (const StockLot &l : layers) {
        // Added up front because the walk below skips zero quantities and can stop before reaching
        // them.
        if (l.quantity == 0)
            total += l.value; // value-only layers count in full wherever they stand
        sumQty += l.quantity;
        sumValue += l.value;
    }
    double remaining = quantity, lastRate = 0;
    for (auto it = layers.rbegin(); it != layers.rend() && remaining > 0; ++it) {
        if (it->quantity == 0)
            continue;
        lastRate = it->rate;
        if (it->quantity > remaining) {
            total += remaining * it->rate;
            remaining = 0;
        } else {
            // A whole layer gives its stored value. A purchase return also lands here and widens
            // the search: for a quantity of 8, a layer of -2 worth -10 raises the remainder to 10,
            // and an older 10 worth 50 then brings the total to 40.
            total += it->value;
            remaining -= it->quantity;
        }
    }
    // Quantity beyond what the layers hold is priced at the rate of the oldest layer with a
    // quantity.
    if (remaining > 0)
        total += remaining * lastRate;
    // A negative quantity skips the walk, so without value-only layers it is valued here at the
    // plain average: -3 against 10 worth 50 gives -15.
    if (total == 0 && sumQty > 0)
        return quantity * (sumValue / sumQty);
    return total;
}

AverageCostResult StockCalculationValuation::calculateFifoCost(const QString &openingDate,
                                                               const StockDirectoryEntry &entry,
                                                               const StockItemInfo &item,
                                                               const QString &asOnDate) const
{
    StockLayeredBatch::Map batches;
    StockLayeredBatch::addOpenings(batches, item, openingDate);
    StockVoucherWalk walk(entry, typeLists(), StockVoucherWalk::Mode::Full);
    walk.run(
        asOnDate,
        [&](const QString &fy) {
            StockLayeredBatch::closeYearAll(batches, fy, calculateFifoClosingValue, false);
        },
        [&](const StockVoucherWalk::Line &l) {
            StockLayeredBatch &b = batches[l.godown][l.batchKey];
            const StockTransaction &t = l.txn;
            const double q = t.quantity, m = l.absAmount;
            const double rate = q > 0 ? m / q : 0;
            // A sales return sets this too although it adds no layer, so the flag alone does not
            // prove that a positive layer exists.
            if (t.isInward && q > 0)
                b.received = true;
            if (t.isInward && l.creditNote) {
                b.issuedQty -= q; // sales return
            } else if (t.isInward) {
                b.inwardQty += q;
                b.layers.push_back(voucherLayer(t, q, m, rate));
            } else if (!l.debitNote) {
                b.issuedQty += q;
            } else {
                b.inwardQty -= q; // purchase return
                if (q != 0) {
                    // The signed amount is negated here, while the rate comes from the absolute
                    // amount.
                    b.layers.push_back(voucherLayer(t, -q, -t.amount, rate));
                    b.received = true;
                } else if (b.received) {
                    // The search accepts positive quantities alone, which keeps the division below
                    // away from zero. An amount of 20 against a layer of 10 worth 100 leaves it
                    // worth 80 at a rate of 8.
                    auto newest = std::find_if(b.layers.rbegin(), b.layers.rend(),
                                               [](const StockLot &lot) { return lot.quantity > 0; });
                    if (newest != b.layers.rend()) {
                        newest->value -= t.amount;
                        newest->rate = newest->value / newest->quantity;
                    } else {
                        // With no layer to adjust, the amount is kept as a zero-quantity layer,
                        // which calculateFifoClosingValue counts in full.
                        b.layers.push_back(voucherLayer(t, 0, -t.amount, 0));
                    }
                }
            }
        });

    return StockLayeredBatch::result(batches, item, calculateFifoClosingValue, false);
}

} // namespace zuvo
