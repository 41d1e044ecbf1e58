#pragma once
// The masters replies of tests/fixtures/voucher_entry, as the backend serves them, and loader
// ports that serve one to a voucher screen.

#include "services/voucher_entry/voucher_masters_loader.h"

namespace zuvo::test {

Json voucherMastersFixture(const char *file);

// Ports that select "co-1" and serve `*reply` as it is when asked (so a test may change it between
// loads), with no local companies row.
voucher_entry::VoucherMastersLoader::Ports fixedMastersPorts(const Json *reply);

} // namespace zuvo::test
