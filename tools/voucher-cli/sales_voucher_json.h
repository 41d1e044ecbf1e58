#pragma once
// A voucher by names as JSON: an object whose keys are the member names of SalesVoucherPayload and
// its records. Absent members are empty; a member of the wrong type throws JsonTypeError.

#include "services/vouchers/tally_invoice_records.h"
#include "utils/json.h"

namespace zuvo::vouchercli {

voucher_writer::SalesVoucherPayload salesVoucherFromJson(const Json &object);

} // namespace zuvo::vouchercli
