#pragma once
// The MRP of a stock item in one state.

#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo {

struct MRPRateDetail
{
    QString state_name;
    double mrp_rate = 0.0;

    Json toJson() const;

    bool operator==(const MRPRateDetail &) const = default;
};

} // namespace zuvo
