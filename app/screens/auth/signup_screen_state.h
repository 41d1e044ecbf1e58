#pragma once
// The sign-up screen's rules on the one sign-up form: where the screen goes next (the code screen,
// back to the login with an e-mail or a provider, or the password reset for an e-mail that already
// has a login) and how it tells a refusal (a snack or the existing-account dialog).

#include "screens/onboarding/steps/sign_up_form_state.h"

#include <QString>
#include <QVariantMap>
#include <qqmlintegration.h>

namespace zuvo {

class SignupScreenState : public SignUpFormState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SignupScreenState(QObject *parent = nullptr);

    // What "Sign in" closes the screen with: the typed address, normalised.
    Q_INVOKABLE QVariantMap signInResult() const;

    // The pool's refusal of an address that already has a login.
    static bool isExistingAccount(const QString &code, const QString &message);
    static QString existingAccountText(const QString &email);

signals:
    void openVerification(const QString &email);
    void existingAccountPrompt(const QString &email, const QString &text);

protected:
    void signedUp(const QString &email) override;
    void refused(const QString &email, const Json &reply) override;
    void failed(std::exception_ptr error) override;
    // The screen checks the address as typed.
    bool checksTrimmedEmail() const override { return false; }
};

} // namespace zuvo
