/*
 * Turns the two thumbs into one verdict signal: up emits at once, while down runs the reason sheet
 * as a screen task and emits when that ends, with m_asking marking the wait.
 */
#include "screens/ask/ask_feedback_bar_state.h"

#include "screens/ask/ask_reason_sheet.h"
#include "utils/screen_task.h"

namespace zuvo {

AskFeedbackBarState::AskFeedbackBarState(QObject *parent) : QObject(parent) {}

void AskFeedbackBarState::setAsking(bool asking)
{
    if (m_asking == asking)
        return;
    m_asking = asking;
    emit askingChanged();
}

void AskFeedbackBarState::up()
{
    emit verdict(QString(), QString(), QStringLiteral("helpful"));
}

void AskFeedbackBarState::down()
{
    // A second tap while the sheet is open would start another task and lead to a second verdict.
    if (m_asking)
        return;
    setAsking(true);
    runScreenTask(
        this, &AskFeedbackBarState::setAsking, showAskReasonSheet(),
        [](AskFeedbackBarState &s, std::optional<AskReasonRecord> record) {
            // A skipped sheet gives no record; the empty one put in its place lets both outcomes
            // share one emit.
            const AskReasonRecord r = record.value_or(AskReasonRecord{});
            emit s.verdict(r.note, r.reason, QStringLiteral("inaccurate"));
        },
        [](AskFeedbackBarState &s, ScreenTaskError) {
            // The sheet never fails; a skipped one still records the verdict.
            emit s.verdict(QString(), QString(), QStringLiteral("inaccurate"));
        });
}

} // namespace zuvo
