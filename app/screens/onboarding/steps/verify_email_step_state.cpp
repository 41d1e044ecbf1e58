/*
 * Hands the shared code form the address waiting in the flow and turns its outcome into a wizard
 * step; without a flow the address is empty and both ways out do nothing.
 */
#include "screens/onboarding/steps/verify_email_step_state.h"

using namespace Qt::StringLiterals;

namespace zuvo {

VerifyEmailStepState::VerifyEmailStepState(QObject *parent)
    : VerifyCodeFormState({u" Check the spam folder, or send yourself a fresh code."_s,
                           u"A fresh code is on its way to "_s, true},
                          parent)
{
}

void VerifyEmailStepState::setFlow(OnboardingFlowState *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    emit flowChanged();
}

QString VerifyEmailStepState::email() const
{
    return m_flow && m_flow->pendingEmail ? *m_flow->pendingEmail : QString();
}

void VerifyEmailStepState::confirmed()
{
    if (!m_flow)
        return;
    // Set before goTo(), so whatever reacts to the step change already finds it.
    m_flow->justVerified = true;
    m_flow->goTo(OnbStep::signIn);
}

void VerifyEmailStepState::changeEmail()
{
    // A code still being checked can end in confirmed(), which moves the wizard itself.
    if (verifying() || !m_flow)
        return;
    m_flow->goTo(OnbStep::createAccount);
}

} // namespace zuvo
