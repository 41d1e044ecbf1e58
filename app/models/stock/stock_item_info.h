#pragma once
// One stock item with its costing method, unit, closing figures (when a backend report gives them)
// and its opening balance by godown and batch.

#include "models/tally/batch_allocation.h"

#include <QList>
#include <QString>

namespace zuvo {

struct StockItemInfo
{
    // How the valuations treat the item, from its costing-method text.
    enum class Costing
    {
        Zero,
        Fifo,
        Lifo,
        Average
    };

    QString itemName;
    QString stockItemGuid;
    QString costingMethod;
    QString unit;
    QString parentName;
    double closingRate = 0;
    double closingQty = 0;
    double closingValue = 0;
    QList<BatchAllocation> openingAllocations;

    // "zero", then "fifo", then "lifo" anywhere in the lower-cased method; anything else is average.
    Costing costing() const;
    // A unit holding "not applicable" marks an item valued by amounts alone.
    bool hasNoUnit() const;
};

} // namespace zuvo
