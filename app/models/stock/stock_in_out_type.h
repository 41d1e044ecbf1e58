#pragma once
// Whether a cost layer adds stock or records an issue.

namespace zuvo {

enum class StockInOutType
{
    inward,
    outward
};

} // namespace zuvo
