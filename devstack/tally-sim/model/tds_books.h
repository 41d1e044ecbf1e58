#pragma once
// The TDS side of a sample company's books, month by month from the books' first day: contractor and
// consultant bills booked with the TDS credited (one month's TDS split over two contractors by one
// journal), the TDS paid by challan on the 7th of the next month (one month left unpaid), a customer
// who deducts TDS on the company, a contractor billed again after its last deduction, and a supplier
// whose purchases pass 50 lakh in each financial year, with 194Q TDS booked on part of them. Built
// from a random stream of its own, so the rest of the books stay as they are.

#include "master_data.h"
#include "voucher_data.h"

#include <vector>

namespace zuvo::sim {

// In date order; identities (GUIDs, numbers, ids) are the company's to give.
std::vector<Voucher> buildTdsVouchers(const MasterData &masters, const CompanySpec &spec);

} // namespace zuvo::sim
