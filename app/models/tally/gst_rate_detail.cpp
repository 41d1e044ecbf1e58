/*
 * Writes one duty head as a flat JSON object; both rates are plain numbers, so an unset rate reads
 * as 0.
 */
#include "models/tally/gst_rate_detail.h"

#include "models/tally/record_json.h"

namespace zuvo {

using namespace record_json;

Json GSTRateDetail::toJson() const
{
    Json m = Json::object();
    m["duty_head"] = text(duty_head);
    m["valuation_type"] = text(valuation_type);
    m["rate"] = rate;
    m["rate_per_unit"] = rate_per_unit;
    return m;
}

} // namespace zuvo
