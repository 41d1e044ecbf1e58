#pragma once
// One named party's ageing from its pending bills, one by one.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

ComposedAnswer _ageingSingleParty(const AskZuvoResult &result, const AskZuvoDecoded &decoded,
                                  const ComposeContext &ctx, const QStringList &cols, QStringList notes,
                                  const QString &party, bool receivables);
QString _singlePartyShareText(const ComposeContext &ctx, const QString &verdict, const QString &amountColumn,
                              const QString &party, const Json &rows, double actualDues);

} // namespace zuvo
