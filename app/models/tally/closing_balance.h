#pragma once
// A ledger's closing balance as at a date.

#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo {

struct ClosingBalance
{
    QString date;
    double amount = 0.0;

    Json toJson() const;

    bool operator==(const ClosingBalance &) const = default;
};

} // namespace zuvo
