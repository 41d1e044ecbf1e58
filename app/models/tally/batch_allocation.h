#pragma once
// The share of an inventory line in one godown and batch (also built from the cloud copy by the
// stock valuation).

#include <QString>
#include <optional>

namespace zuvo {

struct BatchAllocation
{
    QString godown_name;
    QString batch_name;
    double amount = 0.0;
    QString actual_qty;
    QString billed_qty;
    std::optional<QString> tracking_number;
    std::optional<QString> batch_id;
    std::optional<QString> mfg_date;
    std::optional<QString> expiry_date;
    std::optional<double> batch_rate;
    std::optional<QString> destination_godown_name;
    std::optional<QString> order_number;
    std::optional<QString> order_due_date;
    std::optional<bool> is_deemed_positive;

    bool operator==(const BatchAllocation &) const = default;
};

} // namespace zuvo
