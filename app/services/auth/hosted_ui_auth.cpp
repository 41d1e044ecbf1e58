/*
 * Runs a browser sign-in and keeps its token fresh. runSignIn opens the authorize page, checks
 * what comes back and hands the code to _exchangeCode, which trades it for tokens, stores the
 * expiry and refresh token and builds the result; signIn wraps both and turns their exceptions
 * into failure results. Later, currentToken reads the stored session and calls _refresh when the
 * token is near its end. The two halves share only what SecureStorage holds, so a federated
 * session must be saved before currentToken can return a token.
 */
#include "services/auth/hosted_ui_auth.h"

#include "platform/plugin_channels.h"
#include "services/auth/auth_http.h"
#include "services/auth/auth_network_exception.h"
#include "services/auth/auth_result.h"
#include "services/auth/cognito_config.h"
#include "services/auth/pkce.h"
#include "services/session/secure_storage.h"
#include "utils/clock.h"
#include "utils/local_time.h"
#include "utils/log.h"

#include <QStringList>
#include <QUrl>
#include <cxxabi.h>
#include <openssl/rand.h>
#include <typeinfo>

namespace zuvo {

using namespace std::chrono_literals;

namespace {
// Absent and null claims both give empty text. Other non-strings are written as JSON, so a boolean
// true becomes "true" and userRecord can accept email_verified in either form.
QString claimText(const Json &claims, const char *name)
{
    const auto it = claims.find(name);
    if (it == claims.end() || it->is_null())
        return {};
    return it->is_string() ? json::qstr(it->get<std::string>()) : json::qstr(it->dump());
}

// The callback's query, decoded as a form ("+" is a space), in the order it came.
QList<QPair<QString, QString>> callbackParams(const QUrl &callback)
{
    QList<QPair<QString, QString>> out;
    const QString query = callback.query(QUrl::FullyEncoded);
    for (const QString &pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        // Plus signs must become spaces before the percent-decoding, or an encoded plus would be
        // lost too: "a%2Bb+c" decodes to "a+b c".
        auto decode = [](QString text) {
            return QUrl::fromPercentEncoding(text.replace(QLatin1Char('+'), QLatin1Char(' ')).toUtf8());
        };
        // Only the first "=" separates name from value, so "x=a=b" gives "a=b"; a piece without
        // one is a name with an empty value.
        out.append(
            {decode(pair.left(eq < 0 ? pair.size() : eq)), eq < 0 ? QString() : decode(pair.mid(eq + 1))});
    }
    return out;
}

// The first match wins when a name is repeated. An absent parameter looks the same as an empty
// one, and runSignIn treats both as missing.
QString param(const QList<QPair<QString, QString>> &params, const char *name)
{
    for (const auto &[key, value] : params)
        if (key == QLatin1String(name))
            return value;
    return {};
}

QString typeName(const std::exception &e)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it is released with free, which also
    // accepts the null of a failed call; the raw type name is used in that case.
    char *demangled = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    const QString out = QString::fromLatin1(status == 0 && demangled ? demangled : typeid(e).name());
    std::free(demangled);
    return out;
}

// Built outside coroutines: g++ 12 miscompiles braced JSON literals in them.
Json userRecord(const Json &claims, const QString &email)
{
    const QString sub = claims.contains("sub") ? claimText(claims, "sub") : QStringLiteral("0");
    const QString name = claimText(claims, "name");
    const QString picture = claimText(claims, "picture");
    // Read once so that created_at and last_login are identical in a new record.
    const QString now = local_time::nowIso();
    return Json{{"user_id", AuthResult::userId(sub)},
                {"email", json::str(email)},
                {"full_name", json::str(name)},
                {"name", json::str(name)},
                {"phone", nullptr},
                {"is_verified", claimText(claims, "email_verified") == QLatin1String("true")},
                {"avatar_url", picture.isEmpty() ? Json(nullptr) : Json(json::str(picture))},
                {"created_at", json::str(now)},
                {"last_login", json::str(now)}};
}

// The token endpoint compares these fields with the authorize request: redirect_uri must repeat
// the one sent there, and the verifier must hash to the challenge sent there.
AuthHttp::Form codeGrant(const QString &code, const QString &verifier)
{
    return {{"grant_type", "authorization_code"},
            {"client_id", CognitoConfig::clientId()},
            {"code", code},
            {"redirect_uri", HostedUiAuth::kRedirectUri},
            {"code_verifier", verifier}};
}

AuthHttp::Form refreshGrant(const QString &refreshToken)
{
    return {{"grant_type", "refresh_token"},
            {"client_id", CognitoConfig::clientId()},
            {"refresh_token", refreshToken}};
}

QVariantMap webAuthArguments(const QUrl &authorize)
{
    return {{"url", authorize.toString(QUrl::FullyEncoded)},
            {"callbackUrlScheme", HostedUiAuth::kCallbackScheme}};
}

QUrl authorizeRequest(const QString &identityProvider, const QString &challenge, const QString &state)
{
    const QList<QPair<QString, QString>> query{{"response_type", "code"},
                                               {"client_id", CognitoConfig::clientId()},
                                               {"redirect_uri", HostedUiAuth::kRedirectUri},
                                               {"scope", "openid email profile"},
                                               {"identity_provider", identityProvider},
                                               {"code_challenge_method", "S256"},
                                               {"code_challenge", challenge},
                                               {"state", state}};
    QStringList parts;
    // Values are percent-encoded here and StrictMode takes the query as already encoded. The scope
    // goes out as "openid%20email%20profile", and the ":" and "/" of the redirect address are
    // escaped as well.
    for (const auto &[name, value] : query)
        parts << name + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    QUrl url = CognitoConfig::authorizeUrl();
    url.setQuery(parts.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}
} // namespace

// The text is longer than the byte count: 32 bytes give 43 characters, the shortest verifier PKCE
// allows, and 16 bytes give 22. The buffer starts uninitialized, so a failed draw has to throw
// before it is read.
QString HostedUiAuth::_randomUrlSafe(int byteCount)
{
    QByteArray bytes(byteCount, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), byteCount) != 1)
        throw std::runtime_error("No secure random source");
    return pkce::base64UrlNoPad(bytes);
}

QString HostedUiAuth::_s256Challenge(const QString &verifier)
{
    return pkce::s256Challenge(verifier);
}

// Only the middle of the three dot-separated parts is read. The signature is not verified, so the
// claims are just what the token says. Every failure ends in an empty object, which lets callers
// look claims up without handling exceptions.
Json HostedUiAuth::decodeJwtPayload(const QString &jwt)
{
    const QStringList parts = jwt.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return Json::object();
    QByteArray payload = parts.at(1).toLatin1();
    // JWTs leave out the Base64 padding; a 22-character payload gets two "=" here to reach 24.
    while (payload.size() % 4 != 0)
        payload.append('=');
    const auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::Base64UrlEncoding |
                                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return Json::object();
    try {
        Json claims = json::parse(*decoded);
        return claims.is_object() ? claims : Json::object();
    } catch (const std::exception &) {
        return Json::object();
    }
}

// A body that is not a JSON object, such as an HTML error page, leaves the error empty and falls
// through to the general message at the end.
QString HostedUiAuth::_tokenErrorMessage(const QByteArray &body, const QString &label)
{
    QString error;
    try {
        const Json parsed = json::parse(body);
        if (parsed.is_object())
            error = claimText(parsed, "error");
    } catch (const std::exception &) {
    }
    if (error == QLatin1String("invalid_grant"))
        return QStringLiteral("That %1 sign-in expired. Please try again.").arg(label);
    if (!error.isEmpty())
        return QStringLiteral("Sign-in failed (%1).").arg(error);
    return QStringLiteral("Could not complete %1 sign-in. Please try again.").arg(label);
}

// Matching ignores case by lowering the text first, so the fragments compared here must stay in
// lower case. Text that matches nothing is returned unchanged and becomes the message of the
// failure.
QString HostedUiAuth::_friendlyIdpError(const QString &text, const QString &label)
{
    const QString lower = text.toLower();
    if (lower.contains(QLatin1String("already exists")) || lower.contains(QLatin1String("aliasexists")))
        return QStringLiteral(
                   "An account with this email already exists. Sign in with your password instead, "
                   "or contact support to link %1.")
            .arg(label);
    if (lower.contains(QLatin1String("attributes did not conform")))
        return QStringLiteral("%1 did not share all required profile details.").arg(label);
    return text;
}

// The strings are taken by value because the coroutine outlives the call that starts it;
// references could dangle once it suspends.
QCoro::Task<Json> HostedUiAuth::signIn(QString identityProvider, QString label)
{
    log::line(log::kGauth, QStringLiteral("starting %1 flow; redirect=%2 scheme=%3")
                               .arg(identityProvider, kRedirectUri, kCallbackScheme));
    try {
        // Awaited inside the try so that whatever the flow throws after a suspension still reaches
        // the handlers below.
        co_return co_await runSignIn(identityProvider, label);
    } catch (const PluginException &e) {
        log::line(log::kGauth, QStringLiteral("PlatformException %1: %2").arg(e.error, log::redact(e.error)));
        if (e.error == QLatin1String("CANCELED") || e.error == QLatin1String("CANCELLED")) {
            // Dismissing the page is a failure without a message; the extra flag lets the caller
            // tell it from a real error.
            Json cancelled = AuthResult::failure(std::nullopt);
            cancelled["cancelled"] = true;
            co_return cancelled;
        }
        co_return AuthResult::failure(QStringLiteral("Could not open the %1 sign-in page.").arg(label));
    } catch (const std::exception &e) {
        log::line(
            log::kGauth,
            QStringLiteral("signIn threw %1: %2").arg(typeName(e), log::redact(QString::fromUtf8(e.what()))));
        // Only a socket failure or a timeout is reported as a missing connection. Other kinds of
        // network exception get the general message, as does any exception that is not one.
        const auto *network = dynamic_cast<const AuthNetworkException *>(&e);
        if (network && (network->kind() == AuthNetworkException::Kind::Socket ||
                        network->kind() == AuthNetworkException::Kind::Timeout))
            co_return AuthResult::failure(
                QStringLiteral("No internet connection. Please check your network and try again."));
        co_return AuthResult::failure(
            QStringLiteral("Something went wrong during sign-in. Please try again."));
    }
}

QCoro::Task<Json> HostedUiAuth::runSignIn(QString identityProvider, QString label)
{
    // The verifier stays in this coroutine until the exchange and only its hash travels through
    // the browser, so a code seen on the way back cannot be redeemed without it. Both values are
    // drawn anew for each attempt.
    const QString verifier = _randomUrlSafe(32);
    const QString state = _randomUrlSafe(16);
    const QUrl authorize = authorizeRequest(identityProvider, _s256Challenge(verifier), state);
    // Checked before the browser opens. Throwing PluginException puts a refused address in the
    // same handler of signIn as a page that could not be opened.
    if (!AuthHttp::isSafeAddress(authorize))
        throw PluginException(channels::kWebAuth, QStringLiteral("authenticate"),
                              QStringLiteral("The sign-in page is not a secure address"));

    const QVariant answer = co_await PluginChannels::invoke(
        channels::kWebAuth, QStringLiteral("authenticate"), webAuthArguments(authorize));
    const QUrl callback(answer.toString());
    const auto params = callbackParams(callback);
    // Names are collected without their values because the callback carries the authorization
    // code; the address is logged without its query and fragment for the same reason.
    QStringList names;
    for (const auto &[name, value] : params)
        names << name;
    log::line(log::kGauth,
              QStringLiteral("callback received: %1 params=[%2]")
                  .arg(callback.toString(QUrl::RemoveQuery | QUrl::RemoveFragment), names.join(", ")));

    const QString error = param(params, "error");
    if (!error.isEmpty()) {
        // The description is preferred because _friendlyIdpError looks for phrases in it; the bare
        // error code is the fallback.
        const QString description = param(params, "error_description");
        co_return AuthResult::failure(_friendlyIdpError(description.isEmpty() ? error : description, label));
    }
    const QString returnedState = param(params, "state");
    // The state ties the callback to this attempt. The one sent is 22 characters long, so a
    // callback without a state, read as empty text, can never match.
    if (returnedState != state) {
        log::line(log::kGauth, QStringLiteral("state mismatch: sent=%1 got=%2").arg(state, returnedState));
        co_return AuthResult::failure(QStringLiteral("Sign-in could not be verified. Please try again."));
    }
    const QString code = param(params, "code");
    if (code.isEmpty())
        co_return AuthResult::failure(QStringLiteral("No authorization code returned by %1.").arg(label));
    co_return co_await _exchangeCode(code, label, verifier);
}

// Turns the code into a stored session. Refusals and missing data come back as failure results,
// while network errors and malformed JSON are thrown, so a direct caller must be ready for
// exceptions that signIn would absorb.
QCoro::Task<Json> HostedUiAuth::_exchangeCode(QString code, QString label, QString verifier)
{
    const AuthHttpReply reply =
        co_await AuthHttp::postForm(CognitoConfig::tokenUrl(), codeGrant(code, verifier), 30s);
    log::line(log::kGauth, QStringLiteral("token exchange -> HTTP %1").arg(reply.status));
    if (reply.status != 200) {
        log::line(log::kGauth,
                  QStringLiteral("token error body: %1").arg(AuthHttp::truncatedBody(reply.body)));
        co_return AuthResult::failure(_tokenErrorMessage(reply.body, label));
    }
    const Json body = json::parse(reply.body);
    if (!body.is_object())
        throw JsonTypeError("token reply", "an object", body.type_name());
    const QString idToken = json::text(body, "id_token");
    const QString refreshToken = json::text(body, "refresh_token");
    // An hour is assumed when the reply does not give a lifetime.
    const qint64 expiresIn = json::has(body, "expires_in") ? qint64(json::number(body, "expires_in")) : 3600;
    if (idToken.isEmpty())
        co_return AuthResult::failure(QStringLiteral("No identity token returned by %1.").arg(label));

    const Json claims = decodeJwtPayload(idToken);
    QStringList claimNames;
    for (const auto &[name, value] : claims.items())
        claimNames << json::qstr(name);
    log::line(log::kGauth, QStringLiteral("id_token claims: [%1]").arg(claimNames.join(", ")));

    // An ID token that could not be decoded has no claims and therefore also ends here, as a
    // missing email.
    const QString email = SecureStorage::normalizeUserIdentifier(claimText(claims, "email"));
    if (email.isEmpty())
        co_return AuthResult::failure(QStringLiteral("%1 did not share an email address.").arg(label));

    // Saved only after the token and email checks, so a rejected reply does not replace the stored
    // session. The ID token is not among the values saved here: currentToken takes it from
    // getToken and renews if that gives none.
    co_await SecureStorage::saveFederatedSession(Clock::instance().now().addSecs(expiresIn), label.toLower(),
                                                 refreshToken);

    Json result = AuthResult::success(QStringLiteral("Signed in with %1").arg(label));
    // The key says access token, but the value is the ID token, which is what the backend expects
    // as bearer.
    result["access_token"] = json::str(idToken);
    result["user"] = userRecord(claims, email);
    co_return result;
}

QCoro::Task<std::optional<QString>> HostedUiAuth::currentToken()
{
    if (!co_await SecureStorage::hasFederatedSession())
        co_return std::nullopt;
    const auto expiresAt = co_await SecureStorage::getFederatedExpiresAt();
    const auto token = co_await SecureStorage::getToken();
    // The margin keeps a token from running out while a request is under way. The comparison is
    // strict: 301 seconds left returns the stored token, exactly 300 renews. A missing expiry or
    // an empty token also leads to renewal.
    if (expiresAt && Clock::instance().now().addSecs(300) < *expiresAt && token && !token->isEmpty())
        co_return token;
    co_return co_await _refresh();
}

// Gives no token on a refused, unreachable or malformed reply and leaves the stored session as it
// was, so a later call can try again. Only the ID token and lifetime are taken from the reply; the
// stored refresh token stays in use.
QCoro::Task<std::optional<QString>> HostedUiAuth::_refresh()
{
    const auto refreshToken = co_await SecureStorage::getFederatedRefreshToken();
    if (!refreshToken || refreshToken->isEmpty())
        co_return std::nullopt;

    QString idToken;
    qint64 expiresIn = 3600;
    try {
        const AuthHttpReply reply =
            co_await AuthHttp::postForm(CognitoConfig::tokenUrl(), refreshGrant(*refreshToken), 30s);
        if (reply.status != 200) {
            log::line(QStringLiteral("Hosted UI refresh failed (%1): %2")
                          .arg(reply.status)
                          .arg(AuthHttp::truncatedBody(reply.body)));
            co_return std::nullopt;
        }
        const Json body = json::parse(reply.body);
        if (!body.is_object())
            throw JsonTypeError("token reply", "an object", body.type_name());
        idToken = json::text(body, "id_token");
        if (json::has(body, "expires_in"))
            expiresIn = qint64(json::number(body, "expires_in"));
    } catch (const std::exception &e) {
        log::line(
            QStringLiteral("Hosted UI refresh error: %1").arg(log::redact(QString::fromUtf8(e.what()))));
        co_return std::nullopt;
    }
    if (idToken.isEmpty())
        co_return std::nullopt;
    // The token is written before its expiry. If the second write fails, a new token sits beside
    // an old expiry and is merely renewed again; the other order could present an old token as
    // fresh. Both writes are outside the try, so storage exceptions reach the caller.
    co_await SecureStorage::saveToken(idToken);
    co_await SecureStorage::touchFederatedExpiry(Clock::instance().now().addSecs(expiresIn));
    co_return idToken;
}

} // namespace zuvo
