#pragma once
// Dues by age: above the party list in density mode, one tile per band that holds money, then the
// total, and a sentence on how ages are counted; a band's tile opens that band's bills.

#include "screens/ask/bodies/rav_oze_custom_bodies.h"
#include "screens/ask/rav_oze_answer_drills.h"

namespace zuvo {

class RavOzeDuesStrip
{
public:
    // Whether the screen draws the strip: density mode, a band block, and a kind that is neither
    // "pareto" nor "above_x".
    static bool shown(const RavOzeBodyInputs &in);
    // {heading, tiles: [{band, label, amount, old}], total, sentence}; empty when not shown.
    // `total` is the selected view's total (`_ageingViewTotal`).
    static QVariantMap _ageBandStrip(const RavOzeBodyInputs &in, double total);
    // The band's bills, largest first, on a new screen; none for a band the block does not have.
    static std::optional<RavOzeFollowUp> openBand(const RavOzeBodyInputs &in, int band);
};

} // namespace zuvo
