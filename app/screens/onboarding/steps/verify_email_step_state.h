#pragma once
// The wizard's verify-email step: the e-mailed 6-digit code, sent as soon as the sixth digit is
// in, the attempts-left text after a refusal, a fresh code on request, and back to the sign-in
// step once the address is confirmed.

#include "screens/onboarding/onboarding_flow_state.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class VerifyEmailStepState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::OnboardingFlowState *flow READ flow WRITE setFlow NOTIFY flowChanged)
    // The digits typed so far; a change to six digits submits them.
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    // The address the code went to, or "your email".
    Q_PROPERTY(QString shownEmail READ shownEmail NOTIFY flowChanged)
    Q_PROPERTY(bool verifying READ verifying NOTIFY changed)
    Q_PROPERTY(bool resending READ resending NOTIFY changed)
    Q_PROPERTY(bool canVerify READ canVerify NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString info READ info NOTIFY changed)
    Q_PROPERTY(int failedAttempts READ failedAttempts NOTIFY changed)

public:
    explicit VerifyEmailStepState(QObject *parent = nullptr);

    OnboardingFlowState *flow() const { return m_flow; }
    void setFlow(OnboardingFlowState *flow);
    QString code() const { return m_code; }
    void setCode(const QString &code);
    QString email() const;
    QString shownEmail() const;
    bool verifying() const { return m_verifying; }
    bool resending() const { return m_resending; }
    bool canVerify() const { return !m_verifying && m_code.size() == 6; }
    QString error() const { return m_error.value_or(QString()); }
    QString info() const { return m_info.value_or(QString()); }
    int failedAttempts() const { return m_failedAttempts; }

    // The refusal's sentence with its ending after `failedAttempts` refusals.
    static QString refusalText(const QString &message, int failedAttempts);

    Q_INVOKABLE void verify();
    Q_INVOKABLE void resend();
    Q_INVOKABLE void changeEmail();

    // The screen-task helper ends them.
    void setVerifying(bool verifying);
    void setResending(bool resending);

signals:
    void flowChanged();
    void codeChanged();
    void changed();
    // The code input takes the keyboard again.
    void focusRequested();

private:
    void clearNotices();

    QPointer<OnboardingFlowState> m_flow;
    QString m_code;
    bool m_verifying = false;
    bool m_resending = false;
    std::optional<QString> m_error;
    std::optional<QString> m_info;
    int m_failedAttempts = 0;
};

} // namespace zuvo
