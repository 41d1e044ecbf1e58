/*
 * Reads the issue and expiry times from a sign-in's ID and access tokens and judges by the pool's
 * clock whether both still hold.
 */
#include "services/auth/cognito_user_session.h"

#include "services/auth/hosted_ui_auth.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <algorithm>

namespace zuvo {

namespace {
qint64 claim(const QString &jwt, const char *name)
{
    const Json claims = HostedUiAuth::decodeJwtPayload(jwt);
    const auto it = claims.find(name);
    return it != claims.end() && it->is_number() ? it->get<qint64>() : 0;
}

qint64 nowSeconds()
{
    return Clock::instance().nowMs() / 1000;
}
} // namespace

CognitoUserSession::CognitoUserSession(QString idToken, QString accessToken, QString refreshToken,
                                       qint64 clockDrift)
    : m_idToken(std::move(idToken)), m_accessToken(std::move(accessToken)),
      m_refreshToken(std::move(refreshToken)), m_clockDrift(clockDrift)
{
}

CognitoUserSession CognitoUserSession::fresh(QString idToken, QString accessToken, QString refreshToken)
{
    const qint64 issued = std::min(claim(idToken, "iat"), claim(accessToken, "iat"));
    // Local time 1300 against an issue time of 1000 gives a drift of 300, so tokens with exp 4600
    // last until local 4900. If either token lacks a numeric iat, the minimum is 0 and no drift is
    // assumed.
    const qint64 drift = issued > 0 ? nowSeconds() - issued : 0;
    return CognitoUserSession(std::move(idToken), std::move(accessToken), std::move(refreshToken), drift);
}

bool CognitoUserSession::isValid() const
{
    // A missing or undecodable exp reads as 0, which makes the session invalid.
    const qint64 poolNow = nowSeconds() - m_clockDrift;
    return poolNow < claim(m_accessToken, "exp") && poolNow < claim(m_idToken, "exp");
}

} // namespace zuvo
