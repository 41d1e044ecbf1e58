#pragma once
// The wizard's create-account step: the five fields checked on submit, the password checklist
// that follows the typing, the sign-up in the user pool, and on to verifying the address.

#include "screens/onboarding/onboarding_flow_state.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class CreateAccountStepState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::OnboardingFlowState *flow READ flow WRITE setFlow NOTIFY flowChanged)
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
    explicit CreateAccountStepState(QObject *parent = nullptr);

    OnboardingFlowState *flow() const { return m_flow; }
    void setFlow(OnboardingFlowState *flow);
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
    Q_INVOKABLE void backToSignIn();

    // The screen-task helper ends it.
    void setBusy(bool busy);

signals:
    void flowChanged();
    void fieldsChanged();
    void changed();

private:
    bool validate();

    QPointer<OnboardingFlowState> m_flow;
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
