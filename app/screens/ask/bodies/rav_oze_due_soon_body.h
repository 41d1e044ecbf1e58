#pragma once
// The bills falling due in the next N days, soonest first and none hidden: whom to remind before the
// date, or what to pay soon. A party name opens its pending bills; a bill number its voucher.

#include "screens/ask/bodies/rav_oze_custom_bodies.h"

namespace zuvo {

class RavOzeDueSoonBody
{
public:
    static constexpr int kSoon = 3; // this many days or fewer left reads dark and heavy

    // "1 day", "3 days", "today", with whether it is near.
    static std::pair<QString, bool> dueIn(double ageDays);
    // {title, note, explain, rows: [{party, tappable, amount, bill, guid, billDate, dueDate, dueIn,
    //  near}], closing, total, footnote}
    static QVariantMap _dueSoonB3Body(const RavOzeBodyInputs &in);
    // The body rule: the "due_soon" rule on a bill-by-bill answer that is no forecast.
    static std::optional<RavOzeCustomBody> dueSoonBody(const RavOzeBodyInputs &in);
};

} // namespace zuvo
