/*
 * Writes one opening batch as a flat JSON object, which StockItem::toJson() collects into
 * batch_allocations; the three figures are copied as stored, with no check that they agree.
 */
#include "models/tally/stock_batch_allocation.h"

#include "models/tally/record_json.h"

namespace zuvo {

using namespace record_json;

Json StockBatchAllocation::toJson() const
{
    Json m = Json::object();
    m["godown_name"] = text(godown_name);
    m["batch_name"] = text(batch_name);
    m["mfd_on"] = text(mfd_on);
    m["opening_balance"] = opening_balance;
    m["opening_value"] = opening_value;
    m["opening_rate"] = opening_rate;
    return m;
}

} // namespace zuvo
