/*
 * Makes changed copies of the knobs: each copyWith copies the whole value, overwrites the fields
 * whose change is set and applies the clear flags last. The source is never touched.
 */
#include "rav_oze/adapters/ask_knobs.h"

namespace zuvo {

C1Knobs C1Knobs::copyWith(const Changes &c) const
{
    C1Knobs k = *this;
    if (c.view)
        k.view = *c.view;
    if (c.withinTopCustomers)
        k.withinTopCustomers = *c.withinTopCustomers;
    if (c.fromYmd)
        k.fromYmd = *c.fromYmd;
    if (c.toYmd)
        k.toYmd = *c.toYmd;
    // The raw and resolved lists change independently. resolveParties skips as many raw names as
    // there are resolved ones, so new raw names usually need a matching resolved list.
    if (c.rawParties)
        k.rawParties = *c.rawParties;
    if (c.resolvedParties)
        k.resolvedParties = *c.resolvedParties;
    if (c.rawExclude)
        k.rawExclude = *c.rawExclude;
    if (c.resolvedExclude)
        k.resolvedExclude = *c.resolvedExclude;
    // Clearing comes after the assignments and so wins over lists given in the same call.
    if (c.clearExclude) {
        k.rawExclude.clear();
        k.resolvedExclude.clear();
    }
    return k;
}

C4Knobs C4Knobs::copyWith(const Changes &c) const
{
    C4Knobs k = *this;
    if (c.side)
        k.side = *c.side;
    if (c.detail)
        k.detail = *c.detail;
    if (c.rule)
        k.rule = *c.rule;
    if (c.days)
        k.days = *c.days;
    if (c.minAmount)
        k.minAmount = *c.minAmount;
    if (c.rawParties)
        k.rawParties = *c.rawParties;
    if (c.resolvedParties)
        k.resolvedParties = *c.resolvedParties;
    if (c.rawExclude)
        k.rawExclude = *c.rawExclude;
    if (c.resolvedExclude)
        k.resolvedExclude = *c.resolvedExclude;
    // An empty c.rule means "keep", so unsetting the rule needs its own flag.
    if (c.clearRule)
        k.rule.reset();
    // Both bounds go together, so no half-open band is left behind.
    if (c.clearAgeBand) {
        k.ageMin.reset();
        k.ageMax.reset();
    }
    if (c.clearAnalysis)
        k.analysis.reset();
    if (c.clearExclude) {
        k.rawExclude.clear();
        k.resolvedExclude.clear();
    }
    return k;
}

} // namespace zuvo
