#pragma once
// Money in against money out: both sides summed and shown, then netted, in the question's voice.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

ComposedAnswer _inOut(const AskZuvoResult &result, const AskZuvoDecoded &decoded, const ComposeContext &ctx,
                      const QStringList &cols, QStringList notes);

} // namespace zuvo
