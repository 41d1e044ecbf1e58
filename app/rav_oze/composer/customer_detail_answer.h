#pragma once
// The customer book's drill-downs: one party's bills, its matched settlements, the buyers of one
// section, and one party's period-by-period comparison with last year.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

// A party name: the value trimmed, "(no name on ledger)" when that leaves nothing.
QString _cbName(const Json &value);
// detail: "settlements", "section_parties", "vouchers", "months" or "quarters".
bool cbIsDetail(const QString &detail);
ComposedAnswer _cbDetailAnswer(const QString &detail, const AskZuvoResult &result, const ComposeContext &ctx,
                               const QStringList &notes);
// The frame every customer-book answer shares: one share button and a share text over all rows.
ComposedAnswer cbAnswer(const AskZuvoResult &result, const ComposeContext &ctx, const QStringList &notes,
                        const char *kind, const QString &caption, const QString &verdict,
                        const char *labelColumn, const char *valueColumn);

} // namespace zuvo
