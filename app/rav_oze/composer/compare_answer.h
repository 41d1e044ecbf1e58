#pragma once
// One measure over two windows side by side: the current figure against the other window, the
// headline row's change and the row that moved most.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

ComposedAnswer _compare(const AskZuvoResult &result, const AskZuvoDecoded &decoded, const ComposeContext &ctx,
                        const QStringList &cols, QStringList notes);

} // namespace zuvo
