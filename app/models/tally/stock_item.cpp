/*
 * Writes a stock item as one JSON tree. Scalar fields go in directly, and the four record lists
 * are expanded by records(), which calls toJson() on each element; GST and MRP entries nest
 * further lists of their own.
 */
#include "models/tally/stock_item.h"

#include "models/tally/record_json.h"

namespace zuvo {

using namespace record_json;

Json StockItem::toJson() const
{
    Json m = Json::object();
    m["guid"] = text(guid);
    m["name"] = text(name);
    m["alter_id"] = alter_id;
    // Optional here, so an item without a parent gives null, while category next to it gives an
    // empty string.
    m["parent"] = optional(parent);
    m["category"] = text(category);
    m["description"] = optional(description);
    m["narration"] = optional(narration);
    m["base_units"] = optional(base_units);
    m["additional_units"] = optional(additional_units);
    m["denominator"] = denominator;
    m["conversion"] = conversion;
    m["gst_applicable"] = text(gst_applicable);
    m["gst_type_of_supply"] = optional(gst_type_of_supply);
    m["costing_method"] = optional(costing_method);
    m["valuation_method"] = optional(valuation_method);
    // The item's own opening figures, written beside those of its batches and not summed from them
    // here.
    m["opening_balance"] = opening_balance;
    m["opening_value"] = opening_value;
    m["opening_rate"] = opening_rate;
    m["is_cost_centres_on"] = is_cost_centres_on;
    m["is_batchwise_on"] = is_batchwise_on;
    m["is_perishable_on"] = is_perishable_on;
    m["is_deleted"] = is_deleted;
    m["ignore_negative_stock"] = ignore_negative_stock;
    m["mailing_names"] = texts(mailing_names);
    // An item without entries gives empty arrays for all four lists.
    m["hsn_details"] = records(hsn_details);
    m["gst_details"] = records(gst_details);
    m["mrp_details"] = records(mrp_details);
    m["batch_allocations"] = records(batch_allocations);
    return m;
}

} // namespace zuvo
