#include "screens/auth/login_screen_state.h"

#include "screens/main/app_navigator.h"
#include "screens/main/app_state_init.h"
#include "screens/main/workspace_entry.h"
#include "screens/onboarding/onboarding_entry.h"
#include "services/api/account_service.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/clock.h"
#include "utils/screen_task.h"
#include "utils/text_match.h"
#include "utils/user_messages.h"
#include "utils/validators.h"
#include "widgets/message_helper.h"

#include <QJSValue>
#include <QPointer>
#include <chrono>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {
constexpr std::chrono::milliseconds kAfterSuccessSnack{500};

const QString kGoogle = QStringLiteral("google");
const QString kApple = QStringLiteral("apple");

QString normalized(const QString &email)
{
    return SecureStorage::normalizeUserIdentifier(email);
}

QString providerLabel(const QString &provider)
{
    return provider == kGoogle ? QStringLiteral("Google") : QStringLiteral("Apple");
}

QCoro::Task<> forgetProfile()
{
    co_await SecureStorage::clearRememberedProfile();
    co_await AccountService::instance().clearSelectedAccount();
}

// The application state is filled only for a login screen still shown.
QCoro::Task<> initializeWhileShown(QPointer<const QObject> screen)
{
    if (screen)
        co_await initializeAppStateForSelectedAccount();
}

QCoro::Task<WorkspaceEntry> enterSelectedWorkspace(QPointer<const QObject> screen)
{
    return WorkspaceEntry::enter([] { return AccountService::instance().loadAccounts(); },
                                 [] { return AccountService::instance().selectedAccount().has_value(); },
                                 [screen] { return initializeWhileShown(screen); });
}

// After a sign-in: the set-up wizard when it has not been finished on this device, else the
// workspace selection or the shell.
struct SignedInEntry
{
    WorkspaceEntry workspace;
    std::optional<OnbStep> onboarding;
};

QCoro::Task<SignedInEntry> enterAfterSignIn(QPointer<const QObject> screen)
{
    SignedInEntry entry;
    entry.workspace = co_await enterSelectedWorkspace(screen);
    // The connector's set-up wizard belongs to the desktop face, as at the splash.
    if (screen && !AppNavigator::instance()->phoneFace())
        entry.onboarding = co_await resolveOnboardingEntry();
    co_return entry;
}
} // namespace

LoginScreenState::LoginScreenState(QObject *parent) : SignInFormState(parent) {}

void LoginScreenState::setPrefillEmail(const QString &email)
{
    if (m_prefillEmail == email)
        return;
    m_prefillEmail = email;
    emit prefillEmailChanged();
}

QString LoginScreenState::displayName(const Json &profile)
{
    const QString name = textOf(profile, "name").value_or(QString()).trimmed();
    if (!name.isEmpty())
        return name;
    const QString email = textOf(profile, "email").value_or(QString());
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    return at < 0 ? email : email.left(at);
}

QString LoginScreenState::profileName() const
{
    return m_profile ? displayName(*m_profile) : QString();
}

QString LoginScreenState::profileEmail() const
{
    return m_profile ? textOf(*m_profile, "email").value_or(QString()) : QString();
}

QString LoginScreenState::avatarLetter() const
{
    const QString name = profileName();
    if (!name.isEmpty())
        return name.left(1).toUpper();
    const QString email = profileEmail();
    return email.isEmpty() ? QStringLiteral("?") : email.left(1).toUpper();
}

QString LoginScreenState::providerBadge() const
{
    if (!m_profile)
        return {};
    const QString provider = textOf(*m_profile, "provider").value_or(QStringLiteral("cognito"));
    if (provider == QLatin1String("cognito"))
        return {};
    return provider == kGoogle ? QStringLiteral("Google") : QStringLiteral("Apple");
}

QString LoginScreenState::body() const
{
    return m_profile ? QStringLiteral("Enter your password to pick up where you left off.")
                     : QStringLiteral("Use the email and password you signed up with.");
}

QString LoginScreenState::primaryLabel() const
{
    return m_profile ? QStringLiteral("Continue as ") + profileName() : QStringLiteral("Login");
}

void LoginScreenState::open()
{
    if (m_opened)
        return;
    m_opened = true;
    auto apply = [](LoginScreenState &state, std::optional<Json> profile) {
        state.m_profile = std::move(profile);
        emit state.profileChanged();
        if (!state.m_prefillEmail.trimmed().isEmpty())
            state.setEmail(normalized(state.m_prefillEmail));
        else if (state.m_profile)
            state.setEmail(normalized(state.profileEmail()));
        emit state.opened();
    };
    runScreenTask<LoginScreenState, std::optional<Json>>(
        this, nullptr, SecureStorage::getRememberedProfile(), apply,
        // Without the profile the plain form shows; the keyring's refusal is said once here.
        [apply](LoginScreenState &state, ScreenTaskError e) {
            UserMessages::showError(e, u"read the remembered profile"_s);
            apply(state, std::nullopt);
        });
}

void LoginScreenState::signIn()
{
    if (busy() || !validate())
        return;
    setLoading(true);
    runScreenTask<LoginScreenState, Outcome>(
        this, &LoginScreenState::setLoading, emailSignIn(normalized(email()), password()),
        [](LoginScreenState &state, Outcome outcome) { state.signedIn(outcome); },
        [](LoginScreenState &, ScreenTaskError e) { UserMessages::showError(e, u"sign in"_s); });
}

QCoro::Task<LoginScreenState::Outcome> LoginScreenState::emailSignIn(QString email, QString password)
{
    const PasswordSignIn signIn = co_await passwordSignIn(email, password, true, u"Login failed"_s);
    Outcome outcome;
    switch (signIn.kind) {
    case PasswordSignIn::refused:
        outcome.kind = signIn.unconfirmed ? Outcome::Unconfirmed : Outcome::Refused;
        outcome.message = signIn.refusal;
        break;
    case PasswordSignIn::noUser:
        MessageHelper::showError(u"Failed to load user data"_s);
        break;
    case PasswordSignIn::signedIn:
        MessageHelper::showSuccess(u"Login successful!"_s);
        outcome.kind = Outcome::SignedIn;
        outcome.verified = isConfirmed(signIn.user);
        break;
    }
    co_return outcome;
}

std::optional<QString> LoginScreenState::emailProblem(const QString &text) const
{
    return m_profile ? std::nullopt : Validators::validateEmail(text);
}

std::optional<QString> LoginScreenState::passwordProblem(const QString &text) const
{
    return text.isEmpty() ? std::optional<QString>(u"Password is required"_s) : std::nullopt;
}

void LoginScreenState::signedIn(const Outcome &outcome)
{
    switch (outcome.kind) {
    case Outcome::Nothing:
        return;
    case Outcome::Refused:
        return refused(outcome.message);
    case Outcome::Unconfirmed:
        m_unconfirmedEmail = normalized(email());
        emit unconfirmedPrompt();
        return;
    case Outcome::SignedIn:
        break;
    }
    // The success snack stays a moment before the next screen or question.
    const bool verified = outcome.verified;
    runScreenTask(
        this, nullptr, Clock::instance().sleep(kAfterSuccessSnack),
        [verified](LoginScreenState &state) {
            if (verified)
                state.continueAfterSignIn();
            else
                emit state.verificationPrompt();
        },
        [](LoginScreenState &, ScreenTaskError e) { UserMessages::showError(e, u"sign in"_s); });
}

void LoginScreenState::refused(const QString &message)
{
    const QString lower = message.toLower();
    if (!containsAny(lower, {"no account found", "user does not exist"}) || !m_profile) {
        MessageHelper::showError(message);
        return;
    }
    const QString email = profileEmail();
    emit accountGonePrompt(
        u"We don't see an account for "_s + (email.isEmpty() ? u"this email"_s : email) +
        u" any more. It may have been deleted. Want to sign in with a different account?"_s);
}

void LoginScreenState::signInWithGoogle()
{
    startFederated(kGoogle);
}

void LoginScreenState::signInWithApple()
{
    startFederated(kApple);
}

void LoginScreenState::startFederated(const QString &provider)
{
    if (busy())
        return;
    setFederatedBusy(true);
    const QString whileDoing = u"sign in with "_s + providerLabel(provider);
    runScreenTask<LoginScreenState, Outcome>(
        this, &LoginScreenState::setFederatedBusy, providerSignIn(provider, normalized(email())),
        [whileDoing](LoginScreenState &state, Outcome outcome) {
            if (outcome.kind != Outcome::SignedIn)
                return;
            // Busy until the next screen opens, as the hosted page's part of the sign-in.
            state.setFederatedBusy(true);
            state.enterWorkspace(&LoginScreenState::setFederatedBusy, whileDoing);
        },
        [whileDoing](LoginScreenState &, ScreenTaskError e) { UserMessages::showError(e, whileDoing); });
}

QCoro::Task<LoginScreenState::Outcome> LoginScreenState::providerSignIn(QString provider, QString typedEmail)
{
    Outcome outcome;
    Json reply;
    if (provider == kGoogle)
        reply = co_await AuthService::signInWithGoogle();
    else
        reply = co_await AuthService::signInWithApple();
    if (!json::flag(reply, "success")) {
        if (json::flag(reply, "cancelled"))
            co_return outcome;
        const QString message = json::text(reply, "message");
        MessageHelper::showError(message.isEmpty() ? provider + u" sign-in failed"_s : message);
        co_return outcome;
    }
    const auto userIt = reply.find("user");
    if (userIt == reply.end() || !userIt->is_object()) {
        MessageHelper::showError(u"No user data from "_s + provider);
        co_return outcome;
    }
    Json user = *userIt;
    QString identifier = normalized(textOf(user, "email").value_or(QString()));
    if (identifier.isEmpty())
        identifier = typedEmail;
    if (identifier.isEmpty()) {
        MessageHelper::showError(u"No login ID from "_s + provider);
        co_return outcome;
    }
    user["email"] = json::str(identifier);
    co_await AccountService::instance().clearSelectedAccount();
    const QString token = textOf(reply, "access_token").value_or(QString());
    if (!token.isEmpty())
        co_await SecureStorage::saveToken(token);
    const QString userJson = QString::fromUtf8(json::dump(user));
    co_await SecureStorage::saveUser(userJson);
    const std::optional<QString> name = textOf(user, "name");
    const std::optional<QString> avatar = textOf(user, "avatar_url");
    co_await SecureStorage::saveRememberedProfile(identifier, name, provider, avatar);
    outcome.kind = Outcome::SignedIn;
    co_return outcome;
}

void LoginScreenState::switchAccount()
{
    runScreenTask(
        this, nullptr, forgetProfile(),
        [](LoginScreenState &state) {
            state.m_profile.reset();
            state.setEmail(QString());
            state.setPassword(QString());
            emit state.profileChanged();
        },
        [](LoginScreenState &, ScreenTaskError e) { UserMessages::showError(e, u"switch the account"_s); });
}

void LoginScreenState::takeSignupResult(const QVariant &result)
{
    // A map built in QML may arrive still wrapped as a script value.
    const QVariantMap map = result.metaType() == QMetaType::fromType<QJSValue>()
                                ? result.value<QJSValue>().toVariant().toMap()
                                : result.toMap();
    const QString social = map.value(u"social"_s).toString();
    if (social == kGoogle)
        return signInWithGoogle();
    if (social == kApple)
        return signInWithApple();
    const QString email = map.value(u"email"_s).toString().trimmed();
    if (email.isEmpty())
        return;
    setEmail(email);
    emit passwordFocusRequested();
}

void LoginScreenState::verifyUnconfirmed()
{
    verify(m_unconfirmedEmail, false);
}

void LoginScreenState::verifyAfterSignIn()
{
    verify(normalized(email()), true);
}

void LoginScreenState::verify(const QString &email, bool onlyPage)
{
    // The code screen offers a resend, so the request's reply needs no word of its own here.
    runScreenTask<LoginScreenState, Json>(
        this, nullptr, AuthService::sendOtp(email),
        [email, onlyPage](LoginScreenState &state, Json) { emit state.openVerification(email, onlyPage); },
        [](LoginScreenState &, ScreenTaskError e) { UserMessages::showError(e, u"send a code"_s); });
}

void LoginScreenState::continueAfterSignIn()
{
    enterWorkspace(nullptr, u"open the workspace"_s);
}

void LoginScreenState::enterWorkspace(void (LoginScreenState::*endBusy)(bool), const QString &whileDoing)
{
    runScreenTask<LoginScreenState, SignedInEntry>(
        this, endBusy, enterAfterSignIn(this),
        [](LoginScreenState &state, SignedInEntry entry) {
            if (entry.onboarding)
                emit state.openOnboarding(static_cast<int>(*entry.onboarding));
            else if (entry.workspace.selectionNeeded)
                emit state.openAccountSelection(entry.workspace.message, entry.workspace.membershipList(),
                                                normalized(state.email()));
            else
                emit state.openShell();
        },
        [whileDoing](LoginScreenState &, ScreenTaskError e) { UserMessages::showError(e, whileDoing); });
}

} // namespace zuvo
