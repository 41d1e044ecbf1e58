#include "screens/onboarding/mobile/steps/mob_verify_email_step_state.h"

using namespace Qt::StringLiterals;

namespace zuvo {

MobVerifyEmailStepState::MobVerifyEmailStepState(QObject *parent)
    : VerifyCodeFormState(
          {u" Check the spam folder, or send a fresh code."_s, u"A fresh code is on its way."_s, false},
          parent)
{
}

void MobVerifyEmailStepState::setFlow(MobileOnboardingFlowState *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    emit flowChanged();
}

QString MobVerifyEmailStepState::email() const
{
    return m_flow && m_flow->pendingEmail ? *m_flow->pendingEmail : QString();
}

void MobVerifyEmailStepState::confirmed()
{
    if (!m_flow)
        return;
    m_flow->justVerified = true;
    m_flow->goTo(MobStep::signIn);
}

void MobVerifyEmailStepState::back()
{
    if (verifying() || !m_flow)
        return;
    m_flow->back();
}

} // namespace zuvo
