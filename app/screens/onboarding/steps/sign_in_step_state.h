#pragma once
// The wizard's sign-in step: e-mail and password, keep-me-signed-in, the offer to verify an
// unconfirmed address, and after a confirmed sign-in the workspace settled and the wizard moved
// on (or finished for a user who set this PC up before).

#include "screens/onboarding/onboarding_flow_state.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class SignInStepState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::OnboardingFlowState *flow READ flow WRITE setFlow NOTIFY flowChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool passwordHidden READ passwordHidden NOTIFY changed)
    Q_PROPERTY(bool keepSignedIn READ keepSignedIn WRITE setKeepSignedIn NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString verifyAddress READ verifyAddress NOTIFY changed)
    Q_PROPERTY(bool justVerified READ justVerified NOTIFY flowChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY changed)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed)

public:
    explicit SignInStepState(QObject *parent = nullptr);

    OnboardingFlowState *flow() const { return m_flow; }
    void setFlow(OnboardingFlowState *flow);
    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    bool busy() const { return m_busy; }
    bool passwordHidden() const { return m_passwordHidden; }
    bool keepSignedIn() const { return m_keepSignedIn; }
    void setKeepSignedIn(bool keep) { setFlag(m_keepSignedIn, keep); }
    QString message() const { return m_message.value_or(QString()); }
    QString verifyAddress() const { return m_verifyAddress.value_or(QString()); }
    bool justVerified() const { return m_flow && m_flow->justVerified; }
    QString emailError() const { return m_emailError; }
    QString passwordError() const { return m_passwordError; }

    // The form's rules: the message under the field, or none.
    static std::optional<QString> checkEmail(const QString &text);
    static std::optional<QString> checkPassword(const QString &text);
    // A user record counts as confirmed only with "is_verified" true.
    static bool isConfirmed(const Json &user);

    Q_INVOKABLE void togglePasswordHidden() { setFlag(m_passwordHidden, !m_passwordHidden); }
    Q_INVOKABLE void signIn();
    Q_INVOKABLE void forgotPassword();
    Q_INVOKABLE void createAccount();
    Q_INVOKABLE void verifyNow();

    // The screen-task helper ends it.
    void setBusy(bool busy) { setFlag(m_busy, busy); }

signals:
    void flowChanged();
    void emailChanged();
    void passwordChanged();
    void changed();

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
    void prefill();
    void signedIn(const Outcome &outcome);
    void setFlag(bool &flag, bool value);

    QPointer<OnboardingFlowState> m_flow;
    QString m_email;
    QString m_password;
    bool m_busy = false;
    bool m_passwordHidden = true;
    bool m_keepSignedIn = true;
    bool m_prefilled = false;
    std::optional<QString> m_message;
    std::optional<QString> m_verifyAddress;
    QString m_emailError;
    QString m_passwordError;
};

} // namespace zuvo
