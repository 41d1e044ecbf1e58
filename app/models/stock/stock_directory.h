#pragma once
// The stock directory of a valuation run: per item GUID, per godown name, per batch key, the item's
// movement lines in the order they were read.

#include "models/stock/ordered_text_map.h"
#include "models/stock/stock_transaction.h"

#include <vector>

namespace zuvo {

using StockBatchLines = std::vector<StockTransaction>;
using StockDirectoryEntry = OrderedTextMap<OrderedTextMap<StockBatchLines>>;
using StockDirectory = OrderedTextMap<StockDirectoryEntry>;

} // namespace zuvo
