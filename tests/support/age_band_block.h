#pragma once
// The "age_bands" block of a due-date ageing result as the engine writes it: six bands, flip 4, the
// given band sums and party amounts under the FIFO view.

#include "utils/json.h"

namespace zuvo::test {

inline Json dueDateBandBlock(Json sums, Json partyBuckets = Json::object())
{
    return {
        {"basis", "due_date"},
        {"terms", 30},
        {"terms_measured", false},
        {"labels", {"Not due", "0-30", "31-60", "61-90", "91-120", "120+"}},
        {"ranges", Json::array({{-1073741824, 0}, {1, 30}, {31, 60}, {61, 90}, {91, 120}, {121, nullptr}})},
        {"flip_index", 4},
        {"buckets", {{"Payment-adjusted FIFO", std::move(sums)}}},
        {"counts", Json::object()},
        {"party_buckets", {{"Payment-adjusted FIFO", std::move(partyBuckets)}}}};
}

} // namespace zuvo::test
