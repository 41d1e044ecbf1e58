#pragma once
// The Outstanding & ageing family (C4): the model fills the ageing knobs; these functions check
// them, resolve the parties on both sides of the books, decide the side of a named party, settle
// contradictions with notes or a question back, and build the report question.

#include "rav_oze/adapters/ask_adapter_kit.h"

namespace zuvo {

struct C4AgeBand
{
    qint64 min = 0;
    qint64 max = 0;
};

QString c4BuildUserMessage(const QString &question, const RavOzeCtx &ctx, const C4PartyUniverse &universe);
AskOutcome c4DecodeLlm(const Json &reply, const RavOzeCtx &ctx, const C4PartyUniverse &universe);
AskOutcome c4FinalizeKnobs(C4Knobs knobs, QStringList notes, const C4PartyUniverse &universe);
QString c4ComposeTitle(const C4Knobs &knobs);

std::optional<C4AgeBand> _asAgeBand(const Json &value);
QString _lakhLabel(qint64 rupees);
QString _lensLabel(const QString &lens);

} // namespace zuvo
