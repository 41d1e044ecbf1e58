#pragma once
// The customer book: new customers, customers buying less, repeat against one-time buyers, credit
// limits and days to pay, with the drill-downs of each.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

ComposedAnswer _customerBook(const AskZuvoResult &result, const AskZuvoDecoded &decoded,
                             const ComposeContext &ctx, QStringList notes);
// The rows without total and "Others (" remainder lines, in their order.
std::vector<const Json *> _cbDataRows(const AskZuvoResult &result);

} // namespace zuvo
