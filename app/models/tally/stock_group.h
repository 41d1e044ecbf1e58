/*
 * Holds one stock group as plain values, with toMap() as its flat form for writing.
 */
#pragma once
// One stock group.

#include "utils/json.h"

#include <QString>
#include <optional>

namespace zuvo {

struct StockGroup
{
    QString stock_group_guid;
    QString company_guid;
    QString name;
    QString parent;
    // Empty when no parent GUID is known; the parent's name is kept separately and is never null
    // in the map.
    std::optional<QString> parent_guid;
    QString costing_method;
    QString valuation_method;
    QString base_units;
    QString additional_units;
    qint64 is_batch_wise_on = 0;
    qint64 is_perishable_on = 0;
    qint64 is_addable = 0;
    qint64 ignore_negative_stock = 0;
    qint64 alter_id = 0;

    Json toMap() const;

    bool operator==(const StockGroup &) const = default;
};

} // namespace zuvo
