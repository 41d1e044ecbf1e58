/*
 * Runs the browser sign-in of an OAuth authorization-code flow with PKCE for federated test users.
 * A request first passes checkRequest; authorize then signs in the user configured for the
 * provider or shows a form that posts to approve. Both end in sendBack, which finds or creates the
 * pool user, stores a grant under a new code and redirects the browser with it. The token step
 * later trades that code, or a refresh token, for tokens. Users and grants are shared between
 * requests, so authorize, approve and token hold the store's mutex while touching them.
 */
#include "hosted_ui.h"

#include "services/auth/pkce.h"

#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <algorithm>

namespace zuvo::userpool {

namespace {
// Added to PoolTokens::now() to give a grant's expiry: a code made at 1000 still works at 1300 and
// is refused from 1301.
constexpr qint64 kGrantLifetime = 300;

// An absent parameter and an empty one both come back as an empty string, so callers can't tell
// them apart.
std::string param(const httplib::Params &params, const char *name)
{
    const auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

// For values placed in a redirect's query: "a b&c" becomes "a%20b%26c", so it can't split into
// further parameters.
std::string encoded(const std::string &value)
{
    return QUrl::toPercentEncoding(QString::fromStdString(value)).toStdString();
}

// For text placed in HTML. Double quotes are escaped too, which the double-quoted attributes in
// the sign-in form depend on.
std::string escaped(const std::string &value)
{
    return QString::fromStdString(value).toHtmlEscaped().toStdString();
}

void page(httplib::Response &response, int status, const std::string &text)
{
    response.status = status;
    response.set_content("<!doctype html><title>Sign-in</title><p>" + escaped(text) + "</p>", "text/html");
}

// Token endpoint errors are JSON for a program to read, unlike the HTML of page(). The status is
// 400 unless the caller gives another, as token() does with 401 for an unknown client.
void tokenError(httplib::Response &response, const char *error, int status = 400)
{
    response.status = status;
    response.set_content(Json{{"error", error}}.dump(), "application/json");
}

// The pattern also matches empty text, so it is min that refuses a missing value. Lengths are
// inclusive and count bytes.
bool isUrlSafe(const std::string &text, size_t min, size_t max)
{
    static const QRegularExpression unreserved(QStringLiteral("^[A-Za-z0-9._~-]*$"));
    return text.size() >= min && text.size() <= max &&
           unreserved.match(QString::fromStdString(text)).hasMatch();
}
} // namespace

HostedUi::HostedUi(PoolStore &store, PoolTokens &tokens, const PoolSettings &settings)
    : m_store(store), m_tokens(tokens), m_settings(settings)
{
}

// Returns the parsed request, or nullopt once it has filled in the error response, so callers must
// then return without writing to it. It reads just the parameters and settings, which is why
// callers run it before taking the store's lock.
std::optional<HostedUi::AuthorizeRequest> HostedUi::checkRequest(const httplib::Params &params,
                                                                 httplib::Response &response) const
{
    // The client and redirect address are checked first, and their errors are shown as a page:
    // until the address is known to be registered, nothing may be redirected to it.
    if (param(params, "client_id") != m_settings.clientId) {
        page(response, 400, "invalid_client: unknown app client");
        return std::nullopt;
    }
    // The values are positional and must follow the order of AuthorizeRequest's fields.
    AuthorizeRequest request{param(params, "redirect_uri"), param(params, "state"),
                             param(params, "code_challenge"), param(params, "identity_provider"),
                             param(params, "nonce")};
    const auto &allowed = m_settings.redirectUris;
    // The match is on the exact string, so a registered address with a trailing slash doesn't
    // match the same one without it.
    if (std::find(allowed.begin(), allowed.end(), request.redirectUri) == allowed.end()) {
        page(response, 400, "redirect_mismatch: the redirect address is not registered for this client");
        return std::nullopt;
    }
    std::string error, description;
    if (param(params, "response_type") != "code") {
        error = "unsupported_response_type";
    } else if (!isUrlSafe(request.state, 1, 512)) {
        // An S256 challenge is a 32-byte SHA-256 hash in unpadded base64url, which is 43
        // characters, hence the equal bounds in the next check.
        error = "invalid_request", description = "state is missing or malformed";
    } else if (param(params, "code_challenge_method") != "S256" || !isUrlSafe(request.challenge, 43, 43)) {
        error = "invalid_request", description = "an S256 code_challenge is required";
    } else if (request.nonce.size() > 512) {
        error = "invalid_request", description = "nonce is too long";
    } else if (request.provider != "Google" && request.provider != "SignInWithApple") {
        error = "invalid_request", description = "identity_provider is not enabled for this client";
    }
    if (error.empty())
        return request;
    // From here the address is registered, so errors go back to the client application. The query
    // is begun with "?", so registered addresses must not carry one of their own.
    std::string location = request.redirectUri + "?error=" + error;
    if (!description.empty())
        location += "&error_description=" + encoded(description);
    if (!request.state.empty())
        location += "&state=" + encoded(request.state);
    response.set_redirect(location);
    return std::nullopt;
}

void HostedUi::authorize(const httplib::Request &http, httplib::Response &response)
{
    const auto request = checkRequest(http.params, response);
    if (!request)
        return;
    std::lock_guard lock(m_store.mutex);
    // A provider with a configured user skips the form and gets its code at once.
    const auto configured = m_settings.hostedUsers.find(request->provider);
    if (configured != m_settings.hostedUsers.end()) {
        sendBack(*request, configured->second, response);
        return;
    }
    // No test user for this provider: ask who signs in.
    std::string hidden;
    // The form carries every original parameter along, because approve() keeps nothing from this
    // request and runs the same checks on the posted fields.
    for (const auto &[name, value] : http.params)
        hidden += "<input type=hidden name=\"" + escaped(name) + "\" value=\"" + escaped(value) + "\">";
    response.set_content("<!doctype html><title>Sign in with " + escaped(request->provider) +
                             "</title><form method=post action=\"/oauth2/approve\">" + hidden +
                             "<p><label>E-mail <input name=email type=email required></label>"
                             "<p><label>Name <input name=name></label><p><button>Continue</button></form>",
                         "text/html");
}

void HostedUi::approve(const httplib::Request &http, httplib::Response &response)
{
    const auto request = checkRequest(http.params, response);
    if (!request)
        return;
    std::lock_guard lock(m_store.mutex);
    // The typed address counts as verified: "true" becomes the user's email_verified attribute.
    sendBack(*request, HostedUser{param(http.params, "email"), param(http.params, "name"), "true"}, response);
}

// Finds the provider's user for this e-mail or creates it. The caller must hold the store's mutex.
// An existing user is returned as stored, so a different name or verified value in a later sign-in
// changes nothing.
PoolUser &HostedUi::federatedUser(const std::string &provider, const HostedUser &who)
{
    const std::string username =
        provider + "_" +
        PoolTokens::digest(provider + ":" + QString::fromStdString(who.email).toLower().toStdString())
            .substr(0, 21);
    if (PoolUser *existing = m_store.find(username))
        return *existing;
    PoolUser user;
    user.sub = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    user.username = username;
    user.provider = provider;
    user.confirmed = true;
    user.attributes = Json{{"sub", user.sub}};
    if (!who.email.empty())
        user.attributes["email"] = QString::fromStdString(who.email).toLower().toStdString();
    // "none" leaves the attribute out altogether; other values are stored as the string given.
    if (who.verified != "none")
        user.attributes["email_verified"] = who.verified;
    if (!who.name.empty())
        user.attributes["name"] = who.name;
    // The user is moved from here, so the reference returned by add() must be used from now on.
    PoolUser &added = m_store.add(std::move(user));
    m_store.save();
    return added;
}

// Completes a sign-in; the caller must hold the store's mutex, which also covers m_grants.
void HostedUi::sendBack(const AuthorizeRequest &request, const HostedUser &who, httplib::Response &response)
{
    const PoolUser &user = federatedUser(request.provider, who);
    const std::string code = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    const qint64 now = PoolTokens::now();
    // Codes that were never redeemed are dropped here, at the next sign-in, since token() removes
    // just the one it is given.
    std::erase_if(m_grants, [now](const auto &entry) { return entry.second.expiresAt < now; });
    // The grant keeps what token() must compare or pass on: the redirect address, the challenge
    // and the nonce. It holds the user's sub instead of a reference, so the user is looked up
    // afresh on redemption.
    m_grants[code] = {user.sub, request.redirectUri, request.challenge, now + kGrantLifetime, request.nonce};
    response.set_redirect(request.redirectUri + "?code=" + encoded(code) +
                          "&state=" + encoded(request.state));
}

void HostedUi::token(const httplib::Request &http, httplib::Response &response)
{
    const auto &form = http.params;
    if (param(form, "client_id") != m_settings.clientId) {
        tokenError(response, "invalid_client", 401);
        return;
    }
    // Held across lookup and removal, so two requests with the same code can't both find the
    // grant.
    std::lock_guard lock(m_store.mutex);
    const std::string grantType = param(form, "grant_type");
    if (grantType == "authorization_code") {
        const auto it = m_grants.find(param(form, "code"));
        if (it == m_grants.end()) {
            tokenError(response, "invalid_grant");
            return;
        }
        // Copied because the erase destroys the stored grant, whose fields are needed below.
        const Grant grant = it->second;
        m_grants.erase(it); // a code works once, right or wrong
        const std::string verifier = param(form, "code_verifier");
        // A malformed verifier gets its own error, but the code is already spent and the client
        // must start a new sign-in.
        if (!isUrlSafe(verifier, 43, 128)) {
            tokenError(response, "invalid_request");
            return;
        }
        // Hashing the verifier must reproduce the challenge sent at the start, which ties the
        // redemption to whoever began the sign-in.
        const std::string challenge =
            zuvo::pkce::s256Challenge(QString::fromStdString(verifier)).toStdString();
        PoolUser *user = m_store.find(grant.sub);
        // Expiry, a different redirect address, a wrong verifier and a user no longer in the store
        // all get the same answer.
        if (grant.expiresAt < PoolTokens::now() || grant.redirectUri != param(form, "redirect_uri") ||
            challenge != grant.challenge || !user) {
            tokenError(response, "invalid_grant");
            return;
        }
        const Json issued = m_tokens.issue(*user, nullptr, grant.nonce);
        response.set_content(Json{{"id_token", issued["IdToken"]},
                                  {"access_token", issued["AccessToken"]},
                                  {"refresh_token", issued["RefreshToken"]},
                                  {"expires_in", issued["ExpiresIn"]},
                                  {"token_type", "Bearer"}}
                                 .dump(),
                             "application/json");
        return;
    }
    if (grantType == "refresh_token") {
        const PoolSession *session = m_tokens.sessionOf(param(form, "refresh_token"));
        // An unknown refresh token yields no session and so no user; a session whose user is gone
        // ends in the same error.
        PoolUser *user = session ? m_store.find(session->sub) : nullptr;
        if (!user) {
            tokenError(response, "invalid_grant");
            return;
        }
        // The existing session is passed in, where the code exchange passes null. The reply has no
        // refresh_token, so the client goes on using the one it sent.
        const Json issued = m_tokens.issue(*user, session);
        response.set_content(Json{{"id_token", issued["IdToken"]},
                                  {"access_token", issued["AccessToken"]},
                                  {"expires_in", issued["ExpiresIn"]},
                                  {"token_type", "Bearer"}}
                                 .dump(),
                             "application/json");
        return;
    }
    tokenError(response, "unsupported_grant_type");
}

// The endpoints of this class are built on baseUrl, while the issuer and the key set address come
// from the configured issuer, so the two may differ.
Json HostedUi::discovery(const std::string &baseUrl) const
{
    return Json{
        {"issuer", m_settings.issuer},
        {"authorization_endpoint", baseUrl + "/oauth2/authorize"},
        {"token_endpoint", baseUrl + "/oauth2/token"},
        {"jwks_uri", m_settings.issuer + "/.well-known/jwks.json"},
        {"response_types_supported", Json::array({"code"})},
        {"grant_types_supported", Json::array({"authorization_code", "refresh_token"})},
        {"subject_types_supported", Json::array({"public"})},
        {"id_token_signing_alg_values_supported", Json::array({"RS256"})},
        {"scopes_supported", Json::array({"openid", "email", "phone", "profile"})},
        {"token_endpoint_auth_methods_supported", Json::array({"client_secret_basic", "client_secret_post"})},
        {"code_challenge_methods_supported", Json::array({"S256"})},
        {"claims_supported",
         Json::array({"sub", "iss", "aud", "exp", "iat", "auth_time", "nonce", "email", "email_verified",
                      "name", "picture", "phone_number", "cognito:username", "event_id"})}};
}

} // namespace zuvo::userpool
