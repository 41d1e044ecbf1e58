#pragma once
// Concentration: how much of what is owed (or owing) sits with the top group, the rest spread over
// everybody else, and the top parties one by one, each sized against the biggest.

#include "screens/ask/bodies/rav_oze_custom_bodies.h"

namespace zuvo {

class RavOzeParetoBody
{
public:
    static constexpr double kMinBar = 0.02;

    // {split: {top, rest, topColor, restColor, left, right}, heading, note, explain, rows: [{rank,
    //  party, amount, fill, color, share, phrase}], summary, detail, button}
    static QVariantMap _paretoConcentrationBody(const RavOzeBodyInputs &in);
    static std::optional<RavOzeCustomBody> paretoBody(const RavOzeBodyInputs &in);
};

} // namespace zuvo
