#pragma once
// Ageing answers about single bills: the oldest and the biggest open bill, and how much turns
// overdue within the next days.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

ComposedAnswer _ageingSpotlight(const AskZuvoResult &result, const ComposeContext &ctx,
                                const QStringList &cols, bool receivables);
ComposedAnswer _ageingForecast(const AskZuvoResult &result, const ComposeContext &ctx,
                               const QStringList &cols, qint64 days, bool receivables);

} // namespace zuvo
