#include "services/auth/auth_service.h"

#include "config/deployment_settings.h"
#include "platform/credential_store.h"
#include "services/auth/auth_network_exception.h"
#include "services/auth/auth_result.h"
#include "services/auth/cognito_client_exception.h"
#include "services/auth/cognito_user.h"
#include "services/auth/cognito_user_pool.h"
#include "services/auth/hosted_ui_auth.h"
#include "services/auth/srp_math.h"
#include "services/session/secure_storage.h"
#include "utils/local_time.h"
#include "utils/log.h"
#include "utils/user_messages.h"

#include <QHash>
#include <QRegularExpression>

namespace zuvo {

namespace {
std::unique_ptr<CognitoUserPool> s_pool;
std::shared_ptr<CognitoUser> s_heldUser;
std::function<void()> s_signOutHook;

QString firstAttribute(const CognitoUserPool::Attributes &attributes, const char *name,
                       const QString &fallback)
{
    for (const auto &[key, value] : attributes)
        if (key == QLatin1String(name))
            return value;
    return fallback;
}

bool containsAny(const QString &text, std::initializer_list<const char *> needles)
{
    for (const char *needle : needles)
        if (text.contains(QLatin1String(needle)))
            return true;
    return false;
}

// Built outside coroutines: g++ 12 miscompiles braced JSON literals in them.
Json userRecord(const CognitoUserPool::Attributes &attributes, const QString &typedEmail)
{
    const QString pooledEmail =
        SecureStorage::normalizeUserIdentifier(firstAttribute(attributes, "email", {}));
    const QString phone = firstAttribute(attributes, "phone_number", {});
    const QString name = firstAttribute(attributes, "name", {});
    const QString now = local_time::nowIso();
    return Json{
        {"user_id", AuthResult::userId(firstAttribute(attributes, "sub", QStringLiteral("0")))},
        {"email", json::str(pooledEmail.isEmpty() ? typedEmail : pooledEmail)},
        {"full_name", json::str(name)},
        {"phone", phone.isEmpty() ? Json(nullptr) : Json(json::str(phone))},
        {"is_verified", firstAttribute(attributes, "email_verified", QStringLiteral("false")) == "true"},
        {"created_at", json::str(now)},
        {"last_login", json::str(now)},
        {"name", json::str(name)}};
}

bool isFormatError(const std::exception &error)
{
    return dynamic_cast<const Json::exception *>(&error) || dynamic_cast<const JsonTypeError *>(&error) ||
           dynamic_cast<const SrpError *>(&error);
}
} // namespace

void AuthService::init()
{
    s_pool = std::make_unique<CognitoUserPool>(DeploymentSettings::value(settings::kUserPoolId),
                                               DeploymentSettings::value(settings::kUserPoolClientId),
                                               QUrl(DeploymentSettings::value(settings::kUserPoolEndpoint)),
                                               std::make_shared<CognitoStorage>());
}

void AuthService::resetForTest()
{
    s_pool.reset();
    s_heldUser.reset();
}

void AuthService::setSignOutHook(std::function<void()> hook)
{
    s_signOutHook = std::move(hook);
}

CognitoUserPool &AuthService::pool()
{
    if (!s_pool)
        throw std::logic_error("Call AuthService.init() in main().");
    return *s_pool;
}

QCoro::Task<Json> AuthService::guarded(QCoro::Task<Json> operation)
{
    try {
        co_return co_await operation;
    } catch (const CognitoClientException &e) {
        const QString sentence = _cognitoErrorMessage(e);
        co_return AuthResult::failure(sentence.isEmpty() ? std::nullopt : std::optional<QString>(sentence));
    } catch (const std::exception &e) {
        log::line(log::kAuth,
                  QStringLiteral("request failed: %1").arg(log::redact(QString::fromUtf8(e.what()))));
        co_return AuthResult::failure(friendlyError(e));
    }
}

QCoro::Task<Json> AuthService::login(QString email, QString password)
{
    QCoro::Task<Json> operation = [](QString email, QString password) -> QCoro::Task<Json> {
        auto user = std::make_shared<CognitoUser>(email, &pool());
        s_heldUser = user;
        const auto session = co_await user->authenticate(password);
        if (!session || !session->isValid())
            co_return AuthResult::failure(QStringLiteral("Login failed. Please try again."));

        const auto attributes = co_await user->getAttributes();
        Json result = AuthResult::success(QStringLiteral("Login successful!"));
        result["user"] = userRecord(attributes, email);
        co_return result;
    }(SecureStorage::normalizeUserIdentifier(email), password);
    co_return co_await guarded(std::move(operation));
}

QCoro::Task<Json> AuthService::signup(QString email, QString name, QString password,
                                      std::optional<QString> phone)
{
    const QString username = SecureStorage::normalizeUserIdentifier(email);
    try {
        CognitoUserPool::Attributes attributes{{QStringLiteral("name"), name}};
        if (phone && !phone->isEmpty())
            attributes.append({QStringLiteral("phone_number"), _formatPhone(*phone)});
        co_await pool().signUp(username, password, attributes);
        co_return AuthResult::success(QStringLiteral("Account created successfully!"));
    } catch (const CognitoClientException &e) {
        const QString sentence = _cognitoErrorMessage(e);
        Json result =
            AuthResult::failure(sentence.isEmpty() ? std::nullopt : std::optional<QString>(sentence));
        result["code"] = json::str(e.code);
        co_return result;
    } catch (const std::exception &e) {
        co_return AuthResult::failure(friendlyError(e));
    }
}

QCoro::Task<Json> AuthService::sendOtp(QString email)
{
    QCoro::Task<Json> operation = [](QString email) -> QCoro::Task<Json> {
        co_await CognitoUser(email, &pool()).resendConfirmationCode();
        co_return AuthResult::success(QStringLiteral("OTP sent to %1").arg(email));
    }(SecureStorage::normalizeUserIdentifier(email));
    co_return co_await guarded(std::move(operation));
}

QCoro::Task<Json> AuthService::verifyOtp(QString email, QString code)
{
    QCoro::Task<Json> operation = [](QString email, QString code) -> QCoro::Task<Json> {
        if (co_await CognitoUser(email, &pool()).confirmRegistration(code))
            co_return AuthResult::success(QStringLiteral("Email verified successfully!"));
        co_return AuthResult::failure(QStringLiteral("Verification failed. Please try again."));
    }(SecureStorage::normalizeUserIdentifier(email), code);
    co_return co_await guarded(std::move(operation));
}

QCoro::Task<Json> AuthService::forgotPassword(QString email)
{
    QCoro::Task<Json> operation = [](QString email) -> QCoro::Task<Json> {
        auto user = std::make_shared<CognitoUser>(email, &pool());
        s_heldUser = user;
        co_await user->forgotPassword();
        co_return AuthResult::success(QStringLiteral("Reset code sent to %1").arg(email));
    }(SecureStorage::normalizeUserIdentifier(email));
    co_return co_await guarded(std::move(operation));
}

QCoro::Task<Json> AuthService::resetPassword(QString newPassword, QString code)
{
    QCoro::Task<Json> operation = [](QString newPassword, QString code) -> QCoro::Task<Json> {
        const std::shared_ptr<CognitoUser> user = s_heldUser;
        if (!user)
            co_return AuthResult::failure(QStringLiteral("Session expired. Please restart."));
        if (co_await user->confirmPassword(code, newPassword))
            co_return AuthResult::success(QStringLiteral("Password reset successful!"));
        co_return AuthResult::failure(QStringLiteral("Reset failed. Please try again."));
    }(newPassword, code);
    co_return co_await guarded(std::move(operation));
}

QCoro::Task<> AuthService::logout()
{
    // The held user, then the pool's current user even when this run never signed in with a
    // password, so no cached pool session outlives the sign-out.
    const std::shared_ptr<CognitoUser> held = std::move(s_heldUser);
    s_heldUser.reset();
    try {
        if (held)
            co_await held->signOut();
        std::shared_ptr<CognitoUser> current;
        if (s_pool)
            current = co_await s_pool->currentUser();
        if (current)
            co_await current->signOut();
    } catch (const std::exception &e) {
        log::line(
            log::kAuth,
            QStringLiteral("user-pool sign-out failed: %1").arg(log::redact(QString::fromUtf8(e.what()))));
    }
    co_await SecureStorage::clearSession();
    if (s_signOutHook)
        s_signOutHook();
}

QCoro::Task<bool> AuthService::isLoggedIn()
{
    try {
        if (co_await SecureStorage::hasFederatedSession()) {
            const auto token = co_await HostedUiAuth::currentToken();
            co_return token && !token->isEmpty();
        }
        if (!s_pool)
            co_return false;
        const auto user = co_await s_pool->currentUser();
        if (!user)
            co_return false;
        const auto session = co_await user->getSession();
        co_return session && session->isValid();
    } catch (const std::exception &) {
        co_return false;
    }
}

QCoro::Task<std::optional<QString>> AuthService::getAccessToken()
{
    if (co_await SecureStorage::hasFederatedSession())
        co_return co_await HostedUiAuth::currentToken();
    try {
        const auto user = co_await pool().currentUser();
        if (!user)
            co_return std::nullopt;
        const auto session = co_await user->getSession();
        if (!session)
            co_return std::nullopt;
        co_return session->accessToken();
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

QCoro::Task<Json> AuthService::signInWithGoogle()
{
    co_return co_await HostedUiAuth::signIn(QStringLiteral("Google"), QStringLiteral("Google"));
}

QCoro::Task<Json> AuthService::signInWithApple()
{
    co_return co_await HostedUiAuth::signIn(QStringLiteral("SignInWithApple"), QStringLiteral("Apple"));
}

QString AuthService::friendlyError(const std::exception &error)
{
    if (dynamic_cast<const CredentialStoreError *>(&error))
        return UserMessages::friendly(error);
    const auto *network = dynamic_cast<const AuthNetworkException *>(&error);
    const auto kind = network ? network->kind() : AuthNetworkException::Kind::Http;
    const QString text = QString::fromUtf8(error.what());
    if ((network && kind == AuthNetworkException::Kind::Socket) ||
        containsAny(text, {"SocketException", "Failed host lookup", "Network is unreachable",
                           "Connection refused", "Connection reset"}))
        return QStringLiteral("No internet connection. Please check your network and try again.");
    if ((network && kind == AuthNetworkException::Kind::Timeout) ||
        text.contains(QLatin1String("TimeoutException")))
        return QStringLiteral("The request timed out. Please try again.");
    if ((network && kind == AuthNetworkException::Kind::Tls) ||
        containsAny(text, {"HandshakeException", "CERTIFICATE_VERIFY_FAILED"}))
        return QStringLiteral("Secure connection failed. Check your system clock and certificates.");
    if (isFormatError(error))
        return QStringLiteral("Server returned an unexpected response. Please try again.");
    if (text.contains(QLatin1String("HttpException")))
        return QStringLiteral("Server is unreachable right now. Please try again in a moment.");
    return QStringLiteral("Something went wrong. Please try again.");
}

QString AuthService::_cognitoErrorMessage(const CognitoClientException &error)
{
    static const QHash<QString, QString> sentences{
        {"UsernameExistsException", "An account with this email already exists."},
        {"UserNotFoundException", "No account found with this email."},
        {"NotAuthorizedException", "Incorrect email or password."},
        {"CodeMismatchException", "Invalid verification code. Please try again."},
        {"ExpiredCodeException", "Code has expired. Please request a new one."},
        {"InvalidPasswordException",
         "Password must be at least 8 characters with uppercase, lowercase, and numbers."},
        {"TooManyRequestsException", "Too many attempts. Please wait and try again."},
        {"LimitExceededException", "Attempt limit exceeded. Please try again later."},
        {"UserNotConfirmedException", "Email not verified. Please verify your email first."},
        {"InvalidParameterException", "Invalid input. Please check your details."},
    };
    return sentences.value(error.code, error.message);
}

QString AuthService::_formatPhone(const QString &phone)
{
    static const QRegularExpression nonDigits(QStringLiteral("[^0-9]"));
    const QString digits = QString(phone).remove(nonDigits);
    if (digits.size() == 12 && digits.startsWith(QLatin1String("91")))
        return QLatin1Char('+') + digits;
    if (digits.size() == 10)
        return QStringLiteral("+91") + digits;
    if (phone.startsWith(QLatin1Char('+')))
        return QLatin1Char('+') + digits;
    return QStringLiteral("+91") + digits;
}

} // namespace zuvo
