#pragma once
// A bill reference: a ledger's opening bill, or one allocation of a voucher's ledger line.

#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo {

struct BillAllocation
{
    QString bill_name;
    std::optional<double> bill_amount;
    QString bill_date;
    std::optional<QString> bill_type;
    std::optional<QString> bill_credit_period;

    Json toJson() const;

    bool operator==(const BillAllocation &) const = default;
};

} // namespace zuvo
