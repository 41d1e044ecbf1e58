#pragma once
// The vouchers of a sample company's own primary groups (CompanySpec::customGroups), month by month
// from the books' first day: job work charges and a commission received into the bank, interest
// each quarter, factory power and office upkeep paid from it, and once a year a refund of power
// charges. Built from a random stream of its own, so the rest of the books stay as they are.

#include "master_data.h"
#include "voucher_data.h"

#include <vector>

namespace zuvo::sim {

// In date order; identities (GUIDs, numbers, ids) are the company's to give.
std::vector<Voucher> buildCustomGroupVouchers(const MasterData &masters, const CompanySpec &spec);

} // namespace zuvo::sim
