/*
 * Picks the one body an answer is drawn with by walking two tables of builder functions. `choose`
 * first looks up the answer's `body` among the composed kinds, then runs the page rules one after
 * another, each testing the same inputs for itself. A builder that returns no value passes the
 * turn on, and the first value found ends the search. No state is kept between calls beyond the
 * two tables, so the result rests on the inputs and on the order of the rules.
 */
#include "screens/ask/bodies/rav_oze_custom_bodies.h"

#include "screens/ask/bodies/rav_oze_above_x_body.h"
#include "screens/ask/bodies/rav_oze_age_heatmap_body.h"
#include "screens/ask/bodies/rav_oze_aged_bill_body.h"
#include "screens/ask/bodies/rav_oze_ageing_density.h"
#include "screens/ask/bodies/rav_oze_cash_flow_body.h"
#include "screens/ask/bodies/rav_oze_due_soon_body.h"
#include "screens/ask/bodies/rav_oze_inactive_body.h"
#include "screens/ask/bodies/rav_oze_on_account_body.h"
#include "screens/ask/bodies/rav_oze_pareto_body.h"
#include "screens/ask/bodies/rav_oze_profile_body.h"
#include "screens/ask/bodies/rav_oze_queue_body.h"
#include "screens/ask/bodies/rav_oze_register_body.h"
#include "screens/ask/bodies/rav_oze_salary_body.h"
#include "screens/ask/bodies/rav_oze_spotlight_body.h"
#include "screens/ask/bodies/rav_oze_trade_position_body.h"
#include "screens/ask/rav_oze_answer_ageing.h"

namespace zuvo {

// Reads `decoded`, the screen's own question, and not `effective`; a body that needs the binds of
// the question as it runs now has to read `effective` itself.
QString RavOzeBodyInputs::bind(const char *key) const
{
    return RavOzeAnswerAgeing::bindText(decoded.binds, key);
}

QString RavOzeBodyInputs::meta(const char *key) const
{
    return RavOzeAnswerAgeing::bindText(result.meta, key);
}

const std::vector<RavOzeCustomBodies::Row> &RavOzeCustomBodies::customRows()
{
    // A local static, built on the first call and kept until the program ends, so the returned
    // reference stays good for callers that hold on to it.
    static const std::vector<Row> rows{
        {QStringLiteral("queue"), &RavOzeQueueBody::_queueBody},
        {QStringLiteral("salary_cost"), &RavOzeSalaryBody::_salaryCompositionBody},
        {QStringLiteral("position"), &RavOzeTradePositionBody::_tradePositionBody},
        {QStringLiteral("pareto"), &RavOzeParetoBody::paretoBody},
        {QStringLiteral("spotlight"), &RavOzeSpotlightBody::spotlightBody},
        {QStringLiteral("age_heatmap"), &RavOzeAgeHeatmapBody::heatmapBody},
        {QStringLiteral("above_x"), &RavOzeAboveXBody::aboveXBody},
        {QStringLiteral("cash_flow"), &RavOzeCashFlowBody::_cashFlowBody},
        {QStringLiteral("on_account"), &RavOzeOnAccountBody::_onAccountBody},
    };
    return rows;
}

std::optional<RavOzeCustomBody> RavOzeCustomBodies::_customBody(const RavOzeBodyInputs &in)
{
    // The first equal key decides, even when its builder returns no value: a second row with the
    // same key would never run. `choose` then carries on with the page rules.
    for (const Row &row : customRows())
        if (row.key == in.answer.body)
            return row.build(in);
    return std::nullopt;
}

// In the page's order: the register ("pr_view" "detail"), inactive customers, the profile, due-soon
// bills, the aged-bill accordion, the ageing matrix or ranked-risk list; each is added with its body,
// in its place.
const std::vector<RavOzeCustomBodies::Row> &RavOzeCustomBodies::bodyRules()
{
    // `choose` does not read these names; each builder decides by its own tests. Where two rules
    // could both accept an answer, the earlier one takes it, so moving a row can change what the
    // page draws.
    static const std::vector<Row> rules{
        {QStringLiteral("register"), &RavOzeRegisterBody::_prRegisterBody},
        {QStringLiteral("inactive"), &RavOzeInactiveBody::_inactiveRevBList},
        {QStringLiteral("profile"), &RavOzeProfileBody::_profileDrillBody},
        {QStringLiteral("due_soon"), &RavOzeDueSoonBody::dueSoonBody},
        {QStringLiteral("aged_bills"), &RavOzeAgedBillBody::accordionBody},
        {QStringLiteral("ageing_matrix"), &RavOzeAgeingDensity::matrixBody},
    };
    return rules;
}

RavOzeCustomBodies::Choice RavOzeCustomBodies::choose(const RavOzeBodyInputs &in)
{
    // Only this branch sets `custom`, which lets the caller tell a body found by kind from one a
    // page rule gave.
    if (std::optional<RavOzeCustomBody> body = _customBody(in))
        return {std::move(body), true};
    for (const Row &rule : bodyRules())
        if (std::optional<RavOzeCustomBody> body = rule.build(in))
            return {std::move(body), false};
    return {};
}

} // namespace zuvo
