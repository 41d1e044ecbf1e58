#pragma once
// One party's open bills grouped into age bands, oldest band first, each band a card that opens on
// its bills; one line above says how much has crossed the overdue threshold.

#include "rav_oze/renderer/rav_oze_age_band_rules.h"
#include "screens/ask/bodies/rav_oze_custom_bodies.h"

#include <set>

namespace zuvo {

class RavOzeAgedBillBody
{
public:
    static constexpr int kShown = 8;

    // The party's bills when the answer is one party's list of two or more bills; none otherwise.
    static std::optional<std::vector<Json>> _singlePartyAgeBills(const RavOzeBodyInputs &in);
    // {title, toggle, openAll, summary, listed, bands: [header + {bills: [...], showAll}]}
    static QVariantMap _agedBillAccordion(const RavOzeBodyInputs &in, const std::vector<Json> &bills);
    // The open bands: the reader's, else the oldest listed one.
    static std::set<int> openOf(const RavOzeBodyInputs &in, const std::vector<RavOzeBandEntry> &bands);
    // "45d old", "12d overdue", "due in 5d", with its colour.
    static std::pair<QString, QString> ageText(double age, bool billClock, bool old);
    // The body rule.
    static std::optional<RavOzeCustomBody> accordionBody(const RavOzeBodyInputs &in);
};

} // namespace zuvo
