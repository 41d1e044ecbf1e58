#pragma once
// The on-account answer: without a party, the list of parties with money never set against a bill,
// each opening its worksheet; with a party, that party's reconcile worksheet.

#include "screens/ask/bodies/rav_oze_custom_bodies.h"
#include "screens/ask/rav_oze_answer_drills.h"

namespace zuvo {

class RavOzeOnAccountBody
{
public:
    static std::optional<RavOzeCustomBody> _onAccountBody(const RavOzeBodyInputs &in);
    // {title, note, explanation, entries: [{position, party, open: {label, value, none}, unset:
    // {label, value}}], footer, button}; none without "onacc_rows".
    static std::optional<RavOzeCustomBody> _onAccountPartyList(const RavOzeBodyInputs &in);
    // The party's worksheet, over the screen's current window.
    static RavOzeFollowUp openWorksheet(const RavOzeBodyInputs &in, const QString &party);

    static bool payables(const RavOzeBodyInputs &in); // the screen's own question asks of suppliers
    static constexpr int kShown = 5;
};

} // namespace zuvo
