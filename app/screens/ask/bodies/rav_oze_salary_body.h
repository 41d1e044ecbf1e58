#pragma once
// The salary composition: one strip of the staff cost's heads, largest first, the top five each a
// slice and the rest one more, then a legend line per head and a note per head that nets to credit.

#include "screens/ask/bodies/rav_oze_custom_bodies.h"

namespace zuvo {

class RavOzeSalaryBody
{
public:
    // {slices: [{weight, color, label, darkText}], caption, legend: [{name, tappable, color, amount}],
    // notes}; an empty model when there is no head or the total is not above 0.
    static std::optional<RavOzeCustomBody> _salaryCompositionBody(const RavOzeBodyInputs &in);

    static constexpr int kTopSlices = 5;
    static constexpr double kLabelledShare = 14.0;
};

} // namespace zuvo
