/*
 * Packs a question into the property map of an answer page and hands it to the navigator, which
 * either pushes the page or swaps it for the one on top.
 */
#include "screens/ask/rav_oze_answer_opener.h"

#include "screens/ask/rav_oze_answer_screen_state.h"
#include "screens/main/app_navigator.h"

namespace zuvo {

void ravOzeOpenAnswer(const QString &title, const AskZuvoDecoded &decoded, const RavOzeCtx &ctx,
                      const OptionalText &questionId, const std::vector<RavOzeQuestion> &related,
                      RavOzeOpenAs how)
{
    // The keys are the contract with the page that receives them. A missing question id travels as
    // an empty string, so the page cannot tell the two apart.
    const QVariantMap properties{
        {QStringLiteral("title"), title},
        {QStringLiteral("decoded"), QVariant::fromValue(decoded)},
        {QStringLiteral("context"), ctx.toVariant()},
        {QStringLiteral("questionId"), questionId.value_or(QString())},
        {QStringLiteral("related"), QVariant::fromValue(RavOzeQuestionList(related))}};
    if (how == RavOzeOpenAs::replaceTop)
        AppNavigator::instance()->replaceTop(QStringLiteral("ravOzeAnswer"), properties);
    else
        AppNavigator::instance()->push(QStringLiteral("ravOzeAnswer"), properties);
}

} // namespace zuvo
