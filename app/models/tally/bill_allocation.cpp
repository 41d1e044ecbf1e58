/*
 * Turns a bill reference into a JSON object that has all five keys, even when an optional member
 * holds no value.
 */
#include "models/tally/bill_allocation.h"

#include "models/tally/record_json.h"

namespace zuvo {

using namespace record_json;

Json BillAllocation::toJson() const
{
    Json m = Json::object();
    m["bill_name"] = text(bill_name);
    m["bill_amount"] = optional(bill_amount);
    m["bill_date"] = text(bill_date);
    m["bill_type"] = optional(bill_type);
    m["bill_credit_period"] = optional(bill_credit_period);
    return m;
}

} // namespace zuvo
