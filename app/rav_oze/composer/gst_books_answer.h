#pragma once
// GST as the books show it: the standing position, month by month, and the entries behind a head,
// month or side. Nothing here is reconciled with the portal; every answer says so first.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

ComposedAnswer _gstBooks(const AskZuvoResult &result, const ComposeContext &ctx);

} // namespace zuvo
