/*
 * Holds a stock line as plain data with its batch allocations owned by value, so copying an entry
 * copies its batches too.
 */
#pragma once
// One stock line of a voucher; rate and quantities stay as Tally writes them, with their units.

#include "models/tally/batch_allocation.h"

#include <QString>
#include <optional>
#include <vector>

namespace zuvo {

struct InventoryEntry
{
    QString stock_item_name;
    QString rate;
    double amount = 0.0;
    QString actual_qty;
    QString billed_qty;
    // From here to is_deemed_positive, an empty optional means no value was given; a discount of
    // 0.0 is a different state and compares unequal to it.
    std::optional<double> discount;
    std::optional<double> discount_percent;
    std::optional<double> gst_rate;
    std::optional<double> cgst_amount;
    std::optional<double> sgst_amount;
    std::optional<double> igst_amount;
    std::optional<double> cess_amount;
    std::optional<QString> hsn_code;
    std::optional<QString> hsn_description;
    std::optional<QString> unit;
    std::optional<QString> alternate_unit;
    std::optional<QString> tracking_number;
    std::optional<QString> order_number;
    std::optional<QString> indent_number;
    std::optional<bool> is_deemed_positive;
    std::vector<BatchAllocation> batch_allocations;

    // Compares doubles exactly and batches in order, so the same batches in another sequence make
    // two entries unequal.
    bool operator==(const InventoryEntry &) const = default;
};

} // namespace zuvo
