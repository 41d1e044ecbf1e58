#pragma once
// What the simulator-books tests read of a report cell: a number as itself, anything else as 0.

#include "utils/json.h"

namespace zuvo::test {

inline double cell(const Json &v)
{
    return v.is_number() ? v.get<double>() : 0.0;
}

} // namespace zuvo::test
