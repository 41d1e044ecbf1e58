/*
 * Writes one dated balance as a JSON object, the amount as a number.
 */
#include "models/tally/closing_balance.h"

#include "models/tally/record_json.h"

namespace zuvo {

using namespace record_json;

Json ClosingBalance::toJson() const
{
    Json m = Json::object();
    m["date"] = text(date);
    m["amount"] = amount;
    return m;
}

} // namespace zuvo
