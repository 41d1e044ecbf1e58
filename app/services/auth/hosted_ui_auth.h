#pragma once
// Google and Apple sign-in through the user pool's hosted sign-in page: the authorization-code
// flow with PKCE (S256) in the platform's web-authentication session, then the ID token as the
// backend's bearer token, renewed with the refresh token before it runs out.

#include "utils/json.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace zuvo {

class HostedUiAuth
{
public:
    static inline const QString kRedirectUri = QStringLiteral("zuvolink://callback");
    static inline const QString kCallbackScheme = QStringLiteral("zuvolink");

    // identityProvider "Google" or "SignInWithApple"; label "Google" or "Apple". Never throws for a
    // failed sign-in: {"success", "message"} plus "access_token" and "user", or "cancelled".
    static QCoro::Task<Json> signIn(QString identityProvider, QString label);

    // The hosted ID token, renewed when fewer than 300 seconds of it remain; none without a
    // hosted session or when renewal failed.
    static QCoro::Task<std::optional<QString>> currentToken();

    // The claims of a JWT, unchecked; the empty object for anything that is not one.
    static Json decodeJwtPayload(const QString &jwt);

    static QCoro::Task<Json> _exchangeCode(QString code, QString label, QString verifier);
    static QCoro::Task<std::optional<QString>> _refresh();
    static QString _tokenErrorMessage(const QByteArray &body, const QString &label);
    static QString _friendlyIdpError(const QString &text, const QString &label);
    static QString _s256Challenge(const QString &verifier);
    static QString _randomUrlSafe(int byteCount);

private:
    static QCoro::Task<Json> runSignIn(QString identityProvider, QString label);
};

} // namespace zuvo
