#pragma once
// The contract between the ask panel and a model-backed family: the prompt, the panel's texts, the
// loading of the family context and the three decoders. One process-wide adapter per family.

#include "rav_oze/adapters/ask_outcome.h"
#include "rav_oze/rav_oze_ctx.h"
#include "utils/json.h"

#include <functional>

namespace zuvo {

struct AskFamilyAdapter
{
    QString id; // "C1" or "C4"
    QString systemPrompt;
    QString hint;
    QString intro; // one item a line; a line in double quotes is an example question
    std::function<QCoro::Task<C4PartyUniverse>(RavOzeCtx)> loadContext;
    std::function<QString(const QString &, const RavOzeCtx &, const C4PartyUniverse &)> buildUserMessage;
    std::function<AskOutcome(const Json &, const RavOzeCtx &, const C4PartyUniverse &)> decodeLlm;
    // Throws std::bad_variant_access for the other family's knobs.
    std::function<AskOutcome(const AskKnobs &, const RavOzeCtx &, const C4PartyUniverse &)> runKnobs;
};

const AskFamilyAdapter &c1AskAdapter();
const AskFamilyAdapter &c4AskAdapter();
// "C1" and "C4" have an adapter; every other capability none.
const AskFamilyAdapter *askAdapterFor(const QString &capabilityId);

// A system prompt from the application's resources.
QString askPromptText(const QString &resource);

} // namespace zuvo
