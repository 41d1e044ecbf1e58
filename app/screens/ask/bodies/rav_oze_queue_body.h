#pragma once
// The payables payment queue: the bills due within the week, most overdue first, each with its rank,
// party, bill and due text and the amount, in the colour family of the amount column.

#include "screens/ask/bodies/rav_oze_custom_bodies.h"

namespace zuvo {

class RavOzeQueueBody
{
public:
    // {rows: [{rank, party, tappable, bill, due, sub, amount, tinted}], more, empty, base, light}
    static std::optional<RavOzeCustomBody> _queueBody(const RavOzeBodyInputs &in);
    // "was due 3d ago", "due today", "due in 5d"
    static QString due(int age);

    static constexpr int kShown = 10;
    static constexpr int kDueWithin = 7;
    static inline const QString kNothingDue = QStringLiteral("Nothing is due this week.");
};

} // namespace zuvo
