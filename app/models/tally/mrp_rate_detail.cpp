/*
 * Writes one state's MRP as a small object that MRPDetail::toJson() nests in mrp_rates.
 */
#include "models/tally/mrp_rate_detail.h"

#include "models/tally/record_json.h"

namespace zuvo {

using namespace record_json;

Json MRPRateDetail::toJson() const
{
    Json m = Json::object();
    m["state_name"] = text(state_name);
    m["mrp_rate"] = mrp_rate;
    return m;
}

} // namespace zuvo
