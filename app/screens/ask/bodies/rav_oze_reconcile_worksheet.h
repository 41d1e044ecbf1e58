#pragma once
// One party's reconcile worksheet: its bills as entered against the money never set against them,
// what is actually due, both lists behind disclosures, and the suggested matching of
// RavOzeReconcileMatching with how to apply it in Tally. It only suggests; nothing is posted.

#include "screens/ask/bodies/rav_oze_custom_bodies.h"

namespace zuvo {

class RavOzeReconcileWorksheet
{
public:
    // {eq: [{label, sub, value, role}], check, disclosures: [{key, title, sub, open, rows: [{title,
    // sub, amount, guid}]}], matching?: {note, pairings: [{header, amount, caption, clearances:
    // [{text, amount, chip, highlight}]}], summary, advance}, howto: {title, lines}, footnote}.
    static std::optional<RavOzeCustomBody> _reconcileWorksheet(const RavOzeBodyInputs &in);

    // A signed amount as the worksheet reads it: below zero, "− " and the magnitude, never a bare
    // magnitude that would read as still due.
    static QString signedMoney(double amount);
};

} // namespace zuvo
