#pragma once
// The phone's sign-in step: e-mail and password, or Google or Apple through the hosted sign-in
// page; after a confirmed sign-in the first workspace is settled, its synced companies fetched,
// and the flow either opens the phone shell or moves on to the workspace step.

#include "screens/onboarding/mobile/mobile_onboarding_flow_state.h"
#include "screens/onboarding/steps/sign_in_form_state.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class MobSignInStepState : public SignInFormState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::MobileOnboardingFlowState *flow READ flow WRITE setFlow NOTIFY flowChanged)
    // "google" or "apple" while that provider's hosted sign-in runs, else "".
    Q_PROPERTY(QString providerRunning READ providerRunning NOTIFY changed)
    // A sign-in runs: the fields refuse input and every control does nothing.
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(bool justVerified READ justVerified NOTIFY flowChanged)

public:
    explicit MobSignInStepState(QObject *parent = nullptr);

    MobileOnboardingFlowState *flow() const { return m_flow; }
    void setFlow(MobileOnboardingFlowState *flow);
    QString providerRunning() const { return m_provider.value_or(QString()); }
    bool locked() const { return busy() || m_provider.has_value(); }
    bool justVerified() const { return m_flow && m_flow->justVerified; }

    Q_INVOKABLE void signIn();
    Q_INVOKABLE void signInWithGoogle() { signInWith(QStringLiteral("google")); }
    Q_INVOKABLE void signInWithApple() { signInWith(QStringLiteral("apple")); }
    Q_INVOKABLE void forgotPassword();
    Q_INVOKABLE void createAccount();
    Q_INVOKABLE void verify();
    Q_INVOKABLE void back();

    // The hosted sign-in has ended; the screen-task helper calls it.
    void setProviderDone(bool running);

signals:
    void flowChanged();
    // The forgotten-password screen goes over the flow with this address.
    void forgotPasswordRequested(const QString &email);

private:
    // Where a sign-in ended: a message for the page, or the flow's next move.
    struct Outcome
    {
        std::optional<QString> message;
        std::optional<QString> verifyAddress;
        bool toVerify = false;
        bool toWorkspace = false;
        bool finish = false;
    };
    static QCoro::Task<Outcome> run(QString email, QString password);
    static QCoro::Task<Outcome> runProvider(QString provider);
    static QCoro::Task<Outcome> afterFederatedSignIn(Json reply, QString provider);
    static QCoro::Task<Outcome> afterSignedIn(QString email);
    // The workspace's fully synced companies replace the local ones; whether it has any.
    static QCoro::Task<bool> takeCloudCompanies();
    void signInWith(const QString &provider);
    void settle(const Outcome &outcome, const QString &email);

    QPointer<MobileOnboardingFlowState> m_flow;
    std::optional<QString> m_provider;
    bool m_prefilled = false;
};

} // namespace zuvo
