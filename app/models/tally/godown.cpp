/*
 * Builds the flat map of one godown and stamps it with the local time of the call, so two calls on
 * equal records can differ in synced_at.
 */
#include "models/tally/godown.h"

#include "models/tally/record_json.h"

namespace zuvo {

using namespace record_json;

Json Godown::toMap() const
{
    Json m = Json::object();
    m["godown_guid"] = text(godown_guid);
    m["company_guid"] = text(company_guid);
    m["name"] = text(name);
    m["parent"] = text(parent);
    m["parent_guid"] = optional(parent_guid);
    // An unset flag is written as false, so the map cannot tell unset from false; only parent_guid
    // can come out as null.
    m["is_deleted"] = is_deleted.value_or(false);
    m["has_no_space"] = has_no_space.value_or(false);
    m["has_no_stock"] = has_no_stock.value_or(false);
    m["is_external"] = is_external.value_or(false);
    m["is_internal"] = is_internal.value_or(false);
    m["alter_id"] = alter_id;
    m["synced_at"] = text(localTimestamp());
    return m;
}

} // namespace zuvo
