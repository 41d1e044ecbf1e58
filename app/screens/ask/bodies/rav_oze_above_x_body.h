#pragma once
// The parties above an amount, biggest first: each one's balance as a share of the biggest, and how
// much of it is older than the age at which money needs a call. Ten more on request.

#include "screens/ask/bodies/rav_oze_custom_bodies.h"

namespace zuvo {

class RavOzeAboveXBody
{
public:
    static constexpr int kStep = 10;
    static constexpr double kMinBar = 0.02;

    // {title, note, legend, rows: [{rank, party, amount, fill, color, status, past}], more, button}
    static QVariantMap _aboveXRankedBody(const RavOzeBodyInputs &in);
    static std::optional<RavOzeCustomBody> aboveXBody(const RavOzeBodyInputs &in);
};

} // namespace zuvo
