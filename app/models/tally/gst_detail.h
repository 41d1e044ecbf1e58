#pragma once
// GST treatment of a stock item valid from a date.

#include "models/tally/statewise_gst_detail.h"
#include "utils/json.h"

#include <QString>
#include <optional>
#include <vector>

namespace zuvo {

struct GSTDetail
{
    QString applicable_from;
    QString taxability;
    std::optional<bool> is_reverse_charge_applicable;
    std::optional<bool> is_non_gst_goods;
    std::optional<bool> gst_ineligible_itc;
    std::vector<StatewiseGSTDetail> statewise_details;

    Json toJson() const;

    bool operator==(const GSTDetail &) const = default;
};

} // namespace zuvo
