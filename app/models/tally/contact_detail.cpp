/*
 * Turns one contact into a JSON object with a fixed set of keys, through the shared record_json
 * conversions.
 */
#include "models/tally/contact_detail.h"

#include "models/tally/record_json.h"

namespace zuvo {

using namespace record_json;

Json ContactDetail::toJson() const
{
    Json m = Json::object();
    m["name"] = text(name);
    m["phone_number"] = text(phone_number);
    m["country_isd_code"] = text(country_isd_code);
    // Three outcomes: null when unset, otherwise true or false.
    m["is_default_whatsapp_num"] = optional(is_default_whatsapp_num);
    return m;
}

} // namespace zuvo
