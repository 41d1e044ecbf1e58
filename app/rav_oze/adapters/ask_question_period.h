#pragma once
// The period a typed question names ("this month", "last quarter", "FY 2024-25", "june ki sales"),
// read against the run context's today. The ask panel fills a family's window with it when the
// model's reply leaves the window empty, so the answer covers the period the user asked about.

#include "rav_oze/rav_oze_ctx.h"
#include "utils/json.h"

#include <optional>

namespace zuvo {

struct AskQuestionPeriod
{
    QString fromYmd;
    QString toYmd; // never after the context's today
    QString words; // the words of the question that named it, as typed
};

std::optional<AskQuestionPeriod> askQuestionPeriod(const QString &question, const RavOzeCtx &ctx);

// The model's reply with the question's period put into the family's window knobs ("from" and
// "to" for Sales, "as_on" for ageing) when the reply answers and leaves them all empty; the reply
// unchanged otherwise. The period's words are added to the reply's assumptions.
Json askReplyWithQuestionPeriod(const Json &reply, const QString &capabilityId, const QString &question,
                                const RavOzeCtx &ctx);

} // namespace zuvo
