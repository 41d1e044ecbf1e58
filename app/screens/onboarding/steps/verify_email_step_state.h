#pragma once
// The wizard's verify-email step: the shared code form, back to the sign-in step once the address
// is confirmed, and back to the create-account step for another address.

#include "screens/onboarding/onboarding_flow_state.h"
#include "screens/onboarding/steps/verify_code_form_state.h"

#include <QPointer>
#include <qqmlintegration.h>

namespace zuvo {

class VerifyEmailStepState : public VerifyCodeFormState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::OnboardingFlowState *flow READ flow WRITE setFlow NOTIFY flowChanged)

public:
    explicit VerifyEmailStepState(QObject *parent = nullptr);

    OnboardingFlowState *flow() const { return m_flow; }
    void setFlow(OnboardingFlowState *flow);
    QString email() const override;

    Q_INVOKABLE void changeEmail();

protected:
    void confirmed() override;

private:
    QPointer<OnboardingFlowState> m_flow;
};

} // namespace zuvo
