#pragma once
// One ledger seen from the side its result shows: balance, counter-ledgers, voucher types, running
// statement or open bills.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

ComposedAnswer _ledgerLens(const AskZuvoResult &result, const ComposeContext &ctx, const QStringList &cols,
                           QStringList notes);
// A balance, credit positive, as "₹1,200 Dr" or "₹500 Cr"; "₹0" when nil.
QString _llDrCr(double amount);

} // namespace zuvo
