#include "screens/auth/login_screen_state.h"

#include "screens/auth/auth_task.h"
#include "screens/main/app_state_init.h"
#include "screens/main/workspace_entry.h"
#include "services/api/account_service.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/clock.h"
#include "utils/user_messages.h"
#include "utils/validators.h"
#include "widgets/message_helper.h"

#include <QJSValue>
#include <QPointer>
#include <chrono>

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

bool containsAny(const QString &lower, std::initializer_list<const char *> needles)
{
    for (const char *needle : needles)
        if (lower.contains(QLatin1String(needle)))
            return true;
    return false;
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

void LoginScreenState::start(QCoro::Task<> task, void (LoginScreenState::*finish)(std::exception_ptr))
{
    runAuthTask(QPointer<LoginScreenState>(this), std::move(task), finish);
}

void LoginScreenState::finishSignIn(std::exception_ptr error)
{
    setFlag(m_loading, false);
    if (error)
        UserMessages::showError(error, QStringLiteral("sign in"));
}

void LoginScreenState::finishFederated(std::exception_ptr error)
{
    if (error)
        UserMessages::showError(error, QStringLiteral("sign in with ") + providerLabel(m_federatedProvider));
    setFlag(m_federatedBusy, false);
}

void LoginScreenState::finishQuiet(std::exception_ptr error)
{
    if (error)
        UserMessages::showError(error);
}

void LoginScreenState::open()
{
    if (m_opened)
        return;
    m_opened = true;
    start(runOpen(), &LoginScreenState::finishQuiet);
}

QCoro::Task<> LoginScreenState::runOpen()
{
    QPointer<LoginScreenState> self(this);
    const std::optional<Json> profile = co_await SecureStorage::getRememberedProfile();
    if (!self)
        co_return;
    m_profile = profile;
    emit profileChanged();
    if (!m_prefillEmail.trimmed().isEmpty())
        setEmail(normalized(m_prefillEmail));
    else if (m_profile)
        setEmail(normalized(profileEmail()));
    emit opened();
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
    m_passwordError = Validators::validatePassword(m_password).value_or(QString());
    emit changed();
    if (!m_emailError.isEmpty() || !m_passwordError.isEmpty())
        return;
    setFlag(m_loading, true);
    start(runSignIn(normalized(m_email), m_password), &LoginScreenState::finishSignIn);
}

QCoro::Task<> LoginScreenState::runSignIn(QString email, QString password)
{
    QPointer<LoginScreenState> self(this);
    co_await AccountService::instance().clearSelectedAccount();
    const Json reply = co_await AuthService::login(email, password);
    if (self)
        setFlag(m_loading, false);
    if (!json::flag(reply, "success")) {
        QString message = json::text(reply, "message");
        if (message.isEmpty())
            message = QStringLiteral("Login failed");
        if (self)
            refused(message);
        else
            MessageHelper::showError(message);
        co_return;
    }
    const auto userIt = reply.find("user");
    if (userIt == reply.end() || !userIt->is_object()) {
        MessageHelper::showError(QStringLiteral("Failed to load user data"));
        co_return;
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
    const QString provider = QStringLiteral("cognito");
    co_await SecureStorage::saveRememberedProfile(profileEmail, name, provider);
    MessageHelper::showSuccess(QStringLiteral("Login successful!"));
    co_await Clock::instance().sleep(kAfterSuccessSnack);
    if (!self)
        co_return;
    if (json::flag(user, "is_verified"))
        co_await runContinue();
    else
        emit verificationPrompt();
}

void LoginScreenState::refused(const QString &message)
{
    const QString lower = message.toLower();
    if (containsAny(lower, {"not verified", "verify your email"})) {
        m_unconfirmedEmail = normalized(m_email);
        emit unconfirmedPrompt();
    } else if (containsAny(lower, {"no account found", "user does not exist"}) && m_profile) {
        const QString email = profileEmail();
        emit accountGonePrompt(QStringLiteral("We don't see an account for ") +
                               (email.isEmpty() ? QStringLiteral("this email") : email) +
                               QStringLiteral(" any more. It may have been deleted. Want to sign in with a "
                                              "different account?"));
    } else {
        MessageHelper::showError(message);
    }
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
    m_federatedProvider = provider;
    setFlag(m_federatedBusy, true);
    start(runFederated(provider), &LoginScreenState::finishFederated);
}

QCoro::Task<> LoginScreenState::runFederated(QString provider)
{
    QPointer<LoginScreenState> self(this);
    const QString typedEmail = normalized(m_email);
    Json reply;
    if (provider == kGoogle)
        reply = co_await AuthService::signInWithGoogle();
    else
        reply = co_await AuthService::signInWithApple();
    if (!json::flag(reply, "success")) {
        if (json::flag(reply, "cancelled"))
            co_return;
        const QString message = json::text(reply, "message");
        MessageHelper::showError(message.isEmpty() ? provider + QStringLiteral(" sign-in failed") : message);
        co_return;
    }
    const auto userIt = reply.find("user");
    if (userIt == reply.end() || !userIt->is_object()) {
        MessageHelper::showError(QStringLiteral("No user data from ") + provider);
        co_return;
    }
    Json user = *userIt;
    QString identifier = normalized(textOrNone(user, "email").value_or(QString()));
    if (identifier.isEmpty())
        identifier = typedEmail;
    if (identifier.isEmpty()) {
        MessageHelper::showError(QStringLiteral("No login ID from ") + provider);
        co_return;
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
    if (!self)
        co_return;
    co_await runContinue();
}

void LoginScreenState::switchAccount()
{
    start(runSwitch(), &LoginScreenState::finishQuiet);
}

QCoro::Task<> LoginScreenState::runSwitch()
{
    QPointer<LoginScreenState> self(this);
    co_await SecureStorage::clearRememberedProfile();
    co_await AccountService::instance().clearSelectedAccount();
    if (!self)
        co_return;
    m_profile.reset();
    setEmail(QString());
    setPassword(QString());
    emit profileChanged();
}

void LoginScreenState::takeSignupResult(const QVariant &result)
{
    // A map built in QML may arrive still wrapped as a script value.
    const QVariantMap map = result.metaType() == QMetaType::fromType<QJSValue>()
                                ? result.value<QJSValue>().toVariant().toMap()
                                : result.toMap();
    const QString social = map.value(QStringLiteral("social")).toString();
    if (social == kGoogle)
        return signInWithGoogle();
    if (social == kApple)
        return signInWithApple();
    const QString email = map.value(QStringLiteral("email")).toString().trimmed();
    if (email.isEmpty())
        return;
    setEmail(email);
    emit passwordFocusRequested();
}

void LoginScreenState::verifyUnconfirmed()
{
    start(runVerify(m_unconfirmedEmail, false), &LoginScreenState::finishQuiet);
}

void LoginScreenState::verifyAfterSignIn()
{
    start(runVerify(normalized(m_email), true), &LoginScreenState::finishQuiet);
}

QCoro::Task<> LoginScreenState::runVerify(QString email, bool onlyPage)
{
    QPointer<LoginScreenState> self(this);
    // The code screen offers a resend, so a refused request here needs no word of its own.
    co_await AuthService::sendOtp(email);
    if (self)
        emit openVerification(email, onlyPage);
}

void LoginScreenState::continueAfterSignIn()
{
    start(runContinue(), &LoginScreenState::finishQuiet);
}

QCoro::Task<> LoginScreenState::runContinue()
{
    QPointer<LoginScreenState> self(this);
    const QString signInEmail = normalized(m_email);
    QList<AccountMembership> accounts;
    QString failure;
    try {
        accounts = co_await AccountService::instance().loadAccounts();
    } catch (...) { // shown on the selection screen, which offers to sign in again
        failure = UserMessages::friendly(std::current_exception(), QStringLiteral("load accounts"));
    }
    if (!self)
        co_return;
    if (!failure.isEmpty() || !AccountService::instance().selectedAccount()) {
        emit openAccountSelection(failure, WorkspaceEntry::membershipList(accounts), signInEmail);
        co_return;
    }
    co_await initializeAppStateForSelectedAccount();
    if (self)
        emit openShell();
}

} // namespace zuvo
