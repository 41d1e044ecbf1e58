#pragma once
// The ledger card's five views of one ledger, and the related questions of a ledger answer: the
// other four views, each offering the four views other than itself, three levels deep.

#include "rav_oze/rav_oze_question.h"

#include <array>

namespace zuvo {

struct _C15View
{
    const char *reportKey;
    const char *label;
};

inline constexpr std::array<_C15View, 5> kC15Views{{{"ledger_summary", "Summary"},
                                                    {"ledger_movement_pivot", "What moved it"},
                                                    {"ledger_movement_by_type", "By voucher type"},
                                                    {"ledger_statement", "Statement"},
                                                    {"billwise_outstanding_detail", "Bill-wise"}}};

// "Cash · what moved it · as on 14-Dec-2026"; "busiest ledger" without a name.
QString _c15Title(const OptionalText &ledgerName, const QString &asOn, const QString &label);
AskZuvoDecoded _c15Decoded(const OptionalText &ledgerName, const QString &asOn, const QString &reportKey,
                           const QString &label);
std::vector<RavOzeQuestion> _c15Siblings(const OptionalText &ledgerName, const QString &asOn,
                                         const QString &currentKey, int depth);
std::vector<RavOzeQuestion> c15SiblingViews(const AskZuvoDecoded &decoded);

} // namespace zuvo
