#pragma once
// The valuation of one item as on a date, by godown in the order the valuation met them. The item's
// figures are the sums over its godowns.

#include "models/stock/godown_average_cost.h"
#include "models/stock/ordered_text_map.h"

#include <QString>

namespace zuvo {

struct AverageCostResult
{
    QString stockItemGuid;
    QString itemName;
    OrderedTextMap<GodownAverageCost> godowns;

    double closingQty() const
    {
        double sum = 0;
        for (const auto &[name, g] : godowns)
            sum += g.closingQty;
        return sum;
    }
    double closingValue() const
    {
        double sum = 0;
        for (const auto &[name, g] : godowns)
            sum += g.closingValue;
        return sum;
    }
};

} // namespace zuvo
