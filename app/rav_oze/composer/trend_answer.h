#pragma once
// A month-by-month line: the window total, the latest month against the one before, the best and
// slowest months and the monthly average.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

ComposedAnswer _trend(const AskZuvoResult &result, const ComposeContext &ctx, const QStringList &cols,
                      QStringList notes);

} // namespace zuvo
