/*
 * Flattens one account group into a map of plain values: text, numbers, nulls and one string that
 * itself holds JSON. No value is a nested array or object.
 */
#include "models/tally/group.h"

#include "models/tally/record_json.h"

namespace zuvo {

using namespace record_json;

Json Group::toMap() const
{
    Json m = Json::object();
    m["group_guid"] = text(group_guid);
    m["company_guid"] = text(company_guid);
    m["name"] = text(name);
    m["reserved_name"] = text(reserved_name);
    m["alter_id"] = alter_id;
    m["parent_guid"] = optional(parent_guid);
    m["narration"] = optional(narration);
    // The flags are integers in the record and are written as numbers, not as true or false; a
    // value other than 0 or 1 would pass through unchanged.
    m["is_billwise_on"] = is_billwise_on;
    m["is_addable"] = is_addable;
    m["is_deleted"] = is_deleted;
    m["is_subledger"] = is_subledger;
    m["is_revenue"] = is_revenue;
    m["affects_gross_profit"] = affects_gross_profit;
    m["is_deemed_positive"] = is_deemed_positive;
    m["track_negative_balances"] = track_negative_balances;
    m["is_condensed"] = is_condensed;
    m["addl_alloc_type"] = text(addl_alloc_type);
    m["gst_applicable"] = optional(gst_applicable);
    m["tds_applicable"] = optional(tds_applicable);
    m["tcs_applicable"] = optional(tcs_applicable);
    m["sort_position"] = sort_position;
    // Names A and B give the string ["A","B"], and an empty list gives the string [], so a reader
    // has to parse this value again.
    m["language_names"] = texts(language_names).dump(); // stored as the JSON text of the list
    m["created_at"] = optional(created_at);
    m["updated_at"] = optional(updated_at);
    return m;
}

} // namespace zuvo
