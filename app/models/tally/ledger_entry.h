#pragma once
// One accounting line of a voucher; the bill summary fields repeat its first bill allocation.

#include "models/tally/bill_allocation.h"

#include <QString>
#include <optional>
#include <vector>

namespace zuvo {

struct LedgerEntry
{
    QString ledger_name;
    double amount = 0.0;
    bool is_party_ledger = false;
    std::optional<bool> is_deemed_positive;
    std::optional<QString> bill_name;
    std::optional<double> bill_amount;
    std::optional<QString> bill_date;
    std::optional<QString> bill_type;
    std::vector<BillAllocation> bill_allocations;
    std::optional<QString> instrument_number;
    std::optional<QString> instrument_date;
    std::optional<QString> transaction_type;
    std::optional<QString> cost_center_name;
    std::optional<double> cost_center_amount;
    // The sales or purchase ledger's share of a stock line (ACCOUNTINGALLOCATIONS.LIST), stored after
    // the voucher's own lines.
    bool is_accounting_allocation = false;

    bool operator==(const LedgerEntry &) const = default;
};

} // namespace zuvo
