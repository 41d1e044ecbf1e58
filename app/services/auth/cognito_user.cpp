#include "services/auth/cognito_user.h"

#include "services/auth/cognito_client_exception.h"
#include "services/auth/srp_client.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <array>

namespace zuvo {

namespace {
const char *kIdToken = "idToken";
const char *kAccessToken = "accessToken";
const char *kRefreshToken = "refreshToken";
const char *kClockDrift = "clockDrift";

// Request bodies are built outside coroutines: g++ 12 miscompiles braced JSON literals in them.
Json srpStartBody(const QString &clientId, const QString &username, const QByteArray &largeA)
{
    return Json{{"AuthFlow", "USER_SRP_AUTH"},
                {"ClientId", json::str(clientId)},
                {"AuthParameters", {{"USERNAME", json::str(username)}, {"SRP_A", largeA.toStdString()}}}};
}

Json srpAnswerBody(const QString &clientId, const Json &started, const QString &userIdForSrp,
                   const QByteArray &secretBlock, const QString &timestamp, const QByteArray &signature)
{
    Json body{{"ChallengeName", "PASSWORD_VERIFIER"},
              {"ClientId", json::str(clientId)},
              {"ChallengeResponses",
               {{"USERNAME", json::str(userIdForSrp)},
                {"PASSWORD_CLAIM_SECRET_BLOCK", secretBlock.toStdString()},
                {"TIMESTAMP", json::str(timestamp)},
                {"PASSWORD_CLAIM_SIGNATURE", signature.toStdString()}}}};
    if (json::has(started, "Session"))
        body["Session"] = started["Session"];
    return body;
}

Json refreshBody(const QString &clientId, const QString &refreshToken)
{
    return Json{{"AuthFlow", "REFRESH_TOKEN_AUTH"},
                {"ClientId", json::str(clientId)},
                {"AuthParameters", {{"REFRESH_TOKEN", json::str(refreshToken)}}}};
}

Json accessTokenBody(const QString &accessToken)
{
    return Json{{"AccessToken", json::str(accessToken)}};
}

Json codeBody(const QString &code, const std::optional<QString> &password = std::nullopt)
{
    Json body{{"ConfirmationCode", json::str(code)}};
    if (password)
        body["Password"] = json::str(*password);
    return body;
}
} // namespace

CognitoUser::CognitoUser(QString username, CognitoUserPool *pool)
    : m_username(std::move(username)), m_pool(pool)
{
}

Json CognitoUser::withUser(Json body) const
{
    body["ClientId"] = json::str(m_pool->clientId());
    body["Username"] = json::str(m_username);
    return body;
}

QCoro::Task<std::optional<CognitoUserSession>> CognitoUser::authenticate(QString password)
{
    const SrpClient srp;
    const Json started = co_await m_pool->request(
        QStringLiteral("InitiateAuth"), srpStartBody(m_pool->clientId(), m_username, srp.largeAHex()));
    const QString challenge = json::text(started, "ChallengeName");
    if (challenge != QLatin1String("PASSWORD_VERIFIER"))
        throw std::runtime_error("The user pool asked for an unsupported step: " + challenge.toStdString());

    const Json params = json::object(started, "ChallengeParameters");
    const QString userIdForSrp = json::text(params, "USER_ID_FOR_SRP");
    const QByteArray secretBlock = json::text(params, "SECRET_BLOCK").toLatin1();
    const QString timestamp = SrpMath::timestamp(Clock::instance().now());
    const QByteArray signature = srp.passwordClaimSignature(
        m_pool->poolName(), userIdForSrp, password, json::text(params, "SALT").toLatin1(),
        json::text(params, "SRP_B").toLatin1(), secretBlock, timestamp);

    const Json answered = co_await m_pool->request(
        QStringLiteral("RespondToAuthChallenge"),
        srpAnswerBody(m_pool->clientId(), started, userIdForSrp, secretBlock, timestamp, signature));

    const QString next = json::text(answered, "ChallengeName");
    if (!next.isEmpty())
        throw std::runtime_error("The user pool asked for an unsupported step: " + next.toStdString());
    const Json result = json::object(answered, "AuthenticationResult");
    if (json::text(result, "AccessToken").isEmpty() || json::text(result, "IdToken").isEmpty())
        co_return std::nullopt;

    m_username = userIdForSrp; // the pool keys its tokens by its own name for the user
    const auto session = CognitoUserSession::fresh(
        json::text(result, "IdToken"), json::text(result, "AccessToken"), json::text(result, "RefreshToken"));
    co_await cacheSession(session);
    co_return session;
}

QCoro::Task<std::optional<CognitoUserSession>> CognitoUser::getSession()
{
    if (m_session && m_session->isValid())
        co_return std::optional(m_session); // a copy: see utils/coro.h
    const auto cached = co_await cachedSession();
    if (!cached)
        co_return std::nullopt;
    if (cached->isValid()) {
        m_session = cached;
        co_return cached;
    }
    if (cached->refreshToken().isEmpty())
        co_return std::nullopt;
    co_return co_await refresh(cached->refreshToken());
}

QCoro::Task<std::optional<CognitoUserSession>> CognitoUser::refresh(QString refreshToken)
{
    Json answered;
    std::exception_ptr refused;
    try {
        answered = co_await m_pool->request(QStringLiteral("InitiateAuth"),
                                            refreshBody(m_pool->clientId(), refreshToken));
    } catch (const CognitoClientException &) {
        refused = std::current_exception();
    }
    if (refused) {
        co_await clearCachedSession(); // a refused refresh token never works again
        std::rethrow_exception(refused);
    }
    const Json result = json::object(answered, "AuthenticationResult");
    if (json::text(result, "AccessToken").isEmpty() || json::text(result, "IdToken").isEmpty())
        co_return std::nullopt;
    QString newRefresh = json::text(result, "RefreshToken");
    const auto session =
        CognitoUserSession::fresh(json::text(result, "IdToken"), json::text(result, "AccessToken"),
                                  newRefresh.isEmpty() ? refreshToken : newRefresh);
    co_await cacheSession(session);
    co_return session;
}

QCoro::Task<CognitoUserPool::Attributes> CognitoUser::getAttributes()
{
    const auto session = co_await getSession();
    if (!session)
        throw CognitoClientException(QStringLiteral("NotAuthorizedException"),
                                     QStringLiteral("User is not authenticated"));
    const Json answered =
        co_await m_pool->request(QStringLiteral("GetUser"), accessTokenBody(session->accessToken()));
    CognitoUserPool::Attributes out;
    for (const Json &attribute : json::list(answered, "UserAttributes"))
        out.append({json::text(attribute, "Name"), json::text(attribute, "Value")});
    co_return out;
}

QCoro::Task<> CognitoUser::resendConfirmationCode()
{
    co_await m_pool->request(QStringLiteral("ResendConfirmationCode"), withUser(Json::object()));
}

QCoro::Task<bool> CognitoUser::confirmRegistration(QString code)
{
    co_await m_pool->request(QStringLiteral("ConfirmSignUp"), withUser(codeBody(code)));
    co_return true;
}

QCoro::Task<> CognitoUser::forgotPassword()
{
    co_await m_pool->request(QStringLiteral("ForgotPassword"), withUser(Json::object()));
}

QCoro::Task<bool> CognitoUser::confirmPassword(QString code, QString newPassword)
{
    co_await m_pool->request(QStringLiteral("ConfirmForgotPassword"), withUser(codeBody(code, newPassword)));
    co_return true;
}

QCoro::Task<> CognitoUser::signOut()
{
    QString accessToken = m_session ? m_session->accessToken() : QString();
    if (accessToken.isEmpty()) {
        const auto cached = co_await cachedSession();
        if (cached)
            accessToken = cached->accessToken();
    }
    co_await clearCachedSession();
    if (accessToken.isEmpty())
        co_return;
    try {
        co_await m_pool->request(QStringLiteral("GlobalSignOut"), accessTokenBody(accessToken));
    } catch (const CognitoClientException &e) {
        log::line(log::kAuth, QStringLiteral("sign-out at the user pool refused: %1").arg(e.code));
    } catch (const std::exception &e) {
        log::line(log::kAuth, QStringLiteral("sign-out at the user pool failed: %1")
                                  .arg(log::redact(QString::fromUtf8(e.what()))));
    }
}

QCoro::Task<> CognitoUser::cacheSession(CognitoUserSession session)
{
    CognitoStorage &storage = m_pool->storage();
    co_await storage.setItem(m_pool->userKey(m_username, kIdToken), session.idToken());
    co_await storage.setItem(m_pool->userKey(m_username, kAccessToken), session.accessToken());
    co_await storage.setItem(m_pool->userKey(m_username, kRefreshToken), session.refreshToken());
    co_await storage.setItem(m_pool->userKey(m_username, kClockDrift), QString::number(session.clockDrift()));
    co_await storage.setItem(m_pool->lastUserKey(), m_username);
    m_session = session;
}

QCoro::Task<> CognitoUser::clearCachedSession()
{
    m_session.reset();
    CognitoStorage &storage = m_pool->storage();
    const std::array<const char *, 4> items{kIdToken, kAccessToken, kRefreshToken, kClockDrift};
    for (const char *item : items)
        co_await storage.removeItem(m_pool->userKey(m_username, item));
    const auto last = co_await storage.getItem(m_pool->lastUserKey());
    if (last && *last == m_username)
        co_await storage.removeItem(m_pool->lastUserKey());
}

QCoro::Task<std::optional<CognitoUserSession>> CognitoUser::cachedSession()
{
    CognitoStorage &storage = m_pool->storage();
    const auto id = co_await storage.getItem(m_pool->userKey(m_username, kIdToken));
    const auto access = co_await storage.getItem(m_pool->userKey(m_username, kAccessToken));
    const auto refreshToken = co_await storage.getItem(m_pool->userKey(m_username, kRefreshToken));
    const auto drift = co_await storage.getItem(m_pool->userKey(m_username, kClockDrift));
    if (!id || !access)
        co_return std::nullopt;
    co_return CognitoUserSession(*id, *access, refreshToken.value_or(QString()),
                                 drift.value_or(QString()).toLongLong());
}

} // namespace zuvo
