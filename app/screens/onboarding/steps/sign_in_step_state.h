#pragma once
// The wizard's sign-in step: e-mail and password, keep-me-signed-in, the offer to verify an
// unconfirmed address, and after a confirmed sign-in the workspace settled and the wizard moved
// on (or finished for a user who set this PC up before).

#include "screens/onboarding/onboarding_flow_state.h"
#include "screens/onboarding/steps/sign_in_form_state.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class SignInStepState : public SignInFormState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::OnboardingFlowState *flow READ flow WRITE setFlow NOTIFY flowChanged)
    Q_PROPERTY(bool keepSignedIn READ keepSignedIn WRITE setKeepSignedIn NOTIFY changed)
    Q_PROPERTY(bool justVerified READ justVerified NOTIFY flowChanged)

public:
    explicit SignInStepState(QObject *parent = nullptr);

    OnboardingFlowState *flow() const { return m_flow; }
    void setFlow(OnboardingFlowState *flow);
    bool keepSignedIn() const { return m_keepSignedIn; }
    void setKeepSignedIn(bool keep) { setFlag(m_keepSignedIn, keep); }
    bool justVerified() const { return m_flow && m_flow->justVerified; }

    Q_INVOKABLE void signIn();
    Q_INVOKABLE void forgotPassword();
    Q_INVOKABLE void createAccount();
    Q_INVOKABLE void verifyNow();

signals:
    void flowChanged();

private:
    // What the sign-in came to: a message for the card, or a confirmed user's next move.
    struct Outcome
    {
        std::optional<QString> message;
        std::optional<QString> verifyAddress;
        bool keepBusy = false;
        bool finish = false;
        bool toWorkspace = false;
    };
    static QCoro::Task<Outcome> run(QString email, QString password, bool keepSignedIn);
    static QCoro::Task<Outcome> pickWorkspace(QString email);
    void signedIn(const Outcome &outcome);

    QPointer<OnboardingFlowState> m_flow;
    bool m_keepSignedIn = true;
    bool m_prefilled = false;
};

} // namespace zuvo
