/*
 * Supplies the ready-made pieces of the answer types: a share action with no question attached,
 * one shared empty answer, and a copy of an answer recast for the heat map.
 */
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

ComposedAction ComposedAction::shareAction(const QString &label)
{
    ComposedAction action;
    action.label = label;
    action.share = true;
    return action;
}

const ComposedAnswer &ComposedAnswer::empty()
{
    // Built on the first call and shared from then on; a caller that wants to alter it must take a
    // copy.
    static const ComposedAnswer answer;
    return answer;
}

ComposedAnswer ComposedAnswer::withAnalysis(QStringList lines) const
{
    ComposedAnswer out = *this;
    out.meaning = std::move(lines);
    out.body = QStringLiteral("age_heatmap");
    return out;
}

} // namespace zuvo
