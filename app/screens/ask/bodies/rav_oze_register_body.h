#pragma once
// A register: every receipt, payment, deduction or document of the window, newest first, each
// opening its voucher. The result's meta names the value column, the type and the noun.

#include "screens/ask/bodies/rav_oze_custom_bodies.h"

namespace zuvo {

class RavOzeRegisterBody
{
public:
    // {totalLead, total, totalNote, title, note, empty, entries: [{guid, day, month, year, head,
    // amount, ledger, lines}], button}.
    static std::optional<RavOzeCustomBody> _prRegisterBody(const RavOzeBodyInputs &in);

    static constexpr int kShown = 12;
};

} // namespace zuvo
