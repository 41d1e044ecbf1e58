/*
 * Flattens one stock group into a map of strings and numbers, in which parent_guid is the only
 * value that can be null.
 */
#include "models/tally/stock_group.h"

#include "models/tally/record_json.h"

namespace zuvo {

using namespace record_json;

Json StockGroup::toMap() const
{
    Json m = Json::object();
    m["stock_group_guid"] = text(stock_group_guid);
    m["company_guid"] = text(company_guid);
    m["name"] = text(name);
    m["parent"] = text(parent);
    m["parent_guid"] = optional(parent_guid);
    m["costing_method"] = text(costing_method);
    m["valuation_method"] = text(valuation_method);
    m["base_units"] = text(base_units);
    m["additional_units"] = text(additional_units);
    // The four switches are integers in the record, so they are written as numbers, whereas
    // StockItem writes its flags as true or false.
    m["is_batch_wise_on"] = is_batch_wise_on;
    m["is_perishable_on"] = is_perishable_on;
    m["is_addable"] = is_addable;
    m["ignore_negative_stock"] = ignore_negative_stock;
    m["alter_id"] = alter_id;
    return m;
}

} // namespace zuvo
