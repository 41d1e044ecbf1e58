#pragma once
// Statement texts shared by the book methods. "{s}" stands for the validated company schema.

#include <string>

namespace backend {

// Replaces every "{s}" by the schema.
std::string inSchema(std::string sql, const std::string &schema);

// Posted ledger lines with their ledger's primary group: (ledger_name, ledger_guid, primary_group,
// month, amount), for the vouchers dated $1..$2 that post (postedVoucher).
std::string postedLinesCte();
// The groups at and below group $1: g(name).
extern const char *const kGroupTreeCte;
// A date text of eight digits as a date, else NULL.
extern const char *const kVoucherLive;
// "nonposting(guid, name) AS (...)": the voucher types whose reserved-name root (the own type first,
// then up parent_guid) is one Tally keeps out of every balance. Goes after "WITH RECURSIVE".
std::string nonPostingTypesCte();
// The voucher `v` posts to the books (needs nonPostingTypesCte).
extern const char *const kVoucherPosts;
// The voucher `v` is live and posts: what every balance and profit figure counts (needs
// nonPostingTypesCte).
std::string postedVoucher();

} // namespace backend
