#pragma once
// The wizard's create-account step: the shared sign-up form, and on to verifying the address.

#include "screens/onboarding/onboarding_flow_state.h"
#include "screens/onboarding/steps/sign_up_form_state.h"

#include <QPointer>
#include <qqmlintegration.h>

namespace zuvo {

class CreateAccountStepState : public SignUpFormState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::OnboardingFlowState *flow READ flow WRITE setFlow NOTIFY flowChanged)

public:
    explicit CreateAccountStepState(QObject *parent = nullptr);

    OnboardingFlowState *flow() const { return m_flow; }
    void setFlow(OnboardingFlowState *flow);

    Q_INVOKABLE void backToSignIn();

signals:
    void flowChanged();

protected:
    void signedUp(const QString &email) override;

private:
    QPointer<OnboardingFlowState> m_flow;
};

} // namespace zuvo
