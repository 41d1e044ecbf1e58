#pragma once
// How old each party's money is: on a wide body one bar per party, its length the party's balance
// against the largest, split by age from fresh green to deep red; on a narrow one the same answer
// from the other side, a card per age band opening on the parties with money in it.

#include "rav_oze/composer/age_buckets.h"
#include "screens/ask/bodies/rav_oze_custom_bodies.h"

namespace zuvo {

class RavOzeAgeHeatmapBody
{
public:
    static constexpr int kStep = 15;
    static constexpr int kPartiesShown = 6;
    static constexpr double kMinBar = 0.02;

    // {label, explain, rows: [_heatRow], more, footnote}
    static QVariantMap _ageHeatmapBody(const RavOzeBodyInputs &in);
    // {party, tappable, avg, amount, bold, fill, segments: [{share, color}]}
    static QVariantMap _heatRow(const PartyAgeBuckets &entry, double largest, qint64 avgDays, bool tappable);
    // {title, summary, listed, bands: [header + {parties: [{party, sub, amount}], showAll}], footnote}
    static QVariantMap _dayBucketsAccordion(const RavOzeBodyInputs &in);
    static std::optional<RavOzeCustomBody> heatmapBody(const RavOzeBodyInputs &in);
};

} // namespace zuvo
