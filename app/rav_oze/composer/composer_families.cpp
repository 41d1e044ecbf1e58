/*
 * Fills one table with a callable for every answer family, so callers reach a family through its
 * entry and need none of the family headers. The table is built on the first request and the same
 * constant object is handed out from then on.
 */
#include "rav_oze/composer/composer_families.h"

#include "rav_oze/composer/ageing_party_buckets.h"
#include "rav_oze/composer/ageing_single_party.h"
#include "rav_oze/composer/ageing_spotlight.h"
#include "rav_oze/composer/ageing_sub_answers.h"
#include "rav_oze/composer/breakdown_answer.h"
#include "rav_oze/composer/cash_flow_answer.h"
#include "rav_oze/composer/compare_answer.h"
#include "rav_oze/composer/customer_book_answer.h"
#include "rav_oze/composer/gst_books_answer.h"
#include "rav_oze/composer/in_out_answer.h"
#include "rav_oze/composer/ledger_lens_answer.h"
#include "rav_oze/composer/on_account_answer.h"
#include "rav_oze/composer/pulse_answer.h"
#include "rav_oze/composer/ranked_answer.h"
#include "rav_oze/composer/rate_lens_answer.h"
#include "rav_oze/composer/salary_composition.h"
#include "rav_oze/composer/trade_position_answer.h"
#include "rav_oze/composer/trend_answer.h"

namespace zuvo {

namespace {

ComposerFamilies built()
{
    // Each entry starts as an empty std::function, which callers read as "not built", so a family
    // added to the struct stays switched off until it gets a line here.
    ComposerFamilies f;
    f.gstBooks = _gstBooks;
    f.customerBook = _customerBook;
    f.cashFlow = _cashFlowShape;
    f.salary = applySalaryComposition;
    f.pulse = _businessPulse;
    f.rateLens = _rateLensShape;
    f.ledgerLens = _ledgerLens;
    f.ranked = _ranked;
    f.trend = _trend;
    f.inOut = _inOut;
    f.compare = _compare;
    f.breakdown = _breakdown;
    f.onAccount = _onAccountAnswer;
    f.position = _positionAnswer;
    f.advances = _advancesAnswer;
    f.singleParty = _ageingSingleParty;
    f.singlePartyBuckets = _ageingSinglePartyBuckets;
    f.forecast = _ageingForecast;
    f.spotlight = _ageingSpotlight;
    f.payQueue = _ageingPayQueue;
    f.newlyOverdue = _ageingNewlyOverdue;
    f.pareto = _ageingPareto;
    f.withinClean = _ageingWithinClean;
    f.aboveX = _ageingAboveX;
    return f;
}

} // namespace

const ComposerFamilies &ComposerFamilies::standard()
{
    // A function-local static is initialised once, even when several threads ask first together,
    // and the returned reference stays valid until the program shuts down.
    static const ComposerFamilies families = built();
    return families;
}

} // namespace zuvo
