// LIFO: receipts and issues are both layers; the closing quantity is valued going back from the
// newest layer, issues met on the way matched against the receipts before them.
#include "screens/analysis/stock_calculation_valuation.h"
#include "screens/analysis/stock_layered_batch.h"

namespace zuvo {

// Walks back from the newest layer and keeps in pending the issues not yet matched to a receipt.
// With 10 received at 5, 4 issued, then 6 received at 8, a quantity of 12 takes 48 from the last
// receipt; the issue uses up 4 of the first, whose other 6 add 30, making 78.
double StockCalculationValuation::calculateLifoClosingValue(const std::vector<StockLot> &layers,
                                                            double quantity)
{
    if (layers.empty())
        return 0;
    double remaining = quantity, total = 0, pending = 0, lastRate = 0;
    for (auto it = layers.rbegin(); it != layers.rend() && remaining > 0; ++it) {
        const StockLot &l = *it;
        // A value-only layer has no rate to apply, so its value counts just in the average at the
        // end.
        if (l.quantity == 0)
            continue;
        lastRate = l.rate;
        if (l.direction == StockInOutType::outward) {
            // A sales return is an outward layer with a negative quantity and so reduces pending:
            // a return of 2 met before its issue of 5 leaves 3 to match.
            pending += l.quantity;
        } else if (pending > 0) {
            if (l.quantity > pending) {
                // Part of this receipt is already issued, so the free part is priced by rate; the
                // stored value covers the whole receipt.
                const double available = l.quantity - pending;
                pending = 0;
                if (available > remaining) {
                    total += remaining * l.rate;
                    remaining = 0;
                } else {
                    total += available * l.rate;
                    remaining -= available;
                }
            } else {
                // The receipt is used up by later issues and adds nothing. A purchase return has a
                // negative quantity, so here it raises pending and takes goods from older
                // receipts.
                pending -= l.quantity;
            }
        } else if (l.quantity > remaining) {
            total += remaining * l.rate;
            remaining = 0;
        } else {
            total += l.value;
            remaining -= l.quantity;
        }
    }
    // Any quantity still unplaced takes the rate of the oldest layer with a quantity, be it a
    // receipt or an issue.
    if (remaining > 0)
        total += remaining * lastRate;
    // Reached by a zero or negative quantity, for which the walk does not run: with a single
    // receipt of 10 worth 50, -3 gives -15.
    if (total == 0) {
        double sumQty = 0, sumValue = 0;
        for (const StockLot &l : layers) {
            sumQty += l.quantity;
            sumValue += l.value;
        }
        if (sumQty > 0)
            return quantity * (sumValue / sumQty);
    }
    return total;
}

AverageCostResult StockCalculationValuation::calculateLifoCost(const QString &openingDate,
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
            StockLayeredBatch::closeYearAll(batches, fy, calculateLifoClosingValue, true);
        },
        [&](const StockVoucherWalk::Line &l) {
            StockLayeredBatch &b = batches[l.godown][l.batchKey];
            const StockTransaction &t = l.txn;
            const double q = t.quantity, m = l.absAmount;
            const double rate = q > 0 ? m / q : 0;
            // The rate is worked out from the absolute amount and shared by each kind of line, so
            // it stays the same when the quantity and value passed in are negated.
            auto layer = [&](double quantity, double value, StockInOutType direction) {
                b.layers.push_back({t.voucherGuid, t.voucherDate, t.voucherNumber, t.voucherType, quantity,
                                    value, rate, direction});
            };
            if (t.isInward && l.creditNote) {
                b.issuedQty -= q; // sales return
                // The count and the layer change together: the count reduces what was issued, and
                // the layer cancels the same quantity during the backward match.
                layer(-q, -t.amount, StockInOutType::outward);
            } else if (t.isInward) {
                b.inwardQty += q;
                layer(q, m, StockInOutType::inward);
            } else if (l.debitNote) {
                b.inwardQty -= q; // purchase return
                // Stays on the inward side with a negative quantity, so the walk makes up for it
                // from older receipts instead of treating it as an issue.
                layer(-q, -t.amount, StockInOutType::inward);
            } else {
                b.issuedQty += q;
                layer(q, m, StockInOutType::outward);
            }
        });

    return StockLayeredBatch::result(batches, item, calculateLifoClosingValue, true);
}

} // namespace zuvo
