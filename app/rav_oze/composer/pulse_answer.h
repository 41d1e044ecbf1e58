#pragma once
// The business pulse: sales of the month so far, the vouchers behind a pulse figure, what was given
// away, the all-time records and the average bill size. The figures arrive in the result's meta.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

ComposedAnswer _businessPulse(const AskZuvoResult &result, const ComposeContext &ctx, const QStringList &cols,
                              QStringList caveats);

} // namespace zuvo
