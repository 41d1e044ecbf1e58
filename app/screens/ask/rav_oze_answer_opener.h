#pragma once
// Opens an answer page ("ravOzeAnswer") for a question: on top of the current screen, or in the
// place of the screen on top.

#include "rav_oze/rav_oze_question.h"

#include <vector>

namespace zuvo {

enum class RavOzeOpenAs
{
    push,
    replaceTop,
};

void ravOzeOpenAnswer(const QString &title, const AskZuvoDecoded &decoded, const RavOzeCtx &ctx,
                      const OptionalText &questionId, const std::vector<RavOzeQuestion> &related,
                      RavOzeOpenAs how = RavOzeOpenAs::push);

} // namespace zuvo
