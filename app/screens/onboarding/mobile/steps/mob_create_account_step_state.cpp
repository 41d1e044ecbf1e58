/*
 * Links the sign-up form to the flow through pendingEmail: signedUp stores the address there, and
 * setFlow prefills the form from it.
 */
#include "screens/onboarding/mobile/steps/mob_create_account_step_state.h"

namespace zuvo {

MobCreateAccountStepState::MobCreateAccountStepState(QObject *parent)
    : SignUpFormState(RuleLabels::short_, parent)
{
}

void MobCreateAccountStepState::setFlow(MobileOnboardingFlowState *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    emit flowChanged();
    if (m_flow)
        prefill(m_flow->pendingEmail);
}

void MobCreateAccountStepState::signedUp(const QString &email)
{
    if (!m_flow)
        return;
    // Stored before goTo, which emits stepChanged synchronously, so a step opened by that signal
    // already finds the address.
    m_flow->pendingEmail = email;
    m_flow->goTo(MobStep::verifyEmail);
}

void MobCreateAccountStepState::toSignIn()
{
    if (busy() || !m_flow)
        return;
    m_flow->goTo(MobStep::signIn);
}

void MobCreateAccountStepState::back()
{
    if (busy() || !m_flow)
        return;
    m_flow->back();
}

} // namespace zuvo
