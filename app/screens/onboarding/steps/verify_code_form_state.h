#pragma once
// What the wizard's and the phone's verify-email pages share: the e-mailed 6-digit code, sent as
// soon as the sixth digit is in, the attempts-left text after a refusal, and a fresh code on
// request. Each page says where a confirmed address leads and how its texts end.

#include <QObject>
#include <QString>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class VerifyCodeFormState : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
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
    // How the page words what follows a refusal once no attempts are left, and a sent code.
    struct Texts
    {
        QString noAttemptsLeft;
        // Followed by the address and "." when `withAddress`.
        QString freshCode;
        bool withAddress = true;
    };

    VerifyCodeFormState(Texts texts, QObject *parent = nullptr);

    QString code() const { return m_code; }
    void setCode(const QString &code);
    // The carried address, or "" when there is none.
    virtual QString email() const = 0;
    QString shownEmail() const;
    bool verifying() const { return m_verifying; }
    bool resending() const { return m_resending; }
    bool canVerify() const { return !m_verifying && m_code.size() == 6; }
    QString error() const { return m_error.value_or(QString()); }
    QString info() const { return m_info.value_or(QString()); }
    int failedAttempts() const { return m_failedAttempts; }

    // The refusal's sentence with its ending after `failedAttempts` refusals.
    QString refusalText(const QString &message, int failedAttempts) const;

    Q_INVOKABLE void verify();
    Q_INVOKABLE void resend();

    // The screen-task helper ends them.
    void setVerifying(bool verifying);
    void setResending(bool resending);

signals:
    void flowChanged();
    void codeChanged();
    void changed();
    // The code input takes the keyboard again.
    void focusRequested();

protected:
    // The pool confirmed the address: on to the sign-in.
    virtual void confirmed() = 0;

private:
    void clearNotices();

    Texts m_texts;
    QString m_code;
    bool m_verifying = false;
    bool m_resending = false;
    std::optional<QString> m_error;
    std::optional<QString> m_info;
    int m_failedAttempts = 0;
};

} // namespace zuvo
