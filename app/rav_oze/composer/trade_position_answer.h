#pragma once
// The trade balance with parties: what you are owed against what you owe, and the advances that
// sit on the other side of the party ledgers. Both are claimed by meta keys.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

ComposedAnswer _advancesAnswer(const AskZuvoResult &result, const ComposeContext &ctx, bool receivables);
ComposedAnswer _positionAnswer(const AskZuvoResult &result, const ComposeContext &ctx);

} // namespace zuvo
