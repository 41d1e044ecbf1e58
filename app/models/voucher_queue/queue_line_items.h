#pragma once
// The inventory lines and additional ledgers (freight and the like) of a queued invoice.

#include "utils/json.h"

#include <QString>

namespace zuvo {

struct QueueItem
{
    QString stock_item_guid;
    QString godown_guid; // empty: no godown chosen
    double qty = 0.0;
    double rate = 0.0;

    Json toJson() const;
    static QueueItem fromJson(const Json &map);

    bool operator==(const QueueItem &) const = default;
};

struct QueueCharge
{
    QString ledger_guid;
    double amount = 0.0;
    bool include_in_taxable = true;

    Json toJson() const;
    static QueueCharge fromJson(const Json &map);

    bool operator==(const QueueCharge &) const = default;
};

} // namespace zuvo
