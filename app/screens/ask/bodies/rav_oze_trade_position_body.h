#pragma once
// The trade position: how long the business waits to be paid against how long it takes to pay, the
// two sides' full totals with their tails past 90 days, and the net as a reconciliation of the two,
// never a silent set-off.

#include "screens/ask/bodies/rav_oze_custom_bodies.h"
#include "screens/ask/rav_oze_answer_drills.h"

namespace zuvo {

class RavOzeTradePositionBody
{
public:
    // {clock, gauges: [{label, sub, days, fill, color}], note, sides: [{title, sub, amount, tail,
    // tailAdverse, color, receivables}], recon: [{label, value, color, strong}]}.
    static std::optional<RavOzeCustomBody> _tradePositionBody(const RavOzeBodyInputs &in);
    // The party-wise list of one side, over the screen's window.
    static RavOzeFollowUp openSide(const RavOzeBodyInputs &in, bool receivables);

    static constexpr double kMinGauge = 0.03;
};

} // namespace zuvo
