#pragma once
// The voucher types that post nothing to the books (orders, notes, stock journals, memoranda …) and
// every type made under them: one recursive part of a deck statement, so sales, balances and their
// ageing leave the same vouchers out. It binds the company GUID twice.

#include <QString>

namespace zuvo {

// "<name>(gg) AS (\n … \n)": the GUIDs of those voucher types, for "NOT IN (SELECT gg FROM <name>)".
QString onbNonPostingTypes(const char *name);

} // namespace zuvo
