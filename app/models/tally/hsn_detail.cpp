/*
 * Writes one dated code entry as a flat JSON object; all four values are strings, and an empty
 * field becomes an empty string, not null.
 */
#include "models/tally/hsn_detail.h"

#include "models/tally/record_json.h"

namespace zuvo {

using namespace record_json;

Json HSNDetail::toJson() const
{
    Json m = Json::object();
    m["applicable_from"] = text(applicable_from);
    m["hsn_code"] = text(hsn_code);
    m["hsn_description"] = text(hsn_description);
    m["source_of_details"] = text(source_of_details);
    return m;
}

} // namespace zuvo
