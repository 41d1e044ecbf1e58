#pragma once
// Closing figures of one item in one godown, summed over its batches.

namespace zuvo {

struct GodownAverageCost
{
    double closingQty = 0;
    double closingValue = 0;
};

} // namespace zuvo
