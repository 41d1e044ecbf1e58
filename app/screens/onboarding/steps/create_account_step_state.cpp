#include "screens/onboarding/steps/create_account_step_state.h"

namespace zuvo {

CreateAccountStepState::CreateAccountStepState(QObject *parent) : SignUpFormState(RuleLabels::full, parent) {}

void CreateAccountStepState::setFlow(OnboardingFlowState *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    emit flowChanged();
    if (m_flow)
        prefill(m_flow->pendingEmail);
}

void CreateAccountStepState::signedUp(const QString &email)
{
    if (!m_flow)
        return;
    m_flow->pendingEmail = email;
    m_flow->goTo(OnbStep::verifyEmail);
}

void CreateAccountStepState::backToSignIn()
{
    if (busy() || !m_flow)
        return;
    m_flow->goTo(OnbStep::signIn);
}

} // namespace zuvo
