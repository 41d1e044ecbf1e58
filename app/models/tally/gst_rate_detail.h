#pragma once
// One GST duty head with its percentage and per-unit rate.

#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo {

struct GSTRateDetail
{
    QString duty_head;
    QString valuation_type;
    double rate = 0.0;
    double rate_per_unit = 0.0;

    Json toJson() const;

    bool operator==(const GSTRateDetail &) const = default;
};

} // namespace zuvo
