#pragma once
// GST rates of a stock item for one state.

#include "models/tally/gst_rate_detail.h"
#include "utils/json.h"

#include <QString>
#include <optional>
#include <vector>

namespace zuvo {

struct StatewiseGSTDetail
{
    QString state_name;
    std::vector<GSTRateDetail> rate_details;

    Json toJson() const;

    bool operator==(const StatewiseGSTDetail &) const = default;
};

} // namespace zuvo
