/*
 * Takes a press of the post button through its checks, an optional e-way notice and the sending,
 * then reports the outcome. post() either stops, asks for the notice or calls send();
 * answerEwayNotice() resumes a post that was waiting. Two flags keep a second post from starting
 * meanwhile.
 */
#include "screens/vouchers/wizard_post_part.h"

#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"

namespace zuvo {

using namespace voucher_entry;

WizardPostPart::WizardPostPart(WizardStepHost host, std::function<bool()> blocked, QObject *parent)
    : QObject(parent), m_host(std::move(host)), m_blocked(std::move(blocked))
{
}

void WizardPostPart::setPosting(bool on)
{
    if (m_posting == on)
        return;
    m_posting = on;
    emit changed();
}

void WizardPostPart::post()
{
    // Both flags are needed: while the notice is open nothing is being sent yet, so m_posting is
    // still false.
    if (m_posting || m_awaitingNotice)
        return;
    if (m_blocked && m_blocked())
        return;
    if (!m_host.draft().companyName) {
        MessageHelper::showError(QStringLiteral("Company name not resolved."));
        return;
    }
    if (WizardPosting::asksEwayNotice(m_host.draft())) {
        // Set before the signal, because a handler may answer at once and answerEwayNotice() drops
        // an answer nobody is waiting for.
        m_awaitingNotice = true;
        emit ewayNoticeRequested();
        return;
    }
    send();
}

// Either answer ends the wait, so after a refusal post() can be pressed again.
void WizardPostPart::answerEwayNotice(bool post)
{
    if (!m_awaitingNotice)
        return;
    m_awaitingNotice = false;
    if (post)
        send();
}

void WizardPostPart::send()
{
    setPosting(true);
    runScreenTask<WizardPostPart, PostOutcome>(
        this, &WizardPostPart::setPosting, m_poster.post(m_host.draft(), m_host.masters()),
        [](WizardPostPart &s, PostOutcome outcome) { s.done(std::move(outcome)); },
        [](WizardPostPart &, ScreenTaskError e) {
            MessageHelper::showError(UserMessages::friendly(e, QStringLiteral("post this voucher")));
        });
}

// Only a posted voucher emits finished, after its messages are shown. An ignored outcome ends
// silently.
void WizardPostPart::done(PostOutcome outcome)
{
    switch (outcome.kind) {
    case PostOutcome::Kind::Ignored:
        return;
    case PostOutcome::Kind::Posted:
        MessageHelper::showSuccess(outcome.message);
        if (!outcome.warning.isEmpty())
            MessageHelper::showWarning(outcome.warning);
        emit finished(true);
        return;
    case PostOutcome::Kind::Refused:
    case PostOutcome::Kind::Rejected:
        MessageHelper::showError(outcome.message.isEmpty() ? QStringLiteral("Tally rejected the voucher.")
                                                           : outcome.message);
        return;
    }
}

} // namespace zuvo
