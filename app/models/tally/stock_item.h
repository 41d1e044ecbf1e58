/*
 * Holds a stock item and owns its dated histories and batches by value, so a copy is fully
 * independent. toJson() walks the whole tree, for example from gst_details through
 * statewise_details to rate_details.
 */
#pragma once
// One stock item with its names, HSN, GST and MRP history and opening batches.

#include "models/tally/gst_detail.h"
#include "models/tally/hsn_detail.h"
#include "models/tally/mrp_detail.h"
#include "models/tally/stock_batch_allocation.h"
#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zuvo {

struct StockItem
{
    QString guid;
    QString name;
    qint64 alter_id = 0;
    std::optional<QString> parent;
    QString category;
    std::optional<QString> description;
    std::optional<QString> narration;
    std::optional<QString> base_units;
    std::optional<QString> additional_units;
    // Both conversion figures start at 0.0, so code that divides by one of them must check for
    // zero first.
    double denominator = 0.0;
    double conversion = 0.0;
    QString gst_applicable;
    std::optional<QString> gst_type_of_supply;
    std::optional<QString> costing_method;
    std::optional<QString> valuation_method;
    double opening_balance = 0.0;
    double opening_value = 0.0;
    double opening_rate = 0.0;
    bool is_cost_centres_on = false;
    bool is_batchwise_on = false;
    bool is_perishable_on = false;
    bool is_deleted = false;
    bool ignore_negative_stock = false;
    QStringList mailing_names;
    std::vector<HSNDetail> hsn_details;
    // Each entry carries its own start date; nothing in this type sorts the entries or picks the
    // one in force.
    std::vector<GSTDetail> gst_details;
    std::vector<MRPDetail> mrp_details;
    std::vector<StockBatchAllocation> batch_allocations;

    Json toJson() const;

    // Compares the nested lists element by element in order, and doubles exactly.
    bool operator==(const StockItem &) const = default;
};

} // namespace zuvo
