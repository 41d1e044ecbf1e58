#include "screens/auth/login_screen_state.h"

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

// A member that is a string, else none; user maps from different sign-in paths differ in shape.
std::optional<QString> textOrNone(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return json::qstr(it->get<std::string>());
}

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
    if (screen)
        entry.onboarding = co_await resolveOnboardingEntry();
    co_return entry;
}
} // namespace

LoginScreenState::LoginScreenState(QObject *parent) : QObject(parent) {}

void LoginScreenState::setPrefillEmail(const QString &email)
{
    if (m_prefillEmail == email)
        return;
    m_prefillEmail = email;
    emit prefillEmailChanged();
}

void LoginScreenState::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
}

void LoginScreenState::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    m_password = password;
    emit passwordChanged();
}

void LoginScreenState::setFlag(bool &flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    emit changed();
}

QString LoginScreenState::displayName(const Json &profile)
{
    const QString name = textOrNone(profile, "name").value_or(QString()).trimmed();
    if (!name.isEmpty())
        return name;
    const QString email = textOrNone(profile, "email").value_or(QString());
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    return at < 0 ? email : email.left(at);
}

QString LoginScreenState::profileName() const
{
    return m_profile ? displayName(*m_profile) : QString();
}

QString LoginScreenState::profileEmail() const
{
    return m_profile ? textOrNone(*m_profile, "email").value_or(QString()) : QString();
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
    const QString provider = textOrNone(*m_profile, "provider").value_or(QStringLiteral("cognito"));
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

void LoginScreenState::togglePasswordHidden()
{
    setFlag(m_passwordHidden, !m_passwordHidden);
}

void LoginScreenState::signIn()
{
    if (busy())
        return;
    m_emailError = m_profile ? QString() : Validators::validateEmail(m_email).value_or(QString());
    // Only sign-up sets the password rules; a sign-in password is the pool's to judge.
    m_passwordError = m_password.isEmpty() ? u"Password is required"_s : QString();
    emit changed();
    if (!m_emailError.isEmpty() || !m_passwordError.isEmpty())
        return;
    setLoading(true);
    runScreenTask<LoginScreenState, Outcome>(
        this, &LoginScreenState::setLoading, emailSignIn(normalized(m_email), m_password),
        [](LoginScreenState &state, Outcome outcome) { state.signedIn(outcome); },
        [](LoginScreenState &, ScreenTaskError e) { UserMessages::showError(e, u"sign in"_s); });
}

QCoro::Task<LoginScreenState::Outcome> LoginScreenState::emailSignIn(QString email, QString password)
{
    Outcome outcome;
    co_await AccountService::instance().clearSelectedAccount();
    const Json reply = co_await AuthService::login(email, password);
    if (!json::flag(reply, "success")) {
        outcome.message = json::text(reply, "message");
        if (outcome.message.isEmpty())
            outcome.message = u"Login failed"_s;
        const QString lower = outcome.message.toLower();
        outcome.kind = containsAny(lower, {"not verified", "verify your email"}) ? Outcome::Unconfirmed
                                                                                 : Outcome::Refused;
        co_return outcome;
    }
    const auto userIt = reply.find("user");
    if (userIt == reply.end() || !userIt->is_object()) {
        MessageHelper::showError(u"Failed to load user data"_s);
        co_return outcome;
    }
    const Json user = *userIt;
    const std::optional<QString> token = co_await AuthService::getAccessToken();
    if (token && !token->isEmpty()) {
        const QString value = *token;
        co_await SecureStorage::saveToken(value);
    }
    const QString userJson = QString::fromUtf8(json::dump(user));
    co_await SecureStorage::saveUser(userJson);
    std::optional<QString> name = textOrNone(user, "name");
    if (!name)
        name = textOrNone(user, "full_name");
    if (!name)
        name = textOrNone(user, "username");
    const QString profileEmail = textOrNone(user, "email").value_or(email);
    const QString provider = u"cognito"_s;
    co_await SecureStorage::saveRememberedProfile(profileEmail, name, provider);
    MessageHelper::showSuccess(u"Login successful!"_s);
    outcome.kind = Outcome::SignedIn;
    outcome.verified = json::flag(user, "is_verified");
    co_return outcome;
}

void LoginScreenState::signedIn(const Outcome &outcome)
{
    switch (outcome.kind) {
    case Outcome::Nothing:
        return;
    case Outcome::Refused:
        return refused(outcome.message);
    case Outcome::Unconfirmed:
        m_unconfirmedEmail = normalized(m_email);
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
        this, &LoginScreenState::setFederatedBusy, providerSignIn(provider, normalized(m_email)),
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
    QString identifier = normalized(textOrNone(user, "email").value_or(QString()));
    if (identifier.isEmpty())
        identifier = typedEmail;
    if (identifier.isEmpty()) {
        MessageHelper::showError(u"No login ID from "_s + provider);
        co_return outcome;
    }
    user["email"] = json::str(identifier);
    co_await AccountService::instance().clearSelectedAccount();
    const QString token = textOrNone(reply, "access_token").value_or(QString());
    if (!token.isEmpty())
        co_await SecureStorage::saveToken(token);
    const QString userJson = QString::fromUtf8(json::dump(user));
    co_await SecureStorage::saveUser(userJson);
    const std::optional<QString> name = textOrNone(user, "name");
    const std::optional<QString> avatar = textOrNone(user, "avatar_url");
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
    verify(normalized(m_email), true);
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
                                                normalized(state.m_email));
            else
                emit state.openShell();
        },
        [whileDoing](LoginScreenState &, ScreenTaskError e) { UserMessages::showError(e, whileDoing); });
}

} // namespace zuvo
