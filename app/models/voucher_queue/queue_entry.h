#pragma once
// One ledger line of a queued voucher and its bill references. Amounts are positive; the side is
// given by is_debit.

#include "utils/json.h"

#include <QString>
#include <vector>

namespace zuvo {

struct QueueBillAllocation
{
    QString name;
    QString bill_type; // the reference kind as Tally names it, such as "On Account"
    double amount = 0.0;

    Json toJson() const;
    static QueueBillAllocation fromJson(const Json &map);

    bool operator==(const QueueBillAllocation &) const = default;
};

struct QueueEntry
{
    QString ledger_guid;
    bool is_debit = false;
    double amount = 0.0;
    std::vector<QueueBillAllocation> bill_allocations;

    Json toJson() const;
    static QueueEntry fromJson(const Json &map);

    bool operator==(const QueueEntry &) const = default;
};

} // namespace zuvo
