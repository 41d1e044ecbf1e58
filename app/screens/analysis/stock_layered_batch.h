#pragma once
// The working state of one godown and batch in a FIFO or LIFO pass, and the steps both share: the
// opening layers and the collapse into one carried-forward layer at a change of financial year.

#include "models/stock/average_cost_result.h"
#include "models/stock/ordered_text_map.h"
#include "models/stock/stock_item_info.h"
#include "models/stock/stock_lot.h"

#include <vector>

namespace zuvo {

struct StockLayeredBatch
{
    double inwardQty = 0;
    double issuedQty = 0;
    std::vector<StockLot> layers; // oldest first
    bool received = false;        // FIFO: a receipt counted since the last change of year

    double net() const { return inwardQty - issuedQty; }
    struct Sums
    {
        double quantity = 0, value = 0;
    };
    // Over all layers, or over the inward ones only.
    Sums layerSums(bool inwardOnly) const;
    using ClosingValue = double (*)(const std::vector<StockLot> &layers, double quantity);
    // At a change of year the net quantity becomes one layer, nothing issued: a positive net at its
    // closing value, a negative one at the average rate of the layers (the inward ones only when
    // asked), 0 when their quantities do not sum above 0; a net of 0 leaves no layer.
    void closeYear(const QString &fyStart, ClosingValue closing, bool inwardOnly);
    // The value of the net quantity at the end: a negative net at the average rate, 0 when the
    // quantities sum to 0.
    double closingValue(ClosingValue closing, bool inwardOnly) const;

    using Map = OrderedTextMap<OrderedTextMap<StockLayeredBatch>>;
    // Opening quantities by godown and batch; a positive quantity also makes an opening layer.
    static void addOpenings(Map &batches, const StockItemInfo &item, const QString &openingDate);
    // The year-change step over every batch (receipt marks cleared).
    static void closeYearAll(Map &batches, const QString &fyStart, ClosingValue closing, bool inwardOnly);
    // The item's result: per godown the sums of its batches' nets and closing values.
    static AverageCostResult result(const Map &batches, const StockItemInfo &item, ClosingValue closing,
                                    bool inwardOnly);
};

} // namespace zuvo
