#pragma once
// The salary questions' second pass: the answer composed without the salary knob, rewritten as the
// salary book (who was credited salary, who was paid) or as staff cost with its composition.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

// analysis: "salary_people" for the salary book; anything else for staff cost.
ComposedAnswer applySalaryComposition(const ComposedAnswer &base, const AskZuvoResult &result,
                                      const QString &analysis);

} // namespace zuvo
