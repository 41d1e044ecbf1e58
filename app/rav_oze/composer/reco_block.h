#pragma once
// The reconciliation of an ageing answer: from the party's opening balance through the window's
// movement to what is still open today, and why Tally's open bills read higher than the ledger.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

struct RecoBlock
{
    std::vector<AmountLine> recoLines;
    QString recoNote;
    std::map<QString, RecoDrill> drills;
    std::vector<AmountLine> whyLines;
    QString whyNote;

    void copyInto(ComposedAnswer &answer) const;
};

RecoBlock _buildReco(const AskZuvoResult &result, bool receivables);
QString _recoRootLabel(const QString &voucherType);

} // namespace zuvo
