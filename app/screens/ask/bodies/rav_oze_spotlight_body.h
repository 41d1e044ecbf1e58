#pragma once
// The spotlight over open bills: the five biggest, then every open bill from the oldest, so that both
// large amounts and stale remnants are in view; twenty more of the oldest on request.

#include "screens/ask/bodies/rav_oze_custom_bodies.h"

namespace zuvo {

class RavOzeSpotlightBody
{
public:
    static constexpr int kBiggest = 5;
    static constexpr int kStep = 20;
    static constexpr int kOld = 90; // older than this reads red

    // The age of a bill and its colour: "120d old", "91d", "due in 0d".
    static std::pair<QString, QString> ageText(double age, bool billClock);
    // {biggest: {title, badge, explain, rows}, oldest: {title, badge, explain, rows, more}, showing,
    //  hasToggle}; each row {rank, bill, guid, party, amount, age, ageColor}.
    static QVariantMap _oldestBillSections(const RavOzeBodyInputs &in, bool hasToggle);
    static std::optional<RavOzeCustomBody> spotlightBody(const RavOzeBodyInputs &in);
};

} // namespace zuvo
