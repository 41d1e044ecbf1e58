#pragma once
// Readings of one ageing list: parties above an amount line, parties inside their terms, how much
// sits with the top ten, bills newly overdue, and this week's payment queue.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

ComposedAnswer _ageingAboveX(const AskZuvoResult &result, const AskZuvoDecoded &decoded,
                             const ComposeContext &ctx, const QStringList &cols, bool receivables);
ComposedAnswer _ageingWithinClean(const AskZuvoResult &result, const ComposeContext &ctx,
                                  const QStringList &cols, bool receivables);
ComposedAnswer _ageingPareto(const AskZuvoResult &result, const ComposeContext &ctx, const QStringList &cols,
                             bool receivables);
ComposedAnswer _ageingNewlyOverdue(const AskZuvoResult &result, const ComposeContext &ctx,
                                   const QStringList &cols, qint64 days, bool receivables);
ComposedAnswer _ageingPayQueue(const AskZuvoResult &result, const ComposeContext &ctx,
                               const QStringList &cols);

} // namespace zuvo
