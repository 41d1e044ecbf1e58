#include "pool_tokens.h"

#include "pool_error.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QUuid>
#include <atomic>
#include <openssl/rand.h>

namespace zuvo::userpool {

PoolTokens::PoolTokens(PoolStore &store, const TokenSigner &signer, const PoolSettings &settings)
    : m_store(store), m_signer(signer), m_settings(settings)
{
}

namespace {
std::atomic<qint64> g_clockOffset{0};
std::atomic<qint64> g_frozenAt{0}; // 0: the clock runs
} // namespace

qint64 PoolTokens::now()
{
    const qint64 frozen = g_frozenAt.load();
    return (frozen ? frozen : QDateTime::currentSecsSinceEpoch()) + g_clockOffset.load();
}

void PoolTokens::freezeClock()
{
    g_frozenAt = QDateTime::currentSecsSinceEpoch();
}

void PoolTokens::advanceClock(qint64 seconds)
{
    g_clockOffset += seconds;
}

std::string PoolTokens::digest(const std::string &text)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::string PoolTokens::randomToken(int bytes)
{
    QByteArray buffer(bytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(buffer.data()), bytes) != 1)
        throw std::runtime_error("no secure random source");
    return buffer.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
}

const std::string &PoolTokens::tokenUsername(const PoolUser &user)
{
    return user.provider.empty() ? user.sub : user.username;
}

Json PoolTokens::issue(const PoolUser &user, const PoolSession *renewing, const std::string &nonce)
{
    const qint64 issuedAt = now();
    const auto newUuid = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(); };
    PoolSession session = renewing ? *renewing : PoolSession{user.sub, newUuid(), issuedAt};
    // One authentication event names both tokens; a renewal is not an event.
    const std::string eventId = renewing ? std::string() : newUuid();

    Json id{{"sub", user.sub}};
    if (user.attributes.contains("email_verified"))
        id["email_verified"] = user.attributes["email_verified"] == "true";
    id["iss"] = m_settings.issuer;
    id["cognito:username"] = tokenUsername(user);
    id["origin_jti"] = session.originJti;
    if (!eventId.empty())
        id["event_id"] = eventId;
    if (!nonce.empty())
        id["nonce"] = nonce;
    id["aud"] = m_settings.clientId;
    id["token_use"] = "id";
    id["auth_time"] = session.authTime;
    for (const char *claim : {"name", "email", "picture", "phone_number"})
        if (user.attributes.contains(claim))
            id[claim] = user.attributes[claim];
    if (!user.provider.empty())
        id["identities"] = Json::array({{{"providerName", user.provider}, {"providerType", user.provider}}});
    id["exp"] = issuedAt + m_settings.tokenTtl;
    id["iat"] = issuedAt;
    id["jti"] = newUuid();

    Json access{{"sub", user.sub},
                {"iss", m_settings.issuer},
                {"client_id", m_settings.clientId},
                {"origin_jti", session.originJti}};
    if (!eventId.empty())
        access["event_id"] = eventId;
    access["token_use"] = "access";
    access["scope"] = "aws.cognito.signin.user.admin";
    access["auth_time"] = session.authTime;
    access["exp"] = issuedAt + m_settings.tokenTtl;
    access["iat"] = issuedAt;
    access["jti"] = newUuid();
    access["username"] = tokenUsername(user);

    Json result{{"AccessToken", m_signer.sign(access)},
                {"ExpiresIn", m_settings.tokenTtl},
                {"IdToken", m_signer.sign(id)},
                {"TokenType", "Bearer"}};
    if (!renewing) {
        const std::string refresh = randomToken(48);
        m_store.sessions[digest(refresh)] = session;
        result["RefreshToken"] = refresh;
        m_store.save();
    }
    return result;
}

PoolUser &PoolTokens::userOfAccessToken(const std::string &accessToken)
{
    const auto claims = m_signer.verify(accessToken);
    if (!claims || claims->value("token_use", "") != "access" ||
        claims->value("client_id", "") != m_settings.clientId)
        throw PoolError("NotAuthorizedException", "Invalid Access Token");
    if (claims->value("exp", qint64(0)) <= now())
        throw PoolError("NotAuthorizedException", "Access Token has expired");
    if (m_store.revokedOrigins.count(claims->value("origin_jti", "")))
        throw PoolError("NotAuthorizedException", "Access Token has been revoked");
    PoolUser *user = m_store.find(claims->value("sub", ""));
    if (!user)
        throw PoolError("UserNotFoundException", "User does not exist.");
    return *user;
}

const PoolSession *PoolTokens::sessionOf(const std::string &refreshToken) const
{
    const auto it = m_store.sessions.find(digest(refreshToken));
    if (it == m_store.sessions.end() || m_store.revokedOrigins.count(it->second.originJti))
        return nullptr;
    return &it->second;
}

} // namespace zuvo::userpool
