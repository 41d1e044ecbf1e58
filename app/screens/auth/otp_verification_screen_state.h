#pragma once
// The code verification screen's rules: the six-digit code checked by the user pool, the count of
// failed attempts that turns into a hint, and new codes on request.

#include "utils/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlintegration.h>

namespace zuvo {

class OtpVerificationScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(bool returnToLogin READ returnToLogin WRITE setReturnToLogin NOTIFY returnToLoginChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(bool verifying READ verifying NOTIFY changed)
    Q_PROPERTY(bool resending READ resending NOTIFY changed)
    Q_PROPERTY(int failedAttempts READ failedAttempts NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY emailChanged)
    Q_PROPERTY(QStringList troubleLines READ troubleLines CONSTANT)

public:
    static constexpr int kAttemptsBeforeHint = 3;

    explicit OtpVerificationScreenState(QObject *parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    bool returnToLogin() const { return m_returnToLogin; }
    void setReturnToLogin(bool value);
    QString code() const { return m_code; }
    void setCode(const QString &code);
    bool verifying() const { return m_verifying; }
    bool resending() const { return m_resending; }
    int failedAttempts() const { return m_failedAttempts; }
    QString body() const;

    Q_INVOKABLE void verify();
    Q_INVOKABLE void resend();
    // The hint dialog's "Resend code": a new code, and the count starts again.
    Q_INVOKABLE void resendFromHint();

    // The refusal with what is left before the hint: "… (2 attempts before hint)".
    static QString attemptsText(const QString &message, int failedAttempts);
    static QString hintText();
    // What to check when a code does not go through, one sentence a line.
    static QStringList troubleLines();

signals:
    void emailChanged();
    void returnToLoginChanged();
    void codeChanged();
    void changed();
    void hintPrompt(const QString &text);
    // A fresh login for the e-mail as the only page (returnToLogin), or close with true.
    void verifiedToLogin(const QString &email);
    void verifiedClose();

public:
    // The screen-task helper ends them.
    void setVerifying(bool verifying);
    void setResending(bool resending);

private:
    static QCoro::Task<Json> verifyCode(QString email, QString code);
    static QCoro::Task<> requestCode(QString email);
    void verified(const Json &reply);

    QString m_email;
    bool m_returnToLogin = false;
    QString m_code;
    bool m_verifying = false;
    bool m_resending = false;
    int m_failedAttempts = 0;
};

} // namespace zuvo
