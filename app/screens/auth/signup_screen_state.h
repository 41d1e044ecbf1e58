#pragma once
// The sign-up screen's rules: the form's checks, the new login in the user pool, and where the
// screen goes next (the code screen, back to the login with an e-mail or a provider, or the
// password reset for an e-mail that already has a login).

#include "utils/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <qqmlintegration.h>

namespace zuvo {

class SignupScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fullName READ fullName WRITE setFullName NOTIFY fieldsChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY fieldsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY fieldsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool passwordHidden READ passwordHidden NOTIFY changed)
    Q_PROPERTY(bool confirmationHidden READ confirmationHidden NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    Q_PROPERTY(QString emailError READ emailError NOTIFY changed)
    Q_PROPERTY(QString phoneError READ phoneError NOTIFY changed)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed)
    Q_PROPERTY(QString confirmationError READ confirmationError NOTIFY changed)

public:
    explicit SignupScreenState(QObject *parent = nullptr);

    QString fullName() const { return m_fullName; }
    void setFullName(const QString &value) { setField(m_fullName, value); }
    QString email() const { return m_email; }
    void setEmail(const QString &value) { setField(m_email, value); }
    QString phone() const { return m_phone; }
    void setPhone(const QString &value) { setField(m_phone, value); }
    QString password() const { return m_password; }
    void setPassword(const QString &value) { setField(m_password, value); }
    QString confirmation() const { return m_confirmation; }
    void setConfirmation(const QString &value) { setField(m_confirmation, value); }
    bool loading() const { return m_loading; }
    bool passwordHidden() const { return m_passwordHidden; }
    bool confirmationHidden() const { return m_confirmationHidden; }
    QString nameError() const { return m_nameError; }
    QString emailError() const { return m_emailError; }
    QString phoneError() const { return m_phoneError; }
    QString passwordError() const { return m_passwordError; }
    QString confirmationError() const { return m_confirmationError; }

    Q_INVOKABLE void togglePasswordHidden();
    Q_INVOKABLE void toggleConfirmationHidden();
    Q_INVOKABLE void signUp();
    // The result the footer's "Sign in" closes with: {"email": the field, normalised}.
    Q_INVOKABLE QVariantMap signInResult() const;

    // "UsernameExistsException", or a message saying the login already exists.
    static bool isExistingAccount(const QString &code, const QString &message);
    static QString existingAccountText(const QString &email);

signals:
    void fieldsChanged();
    void changed();
    // The code screen for `email` in this screen's place.
    void openVerification(const QString &email);
    void existingAccountPrompt(const QString &email, const QString &text);

public:
    void setLoading(bool loading); // the screen-task helper ends it

private:
    void signedUp(const QString &email, const Json &reply);
    void setField(QString &field, const QString &value);
    bool validate();

    QString m_fullName;
    QString m_email;
    QString m_phone;
    QString m_password;
    QString m_confirmation;
    bool m_loading = false;
    bool m_passwordHidden = true;
    bool m_confirmationHidden = true;
    QString m_nameError;
    QString m_emailError;
    QString m_phoneError;
    QString m_passwordError;
    QString m_confirmationError;
};

} // namespace zuvo
