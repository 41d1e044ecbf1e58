#pragma once
// The phone's create-account step: the wizard's sign-up form with the short checklist pills, and
// on to verifying the address.

#include "screens/onboarding/mobile/mobile_onboarding_flow_state.h"
#include "screens/onboarding/steps/sign_up_form_state.h"

#include <QPointer>
#include <qqmlintegration.h>

namespace zuvo {

class MobCreateAccountStepState : public SignUpFormState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::MobileOnboardingFlowState *flow READ flow WRITE setFlow NOTIFY flowChanged)

public:
    explicit MobCreateAccountStepState(QObject *parent = nullptr);

    MobileOnboardingFlowState *flow() const { return m_flow; }
    void setFlow(MobileOnboardingFlowState *flow);

    Q_INVOKABLE void toSignIn();
    Q_INVOKABLE void back();

signals:
    void flowChanged();

protected:
    void signedUp(const QString &email) override;

private:
    QPointer<MobileOnboardingFlowState> m_flow;
};

} // namespace zuvo
