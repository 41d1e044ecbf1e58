#pragma once
// The new-password screen's rules: the reset code's own check, the new password and its
// confirmation, the reset in the user pool, and a new code on request.

#include "utils/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <qqmlintegration.h>

namespace zuvo {

class ResetPasswordScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString body READ body NOTIFY emailChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY fieldsChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY fieldsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool resending READ resending NOTIFY changed)
    Q_PROPERTY(bool newPasswordHidden READ newPasswordHidden NOTIFY changed)
    Q_PROPERTY(bool confirmationHidden READ confirmationHidden NOTIFY changed)
    Q_PROPERTY(QString codeError READ codeError NOTIFY changed)
    Q_PROPERTY(QString newPasswordError READ newPasswordError NOTIFY changed)
    Q_PROPERTY(QString confirmationError READ confirmationError NOTIFY changed)

public:
    explicit ResetPasswordScreenState(QObject *parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString body() const;
    QString code() const { return m_code; }
    void setCode(const QString &value) { setField(m_code, value); }
    QString newPassword() const { return m_newPassword; }
    void setNewPassword(const QString &value) { setField(m_newPassword, value); }
    QString confirmation() const { return m_confirmation; }
    void setConfirmation(const QString &value) { setField(m_confirmation, value); }
    bool loading() const { return m_loading; }
    bool resending() const { return m_resending; }
    bool newPasswordHidden() const { return m_newPasswordHidden; }
    bool confirmationHidden() const { return m_confirmationHidden; }
    QString codeError() const { return m_codeError; }
    QString newPasswordError() const { return m_newPasswordError; }
    QString confirmationError() const { return m_confirmationError; }

    Q_INVOKABLE void toggleNewPasswordHidden();
    Q_INVOKABLE void toggleConfirmationHidden();
    Q_INVOKABLE void save();
    Q_INVOKABLE void resendCode();

    // The code's own check: empty, or shorter than four once trimmed.
    static QString validateCode(const QString &code);

signals:
    void emailChanged();
    void fieldsChanged();
    void changed();
    // A fresh login, without an e-mail, as the only page.
    void passwordReset();

public:
    // The screen-task helper ends them.
    void setLoading(bool loading);
    void setResending(bool resending);

private:
    // True once the pool took the new password; the reply's snack shows either way.
    static QCoro::Task<bool> savePassword(QString newPassword, QString code);
    void setField(QString &field, const QString &value);

    QString m_email;
    QString m_code;
    QString m_newPassword;
    QString m_confirmation;
    bool m_loading = false;
    bool m_resending = false;
    bool m_newPasswordHidden = true;
    bool m_confirmationHidden = true;
    QString m_codeError;
    QString m_newPasswordError;
    QString m_confirmationError;
};

} // namespace zuvo
