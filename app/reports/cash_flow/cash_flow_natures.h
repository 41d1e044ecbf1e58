#pragma once
// The pure stages of what the money was for: the nature of a bill's source line, and the three
// views of an allocation list (by nature, the ledgers of a nature, its vouchers).

#include "models/ask/ask_zuvo_result.h"
#include "reports/cash_flow/cash_flow_records.h"

#include <QString>
#include <utility>
#include <vector>

namespace zuvo::cash_flow {

// (gloss, head) of a source line booked to `ledgerName` under `reserved`; money in is the paying
// leg's side.
std::pair<QString, QString> _cfNatureHead(const QString &reserved, const QString &ledgerName, bool moneyIn);
// A debtors or creditors ledger.
bool _cfIsParty(const QString &reserved);
AskZuvoResult _cfNatureSummary(const AskZuvoDecoded &decoded, const std::vector<_CfAlloc> &allocs,
                               const QString &from, const QString &scope, const QString &to);
AskZuvoResult _cfNatureLedgers(const AskZuvoDecoded &decoded, const std::vector<_CfAlloc> &allocs,
                               const QString &from, const QString &scope, const QString &to);
AskZuvoResult _cfNatureVouchers(const AskZuvoDecoded &decoded, const std::vector<_CfAlloc> &allocs,
                                const _CfProcessed &processed, const QString &from, const QString &scope,
                                const QString &to);
// A date cell: dd-Mon-yyyy for a calendar date with or without hyphens, else the text as it came.
QString _cfPretty(const QString &date);

} // namespace zuvo::cash_flow
