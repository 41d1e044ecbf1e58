#include "rav_oze/composer/composer_families.h"

#include "rav_oze/composer/breakdown_answer.h"
#include "rav_oze/composer/compare_answer.h"
#include "rav_oze/composer/in_out_answer.h"
#include "rav_oze/composer/ledger_lens_answer.h"
#include "rav_oze/composer/ranked_answer.h"
#include "rav_oze/composer/trend_answer.h"

namespace zuvo {

namespace {

ComposerFamilies built()
{
    ComposerFamilies f;
    f.ledgerLens = _ledgerLens;
    f.ranked = _ranked;
    f.trend = _trend;
    f.inOut = _inOut;
    f.compare = _compare;
    f.breakdown = _breakdown;
    return f;
}

} // namespace

const ComposerFamilies &ComposerFamilies::standard()
{
    static const ComposerFamilies families = built();
    return families;
}

} // namespace zuvo
