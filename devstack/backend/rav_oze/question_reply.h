#pragma once
// The one writer of a "runRavOzeQuestion" reply. The reply has no member for a result's error, so
// a result that carries one goes back with no rows and the notice as its first assumption line.

#include "models/ask/ask_zuvo_result.h"

namespace backend {

nlohmann::ordered_json questionReply(zuvo::AskZuvoResult result, bool decoded);

} // namespace backend
