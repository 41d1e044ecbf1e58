/*
 * Writes one dated MRP entry as JSON, with its per-state rates as nested objects.
 */
#include "models/tally/mrp_detail.h"

#include "models/tally/record_json.h"

namespace zuvo {

using namespace record_json;

Json MRPDetail::toJson() const
{
    Json m = Json::object();
    m["from_date"] = text(from_date);
    m["mrp_rates"] = records(mrp_rates);
    return m;
}

} // namespace zuvo
