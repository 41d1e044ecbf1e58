/*
 * Declares the builder that turns one party's bucket row into a complete answer, and the
 * share-text writer it calls with sums already worked out, so that message and cards show the same
 * figures.
 */
#pragma once
// One named party's ageing from its row of age buckets.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

ComposedAnswer _ageingSinglePartyBuckets(const AskZuvoResult &result, const AskZuvoDecoded &decoded,
                                         const ComposeContext &ctx, QStringList notes, const QString &party,
                                         bool receivables);
QString _bucketShareText(const ComposeContext &ctx, const Json &row, const QString &header,
                         const QString &lead, double oneToNinety, double notDue, double pastNinety,
                         double total);

} // namespace zuvo
