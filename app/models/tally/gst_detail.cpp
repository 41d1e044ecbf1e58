/*
 * Writes one dated GST entry as JSON and nests its states below it: records() calls toJson() on
 * each state, which does the same for its rates.
 */
#include "models/tally/gst_detail.h"

#include "models/tally/record_json.h"

namespace zuvo {

using namespace record_json;

Json GSTDetail::toJson() const
{
    Json m = Json::object();
    m["applicable_from"] = text(applicable_from);
    m["taxability"] = text(taxability);
    m["is_reverse_charge_applicable"] = optional(is_reverse_charge_applicable);
    m["is_non_gst_goods"] = optional(is_non_gst_goods);
    m["gst_ineligible_itc"] = optional(gst_ineligible_itc);
    // List order is kept, and no states gives an empty array, not null.
    m["statewise_details"] = records(statewise_details);
    return m;
}

} // namespace zuvo
