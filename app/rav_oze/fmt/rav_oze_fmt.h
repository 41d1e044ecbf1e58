#pragma once
// The colour family a text speaks of, and the number reader the answer's cash-flow views share.

#include "models/ask/ask_zuvo_result.h"
#include "utils/json.h"

namespace zuvo {

// Keywords decide, first group first: expense, then stock, then income; neutral when none holds.
RavOzeFamily ravOzeFamilyFor(const Json &value);
RavOzeFamily ravOzeFamilyFor(const QString &text);

// A number as itself; any other value read from its text form, with no grouping commas allowed
// ("1,234" reads 0); a text that does not parse reads 0.
double _n(const Json &value);

} // namespace zuvo
