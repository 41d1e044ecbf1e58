#pragma once
// MRPs of a stock item valid from a date.

#include "models/tally/mrp_rate_detail.h"
#include "utils/json.h"

#include <QString>
#include <optional>
#include <vector>

namespace zuvo {

struct MRPDetail
{
    QString from_date;
    std::vector<MRPRateDetail> mrp_rates;

    Json toJson() const;

    bool operator==(const MRPDetail &) const = default;
};

} // namespace zuvo
