#pragma once
// The one sign-in form of the wizard's, the phone's and the login screen's pages: the e-mail and
// password form with its checks, the prefilled address, and the password sign-in up to a stored
// user record. A page with rules of its own for the fields names them.

#include "utils/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class SignInFormState : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool passwordHidden READ passwordHidden NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString verifyAddress READ verifyAddress NOTIFY changed)
    Q_PROPERTY(QString emailError READ emailError NOTIFY changed)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed)

public:
    explicit SignInFormState(QObject *parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    bool busy() const { return m_busy; }
    bool passwordHidden() const { return m_passwordHidden; }
    QString message() const { return m_message.value_or(QString()); }
    QString verifyAddress() const { return m_verifyAddress.value_or(QString()); }
    QString emailError() const { return m_emailError; }
    QString passwordError() const { return m_passwordError; }

    // The form's rules: the message under the field, or none.
    static std::optional<QString> checkEmail(const QString &text);
    static std::optional<QString> checkPassword(const QString &text);
    // A user record counts as confirmed only with "is_verified" true.
    static bool isConfirmed(const Json &user);
    // A member that is a string, else none: user records of the sign-in paths differ in shape.
    static std::optional<QString> textOf(const Json &object, const char *key);

    // A password sign-in up to the stored session: refused (with the reply's sentence), no user
    // record, or signed in with the user record kept, its token kept and the profile remembered
    // or forgotten.
    struct PasswordSignIn
    {
        enum Kind
        {
            refused,
            noUser,
            signedIn,
        };
        Kind kind = refused;
        QString refusal;
        // The refusal speaks of an unconfirmed address.
        bool unconfirmed = false;
        Json user;
    };
    // `fallbackRefusal` stands for a refusal that came without a sentence.
    static QCoro::Task<PasswordSignIn>
    passwordSignIn(QString email, QString password, bool rememberProfile,
                   QString fallbackRefusal = QStringLiteral("Sign in failed"));

    Q_INVOKABLE void togglePasswordHidden() { setFlag(m_passwordHidden, !m_passwordHidden); }

    // The screen-task helper ends it.
    void setBusy(bool busy) { setFlag(m_busy, busy); }

signals:
    void emailChanged();
    void passwordChanged();
    void changed();

protected:
    // Checks both fields and shows their messages; whether both passed.
    bool validate();
    // The field rules validate applies: checkEmail and checkPassword unless a page has its own.
    virtual std::optional<QString> emailProblem(const QString &text) const { return checkEmail(text); }
    virtual std::optional<QString> passwordProblem(const QString &text) const { return checkPassword(text); }
    // The carried address when there is one, else the remembered profile's, normalised.
    void prefill(const std::optional<QString> &pendingEmail);
    void show(std::optional<QString> message, std::optional<QString> verifyAddress = std::nullopt);
    void setFlag(bool &flag, bool value);

private:
    QString m_email;
    QString m_password;
    bool m_busy = false;
    bool m_passwordHidden = true;
    std::optional<QString> m_message;
    std::optional<QString> m_verifyAddress;
    QString m_emailError;
    QString m_passwordError;
};

} // namespace zuvo
