#pragma once
// The rate at which one item is bought or sold: last rate, its trend, items sold below their buying
// rate, the widest spreads, and the full list of lines. The figures arrive in the result's meta.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

ComposedAnswer _rateLensShape(const AskZuvoResult &result, const AskZuvoDecoded &decoded,
                              const ComposeContext &ctx, QStringList caveats);
// "₹120/kg": the money, then the unit when there is one.
QString _rateUnit(const QString &unit, double amount);
// The abbreviated magnitude, led by the minus sign U+2212 when negative.
QString _rateSignedRs(double amount);
// The answer with a share text over the result's rows, or none when they lack the label column.
ComposedAnswer _rateWithShare(ComposedAnswer answer, const AskZuvoResult &result, const ComposeContext &ctx,
                              const QString &labelColumn, const QString &valueColumn);

} // namespace zuvo
