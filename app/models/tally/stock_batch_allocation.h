#pragma once
// Opening quantity, value and rate of a stock item in one godown and batch.

#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo {

struct StockBatchAllocation
{
    QString godown_name;
    QString batch_name;
    QString mfd_on;
    double opening_balance = 0.0;
    double opening_value = 0.0;
    double opening_rate = 0.0;

    Json toJson() const;

    bool operator==(const StockBatchAllocation &) const = default;
};

} // namespace zuvo
