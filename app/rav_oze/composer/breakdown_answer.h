#pragma once
// An invoice split into its components: goods value, GST and invoice total, reconciled.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

ComposedAnswer _breakdown(const AskZuvoResult &result, const ComposeContext &ctx, const QStringList &cols,
                          QStringList notes);

} // namespace zuvo
