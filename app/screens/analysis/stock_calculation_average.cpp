// Weighted average cost per godown and batch, closed and carried forward at each financial year.
#include "models/stock/batch_accumulator.h"
#include "screens/analysis/stock_calculation_valuation.h"

namespace zuvo {

// Keeps received quantity and value and issued quantity per godown and batch, then values the net
// quantity at the average receipt rate. Receipts of 10 for 100 and 10 for 200 with 5 issued leave
// 15 at 15, worth 225.
AverageCostResult StockCalculationValuation::calculateAvgCost(const StockDirectoryEntry &entry,
                                                              const StockItemInfo &item,
                                                              const QString &asOnDate) const
{
    OrderedTextMap<OrderedTextMap<BatchAccumulator>> acc;
    for (const BatchAllocation &a : item.openingAllocations) {
        BatchAccumulator &b = acc[StockVoucherWalk::openingGodown(a)][a.batch_name];
        b.inwardQty += StockVoucherWalk::openingQuantity(a.actual_qty);
        b.inwardValue += a.amount;
    }
    StockVoucherWalk walk(entry, typeLists(), StockVoucherWalk::Mode::Full);
    walk.run(
        asOnDate,
        [&](const QString &) {
            for (auto &[godown, batches] : acc)
                for (auto &[key, b] : batches) {
                    // The average must be read before the receipts are overwritten. 20 received
                    // for 300 with 5 issued carry forward as 15 worth 225, and the new year's
                    // average starts from there.
                    const double average = b.inwardQty > 0 ? b.inwardValue / b.inwardQty : 0;
                    const double net = b.inwardQty - b.outwardQty;
                    b.inwardQty = net;
                    b.inwardValue = average * net;
                    b.outwardQty = 0;
                }
        },
        [&](const StockVoucherWalk::Line &l) {
            BatchAccumulator &b = acc[l.godown][l.batchKey];
            const double q = l.txn.quantity;
            if (l.txn.isInward && l.creditNote) {
                // Lowers the issues instead of adding a receipt, so the goods come back at the
                // running average and the note's amount is not used.
                b.outwardQty -= q; // sales return
            } else if (l.txn.isInward) {
                b.inwardQty += q;
                b.inwardValue += l.absAmount;
            } else if (l.debitNote) {
                // Takes out its own amount, so the average moves: 10 worth 100 less 2 worth 30
                // leaves 8 at 8.75.
                b.inwardQty -= q; // purchase return
                b.inwardValue -= l.absAmount;
            } else {
                b.outwardQty += q;
            }
        });

    AverageCostResult result{item.stockItemGuid, item.itemName, {}};
    for (const auto &[godown, batches] : acc) {
        GodownAverageCost &g = result.godowns[godown];
        for (const auto &[key, b] : batches) {
            const double net = b.inwardQty - b.outwardQty;
            // With net receipts of zero the rate is 0, so the batch adds its quantity but no
            // value.
            const double rate = b.inwardQty != 0 ? b.inwardValue / b.inwardQty : 0;
            g.closingQty += net;
            g.closingValue += net * rate;
        }
    }
    return result;
}

} // namespace zuvo
