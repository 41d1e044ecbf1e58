/*
 * Writes one state's GST rates as JSON, the middle level between GSTDetail and GSTRateDetail.
 */
#include "models/tally/statewise_gst_detail.h"

#include "models/tally/record_json.h"

namespace zuvo {

using namespace record_json;

Json StatewiseGSTDetail::toJson() const
{
    Json m = Json::object();
    m["state_name"] = text(state_name);
    m["rate_details"] = records(rate_details);
    return m;
}

} // namespace zuvo
