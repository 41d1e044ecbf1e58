#pragma once
// The one sign-up form of the wizard's, the phone's and the sign-up screen's create-account pages:
// the five fields checked on submit, the password checklist that follows the typing, and the
// sign-up in the user pool. Each page says where a submitted sign-up leads and, where it differs,
// how a refusal is told.

#include "utils/json.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <exception>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class SignUpFormState : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString fullName MEMBER m_fullName NOTIFY fieldsChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString phone MEMBER m_phone NOTIFY fieldsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString confirmation MEMBER m_confirmation NOTIFY fieldsChanged)
    // [{label, met}] for the four password rules, following the password.
    Q_PROPERTY(QVariantList rules READ rules NOTIFY fieldsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool passwordHidden READ passwordHidden NOTIFY changed)
    Q_PROPERTY(bool confirmationHidden READ confirmationHidden NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString nameError MEMBER m_nameError NOTIFY changed)
    Q_PROPERTY(QString emailError MEMBER m_emailError NOTIFY changed)
    Q_PROPERTY(QString phoneError MEMBER m_phoneError NOTIFY changed)
    Q_PROPERTY(QString passwordError MEMBER m_passwordError NOTIFY changed)
    Q_PROPERTY(QString confirmationError MEMBER m_confirmationError NOTIFY changed)

public:
    // The checklist's wording: the wizard's full sentences or the phone's short pills.
    enum class RuleLabels
    {
        full,
        short_,
    };

    explicit SignUpFormState(RuleLabels labels, QObject *parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    QVariantList rules() const;
    bool busy() const { return m_busy; }
    bool passwordHidden() const { return m_passwordHidden; }
    bool confirmationHidden() const { return m_confirmationHidden; }
    QString error() const { return m_error.value_or(QString()); }

    // The reply's sentence for a refused sign-up, with the sign-in hint for an existing address.
    static QString refusalText(const QString &message);

    Q_INVOKABLE void togglePasswordHidden();
    Q_INVOKABLE void toggleConfirmationHidden();
    Q_INVOKABLE void submit();

    // The screen-task helper ends it.
    void setBusy(bool busy);

signals:
    void fieldsChanged();
    void changed();

protected:
    // The carried address fills the e-mail field, once.
    void prefill(const std::optional<QString> &pendingEmail);
    // The pool took the sign-up for this normalised address: on to verifying it.
    virtual void signedUp(const QString &email) = 0;
    // The pool refused the sign-up of `email`: by default its sentence shows under the form.
    virtual void refused(const QString &email, const Json &reply);
    // The request failed: by default the friendly text shows under the form.
    virtual void failed(std::exception_ptr error);
    // Whether the address is checked with its surrounding blanks dropped (only what is sent is
    // always trimmed).
    virtual bool checksTrimmedEmail() const { return true; }

private:
    bool validate();

    RuleLabels m_labels;
    QString m_fullName;
    QString m_email;
    QString m_phone;
    QString m_password;
    QString m_confirmation;
    bool m_busy = false;
    bool m_passwordHidden = true;
    bool m_confirmationHidden = true;
    bool m_prefilled = false;
    std::optional<QString> m_error;
    QString m_nameError;
    QString m_emailError;
    QString m_phoneError;
    QString m_passwordError;
    QString m_confirmationError;
};

} // namespace zuvo
