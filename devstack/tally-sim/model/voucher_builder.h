#pragma once
// Builds one voucher of a sample company from its index: the structure (type, date, party, items,
// godowns) from the index alone, the quantities and amounts also from its version, so an altered
// voucher keeps its shape and its books stay balanced.

#include "sample_company.h"

namespace zuvo::sim {

Voucher buildVoucher(const SampleCompany &company, uint32_t index, int version);

} // namespace zuvo::sim
