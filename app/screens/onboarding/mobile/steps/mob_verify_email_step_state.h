#pragma once
// The phone's verify-email step: the wizard's code form with the phone's texts, and back to the
// sign-in step once the address is confirmed.

#include "screens/onboarding/mobile/mobile_onboarding_flow_state.h"
#include "screens/onboarding/steps/verify_code_form_state.h"

#include <QPointer>
#include <qqmlintegration.h>

namespace zuvo {

class MobVerifyEmailStepState : public VerifyCodeFormState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::MobileOnboardingFlowState *flow READ flow WRITE setFlow NOTIFY flowChanged)

public:
    explicit MobVerifyEmailStepState(QObject *parent = nullptr);

    MobileOnboardingFlowState *flow() const { return m_flow; }
    void setFlow(MobileOnboardingFlowState *flow);
    QString email() const override;

    Q_INVOKABLE void back();

protected:
    void confirmed() override;

private:
    QPointer<MobileOnboardingFlowState> m_flow;
};

} // namespace zuvo
