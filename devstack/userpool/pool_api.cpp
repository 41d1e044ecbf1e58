#include "pool_api.h"

#include "pool_error.h"
#include "services/auth/srp_math.h"

#include <QRegularExpression>
#include <QString>
#include <QUuid>
#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace zuvo::userpool {

namespace {
constexpr qint64 kChallengeLifetime = 180;
constexpr qint64 kConfirmationLifetime = 24 * 3600;
constexpr qint64 kResetLifetime = 3600;
constexpr int kCodeAttempts = 5;     // wrong codes before the code is locked
constexpr int kCodeSendsPerHour = 5; // codes sent to one user within an hour
constexpr int kPasswordAttempts = 5; // wrong passwords in a row

std::string text(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    if (!it->is_string())
        throw PoolError("InvalidParameterException", std::string(key) + " must be a string");
    return it->get<std::string>();
}

std::string required(const Json &object, const char *key)
{
    std::string value = text(object, key);
    if (value.empty())
        throw PoolError("InvalidParameterException", std::string("Missing required parameter ") + key);
    return value;
}

void checkPolicy(const std::string &password)
{
    const QString p = QString::fromStdString(password);
    static const QRegularExpression upper("[A-Z]"), lowerCase("[a-z]"), digit("[0-9]");
    if (p.size() < 8)
        throw PoolError("InvalidPasswordException",
                        "Password did not conform with policy: Password not long enough");
    if (!p.contains(upper))
        throw PoolError("InvalidPasswordException",
                        "Password did not conform with policy: Password must have uppercase characters");
    if (!p.contains(lowerCase))
        throw PoolError("InvalidPasswordException",
                        "Password did not conform with policy: Password must have lowercase characters");
    if (!p.contains(digit))
        throw PoolError("InvalidPasswordException",
                        "Password did not conform with policy: Password must have numeric characters");
}

std::string masked(const std::string &email)
{
    const size_t at = email.find('@');
    if (at == std::string::npos || at == 0)
        return "***";
    return email.substr(0, 1) + "***" + email.substr(at, 2) + "***";
}

std::string sixDigits()
{
    unsigned int value = 0;
    RAND_bytes(reinterpret_cast<unsigned char *>(&value), sizeof value);
    return QStringLiteral("%1").arg(value % 1000000, 6, 10, QLatin1Char('0')).toStdString();
}

bool sameText(const std::string &a, const std::string &b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}
} // namespace

PoolApi::PoolApi(PoolStore &store, PoolTokens &tokens, const PoolSettings &settings)
    : m_store(store), m_tokens(tokens), m_settings(settings)
{
}

std::pair<int, Json> PoolApi::handle(const std::string &operation, const Json &body)
{
    static const std::map<std::string, Json (PoolApi::*)(const Json &)> operations{
        {"InitiateAuth", &PoolApi::initiateAuth},
        {"RespondToAuthChallenge", &PoolApi::respondToAuthChallenge},
        {"SignUp", &PoolApi::signUp},
        {"ConfirmSignUp", &PoolApi::confirmSignUp},
        {"ResendConfirmationCode", &PoolApi::resendConfirmationCode},
        {"ForgotPassword", &PoolApi::forgotPassword},
        {"ConfirmForgotPassword", &PoolApi::confirmForgotPassword},
        {"GlobalSignOut", &PoolApi::globalSignOut},
        {"GetUser", &PoolApi::getUser},
    };
    std::lock_guard lock(m_store.mutex);
    try {
        const auto it = operations.find(operation);
        if (it == operations.end())
            throw PoolError("UnknownOperationException", "Unknown operation " + operation);
        if (!body.is_object())
            throw PoolError("SerializationException", "The request body is not a JSON object");
        return {200, (this->*(it->second))(body)};
    } catch (const PoolError &e) {
        return {e.status, Json{{"__type", e.code}, {"message", e.what()}}};
    } catch (const SrpError &e) {
        return {400, Json{{"__type", "InvalidParameterException"}, {"message", e.what()}}};
    }
}

void PoolApi::checkClient(const Json &body) const
{
    if (text(body, "ClientId") != m_settings.clientId)
        throw PoolError("ResourceNotFoundException",
                        "User pool client " + text(body, "ClientId") + " does not exist.");
}

PoolUser &PoolApi::existingUser(const Json &body)
{
    checkClient(body);
    PoolUser *user = m_store.find(required(body, "Username"));
    if (!user || !user->provider.empty())
        throw PoolError("UserNotFoundException", "Username/client id combination not found.");
    return *user;
}

void PoolApi::setPassword(PoolUser &user, const std::string &password)
{
    const QString poolName = SrpMath::poolName(QString::fromStdString(m_settings.poolId));
    const SrpVerifier verifier =
        SrpServer::makeVerifier(poolName, QString::fromStdString(user.sub), QString::fromStdString(password));
    user.saltHex = verifier.saltHex.toStdString();
    user.verifierHex = verifier.verifierHex.toStdString();
}

void PoolApi::seedUser(const std::string &email, const std::string &password, const std::string &name)
{
    std::lock_guard lock(m_store.mutex);
    PoolUser *existing = m_store.find(email);
    PoolUser &user = existing ? *existing : m_store.add({});
    if (!existing) {
        user.sub = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        user.username = QString::fromStdString(email).toLower().toStdString();
        user.attributes =
            Json{{"sub", user.sub}, {"email", user.username}, {"email_verified", "true"}, {"name", name}};
    }
    user.confirmed = true;
    setPassword(user, password);
    m_store.save();
}

Json PoolApi::initiateAuth(const Json &body)
{
    checkClient(body);
    const std::string flow = required(body, "AuthFlow");
    const Json params = body.value("AuthParameters", Json::object());
    if (flow == "REFRESH_TOKEN_AUTH" || flow == "REFRESH_TOKEN") {
        const PoolSession *session = m_tokens.sessionOf(required(params, "REFRESH_TOKEN"));
        PoolUser *user = session ? m_store.find(session->sub) : nullptr;
        if (!user)
            throw PoolError("NotAuthorizedException", "Invalid Refresh Token");
        return Json{{"AuthenticationResult", m_tokens.issue(*user, session)},
                    {"ChallengeParameters", Json::object()}};
    }
    if (flow != "USER_SRP_AUTH")
        throw PoolError("InvalidParameterException", flow + " flow not enabled for this client");

    PoolUser *user = m_store.find(required(params, "USERNAME"));
    if (!user || user->verifierHex.empty())
        throw PoolError("NotAuthorizedException", "Incorrect username or password.");
    const std::string largeA = required(params, "SRP_A");
    if (SrpMath::isZeroModN(*SrpMath::fromHex(QByteArray::fromStdString(largeA))))
        throw PoolError("InvalidParameterException", "SRP_A is not valid");

    const std::string secretBlock = PoolTokens::randomToken(96);
    const std::string blockBase64 =
        QByteArray::fromBase64(QByteArray::fromStdString(secretBlock), QByteArray::Base64UrlEncoding)
            .toBase64()
            .toStdString();
    Challenge challenge{user->sub, largeA,
                        std::make_unique<SrpServer>(QByteArray::fromStdString(user->verifierHex)),
                        PoolTokens::now() + kChallengeLifetime};
    const std::string largeB = challenge.server->largeBHex().toStdString();
    for (auto it = m_challenges.begin(); it != m_challenges.end();)
        it = it->second.expiresAt < PoolTokens::now() ? m_challenges.erase(it) : std::next(it);
    m_challenges[blockBase64] = std::move(challenge);
    return Json{{"ChallengeName", "PASSWORD_VERIFIER"},
                {"ChallengeParameters",
                 {{"SALT", user->saltHex},
                  {"SECRET_BLOCK", blockBase64},
                  {"SRP_B", largeB},
                  {"USERNAME", user->sub},
                  {"USER_ID_FOR_SRP", user->sub}}}};
}

Json PoolApi::respondToAuthChallenge(const Json &body)
{
    checkClient(body);
    if (text(body, "ChallengeName") != "PASSWORD_VERIFIER")
        throw PoolError("InvalidParameterException", "Unsupported challenge " + text(body, "ChallengeName"));
    const Json answers = body.value("ChallengeResponses", Json::object());
    const std::string block = required(answers, "PASSWORD_CLAIM_SECRET_BLOCK");
    const auto it = m_challenges.find(block);
    if (it == m_challenges.end() || it->second.expiresAt < PoolTokens::now())
        throw PoolError("NotAuthorizedException", "Invalid session for the user, session is expired.");
    const Challenge challenge = std::move(it->second);
    m_challenges.erase(it); // one answer per challenge

    PoolUser *user = m_store.find(challenge.sub);
    if (!user || required(answers, "USERNAME") != user->sub)
        throw PoolError("NotAuthorizedException", "Incorrect username or password.");
    const std::string timestamp = required(answers, "TIMESTAMP");
    if (!SrpMath::isTimestamp(QString::fromStdString(timestamp)))
        throw PoolError("InvalidParameterException", "TIMESTAMP format is not valid");
    if (user->failedPasswords >= kPasswordAttempts)
        throw PoolError("NotAuthorizedException", "Password attempts exceeded");

    const QString poolName = SrpMath::poolName(QString::fromStdString(m_settings.poolId));
    const std::string expected =
        challenge.server
            ->expectedSignature(QByteArray::fromStdString(challenge.largeAHex), poolName,
                                QString::fromStdString(user->sub), QByteArray::fromStdString(block),
                                QString::fromStdString(timestamp))
            .toStdString();
    if (!sameText(expected, required(answers, "PASSWORD_CLAIM_SIGNATURE"))) {
        ++user->failedPasswords;
        throw PoolError("NotAuthorizedException", "Incorrect username or password.");
    }
    user->failedPasswords = 0;
    if (!user->confirmed)
        throw PoolError("UserNotConfirmedException", "User is not confirmed.");
    return Json{{"AuthenticationResult", m_tokens.issue(*user)}, {"ChallengeParameters", Json::object()}};
}

Json PoolApi::signUp(const Json &body)
{
    checkClient(body);
    const std::string email = QString::fromStdString(required(body, "Username")).toLower().toStdString();
    static const QRegularExpression emailShape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!emailShape.match(QString::fromStdString(email)).hasMatch())
        throw PoolError("InvalidParameterException", "Username should be an email.");
    const std::string password = required(body, "Password");
    if (m_store.find(email))
        throw PoolError("UsernameExistsException", "An account with the given email already exists.");
    checkPolicy(password);

    PoolUser user;
    user.sub = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    user.username = email;
    user.attributes = Json{{"sub", user.sub}};
    static const QRegularExpression phoneShape(QStringLiteral("^\\+[0-9]{4,15}$"));
    for (const Json &attribute : body.value("UserAttributes", Json::array())) {
        const std::string name = required(attribute, "Name");
        const std::string value = text(attribute, "Value");
        if (name != "name" && name != "phone_number" && name != "picture")
            throw PoolError("InvalidParameterException", "Attributes did not conform to the schema: " + name +
                                                             ": Attribute does not exist in the schema.");
        if (name == "phone_number" && !phoneShape.match(QString::fromStdString(value)).hasMatch())
            throw PoolError("InvalidParameterException", "Invalid phone number format.");
        user.attributes[name] = value;
    }
    user.attributes["email"] = email;
    user.attributes["email_verified"] = "false";
    setPassword(user, password);
    PoolUser &added = m_store.add(std::move(user));
    const Json delivery = sendCode(m_store.confirmationCodes, added, kConfirmationLifetime);
    m_store.save();
    return Json{{"CodeDeliveryDetails", delivery}, {"UserConfirmed", false}, {"UserSub", added.sub}};
}

Json PoolApi::sendCode(std::map<std::string, IssuedCode> &codes, const PoolUser &user, qint64 lifetime)
{
    auto &sends = m_store.codeSends[user.sub];
    const qint64 now = PoolTokens::now();
    std::erase_if(sends, [now](qint64 at) { return at < now - 3600; });
    if (int(sends.size()) >= kCodeSendsPerHour)
        throw PoolError("LimitExceededException", "Attempt limit exceeded, please try after some time.");
    sends.push_back(now);
    codes[user.sub] = {sixDigits(), now + lifetime, 0};
    return Json{{"AttributeName", "email"},
                {"DeliveryMedium", "EMAIL"},
                {"Destination", masked(user.attributes.value("email", ""))}};
}

void PoolApi::takeCode(std::map<std::string, IssuedCode> &codes, const PoolUser &user,
                       const std::string &code)
{
    const auto it = codes.find(user.sub);
    if (it == codes.end())
        throw PoolError("CodeMismatchException", "Invalid verification code provided, please try again.");
    IssuedCode &issued = it->second;
    if (issued.failures >= kCodeAttempts)
        throw PoolError("LimitExceededException", "Attempt limit exceeded, please try after some time.");
    if (!sameText(issued.code, code)) {
        ++issued.failures;
        throw PoolError("CodeMismatchException", "Invalid verification code provided, please try again.");
    }
    if (issued.expiresAt < PoolTokens::now())
        throw PoolError("ExpiredCodeException", "Invalid code provided, please request a code again.");
    codes.erase(it);
}

Json PoolApi::confirmSignUp(const Json &body)
{
    PoolUser &user = existingUser(body);
    if (user.confirmed)
        throw PoolError("NotAuthorizedException", "User cannot be confirmed. Current status is CONFIRMED");
    takeCode(m_store.confirmationCodes, user, required(body, "ConfirmationCode"));
    user.confirmed = true;
    user.attributes["email_verified"] = "true";
    m_store.save();
    return Json::object();
}

Json PoolApi::resendConfirmationCode(const Json &body)
{
    PoolUser &user = existingUser(body);
    if (user.confirmed)
        throw PoolError("InvalidParameterException", "User is already confirmed.");
    return Json{{"CodeDeliveryDetails", sendCode(m_store.confirmationCodes, user, kConfirmationLifetime)}};
}

Json PoolApi::forgotPassword(const Json &body)
{
    PoolUser &user = existingUser(body);
    if (!user.confirmed)
        throw PoolError(
            "InvalidParameterException",
            "Cannot reset password for the user as there is no registered/verified email or phone_number");
    return Json{{"CodeDeliveryDetails", sendCode(m_store.resetCodes, user, kResetLifetime)}};
}

Json PoolApi::confirmForgotPassword(const Json &body)
{
    PoolUser &user = existingUser(body);
    const std::string password = required(body, "Password");
    const std::string code = required(body, "ConfirmationCode");
    checkPolicy(password);
    takeCode(m_store.resetCodes, user, code);
    setPassword(user, password);
    user.failedPasswords = 0;
    m_store.save();
    return Json::object();
}

Json PoolApi::globalSignOut(const Json &body)
{
    const PoolUser &user = m_tokens.userOfAccessToken(required(body, "AccessToken"));
    for (auto it = m_store.sessions.begin(); it != m_store.sessions.end();) {
        if (it->second.sub == user.sub) {
            m_store.revokedOrigins.insert(it->second.originJti);
            it = m_store.sessions.erase(it);
        } else {
            ++it;
        }
    }
    m_store.save();
    return Json::object();
}

Json PoolApi::getUser(const Json &body)
{
    const PoolUser &user = m_tokens.userOfAccessToken(required(body, "AccessToken"));
    Json attributes = Json::array();
    for (const auto &[name, value] : user.attributes.items())
        attributes.push_back({{"Name", name}, {"Value", value}});
    return Json{{"Username", user.sub}, {"UserAttributes", attributes}};
}

} // namespace zuvo::userpool
