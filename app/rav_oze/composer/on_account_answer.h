#pragma once
// Receipts or payments that were never set against a bill: why the open-bill lists read larger
// than the ledgers, party by party.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

ComposedAnswer _onAccountAnswer(const AskZuvoResult &result, const ComposeContext &ctx, bool receivables);

} // namespace zuvo
