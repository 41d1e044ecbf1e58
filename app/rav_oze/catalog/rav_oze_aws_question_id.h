#pragma once
// Server question ids ("sales_3", "ageing_1"): the id a catalogue question, a question label or a
// decoded request is sent under, and the answer screen's choice between them and the fixed id of a
// report key.

#include "rav_oze/rav_oze_question.h"

namespace zuvo {

// The id implied by the request's report key, topN, value basis and knobs; none for most keys.
OptionalText ravOzeAwsQuestionIdForDecoded(const AskZuvoDecoded &decoded);

// The question's awsId, else the capability's family, "_" and the label's leading number or the
// 0-based position plus one; none for a capability without a family.
OptionalText ravOzeAwsQuestionId(const QString &capabilityId, int index, const RavOzeQuestion &question);

// The id of the first top-level question whose label matches after trimming, collapsing white space
// and lower-casing.
OptionalText ravOzeAwsQuestionIdForLabel(const QString &label);

// "stock" for C5; none for an id outside the 21 capabilities.
OptionalText ravOzeAwsCapabilityFamily(const QString &capabilityId);

// The generic id a report key is run under as a decoded request ("ageing_1"); none for most keys.
OptionalText ravOzeAwsFixedQuestionId(const QString &reportKey);

struct RavOzeAwsRun
{
    QString id;
    bool decodedRun = false;
    bool operator==(const RavOzeAwsRun &) const = default;
};

// The answer screen's run: the request's own id or the screen's, unless the report key has a fixed
// id and either no id was found or the user's ageing choices override the question. None: not ready.
std::optional<RavOzeAwsRun> ravOzeAwsRunChoice(const AskZuvoDecoded &effective,
                                               const OptionalText &questionId, bool hasIdOverridingBind);

std::optional<int> _leadingQuestionNumber(const QString &label);
QString _ravOzeQuestionKey(const QString &label);

} // namespace zuvo
