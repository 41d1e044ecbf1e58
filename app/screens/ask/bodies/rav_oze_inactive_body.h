#pragma once
// Customers who bought last financial year and nothing this one, the biggest first; a customer
// opens what it bought.

#include "screens/ask/bodies/rav_oze_custom_bodies.h"

namespace zuvo {

class RavOzeInactiveBody
{
public:
    // {title, note, explanation, tappable, entries: [{position, party, item, items, amount, last}],
    // footer, button}; none without a customer to list.
    static std::optional<RavOzeCustomBody> _inactiveRevBList(const RavOzeBodyInputs &in);

    static constexpr int kShown = 6;
};

} // namespace zuvo
