/*
 * Writes one dated mailing entry as JSON, with absent text as empty strings.
 */
#include "models/tally/mailing_detail.h"

#include "models/tally/record_json.h"

namespace zuvo {

using namespace record_json;

Json MailingDetail::toJson() const
{
    Json m = Json::object();
    m["applicable_from"] = text(applicable_from);
    m["mailing_name"] = text(mailing_name);
    m["state"] = text(state);
    m["country"] = text(country);
    m["pincode"] = text(pincode);
    // One array element per address line, in order; no lines gives an empty array.
    m["address"] = texts(address);
    return m;
}

} // namespace zuvo
