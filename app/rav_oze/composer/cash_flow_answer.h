#pragma once
// Actual money through cash, bank and OD/CC accounts: the movement, profit against cash, the AS-3
// statements and the lists a user drills into from them, picked by the result's "cf_view".

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

ComposedAnswer _cashFlowShape(const AskZuvoResult &result, const ComposeContext &ctx);

ComposedAnswer _cfIdentityShape(const AskZuvoResult &result, const ComposeContext &ctx, const QString &asOn);
ComposedAnswer _cfBridgeShape(const AskZuvoResult &result, const ComposeContext &ctx);
ComposedAnswer _cfIndirectShape(const AskZuvoResult &result, const ComposeContext &ctx);
ComposedAnswer _cfActivityShape(const AskZuvoResult &result, const ComposeContext &ctx);
ComposedAnswer _cfNatureShape(const AskZuvoResult &result, const ComposeContext &ctx);
ComposedAnswer _cfNatureLedgersShape(const AskZuvoResult &result, const ComposeContext &ctx);
ComposedAnswer _cfBucketPartiesShape(const AskZuvoResult &result, const ComposeContext &ctx);
ComposedAnswer _cfMonthsShape(const AskZuvoResult &result, const ComposeContext &ctx);
ComposedAnswer _cfTransfersShape(const AskZuvoResult &result, const ComposeContext &ctx);
ComposedAnswer _cfPartyVouchersShape(const AskZuvoResult &result, const ComposeContext &ctx);
ComposedAnswer _cfVoucherListShape(const AskZuvoResult &result, const ComposeContext &ctx);

} // namespace zuvo
