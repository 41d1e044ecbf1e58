#pragma once
// The plain table answer (every result no family claims) and the four small shapes: the single
// figure, the voucher list, the balance sheet and the bank balances.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

// The value columns the result's display settings show, in the order those settings list them.
QStringList visibleValueColumns(const AskZuvoUiSpec &ui, const QStringList &cols);

ComposedAnswer _plainTable(const AskZuvoResult &result, const AskZuvoDecoded &decoded,
                           const ComposeContext &ctx, const QStringList &cols, QStringList notes);
ComposedAnswer _kpiShape(const AskZuvoResult &result, const AskZuvoDecoded &decoded,
                         const ComposeContext &ctx, const QStringList &cols, QStringList notes);
ComposedAnswer _detail(const AskZuvoResult &result, const ComposeContext &ctx, const QStringList &cols,
                       QStringList notes);
ComposedAnswer _statement(const AskZuvoResult &result, const AskZuvoDecoded &decoded,
                          const ComposeContext &ctx, const QStringList &cols, QStringList notes);
ComposedAnswer _bank(const AskZuvoResult &result, const ComposeContext &ctx, QStringList notes);

} // namespace zuvo
