#pragma once
// The login screen's rules: e-mail and password against the user pool, Google and Apple through
// the hosted page, the profile remembered on this device, the hand-offs to sign-up and e-mail
// verification, and after a sign-in the choice between the workspace selection and the shell. The
// e-mail and password form is the one sign-in form; this screen names its own field rules.

#include "screens/onboarding/steps/sign_in_form_state.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class LoginScreenState : public SignInFormState, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString prefillEmail READ prefillEmail WRITE setPrefillEmail NOTIFY prefillEmailChanged)
    // The password sign-in runs (the form's own busy flag).
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool federatedBusy READ federatedBusy NOTIFY changed)
    // Either sign-in runs: on this screen the form's "busy" covers the hosted page too.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY profileChanged)
    Q_PROPERTY(QString profileName READ profileName NOTIFY profileChanged)
    Q_PROPERTY(QString profileEmail READ profileEmail NOTIFY profileChanged)
    Q_PROPERTY(QString avatarLetter READ avatarLetter NOTIFY profileChanged)
    // "Google", "Apple", or empty for a password profile.
    Q_PROPERTY(QString providerBadge READ providerBadge NOTIFY profileChanged)
    Q_PROPERTY(QString body READ body NOTIFY profileChanged)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY profileChanged)

public:
    explicit LoginScreenState(QObject *parent = nullptr);

    QString prefillEmail() const { return m_prefillEmail; }
    void setPrefillEmail(const QString &email);
    bool loading() const { return SignInFormState::busy(); }
    bool federatedBusy() const { return m_federatedBusy; }
    bool busy() const { return loading() || m_federatedBusy; }
    bool hasProfile() const { return m_profile.has_value(); }
    QString profileName() const;
    QString profileEmail() const;
    QString avatarLetter() const;
    QString providerBadge() const;
    QString body() const;
    QString primaryLabel() const;

    // A profile's "name" trimmed, else its e-mail up to the "@".
    static QString displayName(const Json &profile);

    // Reads the remembered profile and fills the e-mail field (the screen does this once built).
    Q_INVOKABLE void open();
    Q_INVOKABLE void signIn();
    Q_INVOKABLE void signInWithGoogle();
    Q_INVOKABLE void signInWithApple();
    // Forgets the remembered profile and the selected workspace; the plain form shows again.
    Q_INVOKABLE void switchAccount();
    // What the sign-up screen closed with: nothing, {"social": id} or {"email": e-mail}.
    Q_INVOKABLE void takeSignupResult(const QVariant &result);
    // "Verify now" for an account the pool reports unconfirmed.
    Q_INVOKABLE void verifyUnconfirmed();
    // "Verify Now" after signing in with an unverified e-mail.
    Q_INVOKABLE void verifyAfterSignIn();
    // "Later": on as a verified sign-in goes.
    Q_INVOKABLE void continueAfterSignIn();

    void classBegin() override {}
    void componentComplete() override { open(); }

signals:
    void prefillEmailChanged();
    void profileChanged();
    // The remembered profile is read and the e-mail field filled.
    void opened();
    void unconfirmedPrompt();
    void verificationPrompt();
    void accountGonePrompt(const QString &text);
    void passwordFocusRequested();
    // The code screen for `email`, over this screen or as the only page.
    void openVerification(const QString &email, bool onlyPage);
    // The workspace selection as the only page; `signInEmail` is where its "Sign in again" returns.
    void openAccountSelection(const QString &message, const QVariantList &memberships,
                              const QString &signInEmail);
    void openShell();
    // The set-up wizard as the only page, on `step` (an OnboardingFlowState::Step).
    void openOnboarding(int step);

public:
    // The screen-task helper ends them.
    void setLoading(bool loading) { setBusy(loading); }
    void setFederatedBusy(bool busy) { setFlag(m_federatedBusy, busy); }

private:
    // What a finished sign-in leaves for the screen.
    struct Outcome
    {
        enum Kind
        {
            Nothing, // shown already, or cancelled
            Refused, // `message`
            Unconfirmed,
            SignedIn,
        };
        Kind kind = Nothing;
        QString message;
        bool verified = false;
    };
    static QCoro::Task<Outcome> emailSignIn(QString email, QString password);
    static QCoro::Task<Outcome> providerSignIn(QString provider, QString typedEmail);
    void signedIn(const Outcome &outcome);
    void refused(const QString &message);
    void startFederated(const QString &provider);
    // Loads the workspaces, then the selection or the shell; `endBusy` ends with it.
    void enterWorkspace(void (LoginScreenState::*endBusy)(bool), const QString &whileDoing);
    void verify(const QString &email, bool onlyPage);

protected:
    // With a remembered profile the address is not typed, so it is not checked; a sign-in password
    // is the pool's to judge, so only an empty one is refused.
    std::optional<QString> emailProblem(const QString &text) const override;
    std::optional<QString> passwordProblem(const QString &text) const override;

private:
    QString m_prefillEmail;
    bool m_federatedBusy = false;
    std::optional<Json> m_profile;
    QString m_unconfirmedEmail;
    bool m_opened = false;
};

} // namespace zuvo
