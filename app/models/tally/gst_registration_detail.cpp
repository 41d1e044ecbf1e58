/*
 * Writes one dated registration as a flat JSON object, which Ledger::toJson() collects into its
 * gst_registrations array.
 */
#include "models/tally/gst_registration_detail.h"

#include "models/tally/record_json.h"

namespace zuvo {

using namespace record_json;

Json GSTRegistrationDetail::toJson() const
{
    Json m = Json::object();
    m["applicable_from"] = text(applicable_from);
    m["gst_registration_type"] = text(gst_registration_type);
    m["place_of_supply"] = text(place_of_supply);
    m["gstin"] = text(gstin);
    m["transporter_id"] = text(transporter_id);
    // These three flags keep unset apart from false: unset becomes null, so a reader must accept
    // null as well as a boolean.
    m["is_oth_territory_assessee"] = optional(is_oth_territory_assessee);
    m["consider_purchase_for_export"] = optional(consider_purchase_for_export);
    m["is_transporter"] = optional(is_transporter);
    return m;
}

} // namespace zuvo
