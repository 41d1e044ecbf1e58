#pragma once
// Running totals of one godown and batch during an average-cost pass; changed in place.

namespace zuvo {

struct BatchAccumulator
{
    double inwardQty = 0;   // opening and receipts less purchase returns, or the carried net
    double inwardValue = 0; // their value, or the carried value
    double outwardQty = 0;  // issues less sales returns since the last change of year
};

} // namespace zuvo
