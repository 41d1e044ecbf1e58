// The user-pool stand-in over HTTP: its tokens verify against the published key set, the hosted
// page enforces the redirect address, state and S256 challenge, the token endpoint the verifier,
// and a global sign-out ends every session.

#include "services/auth/hosted_ui_auth.h"
#include "support/userpool_process.h"

#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {
// Shared by both halves of the exchange: Authorize sends its S256 challenge and codeGrant() sends
// the text itself.
const QString kVerifier = QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk");

// The defaults form a request the page approves when a user of that provider is set up. A test
// changes one field, so a refusal can only come from that field.
struct Authorize
{
    QString redirect = QStringLiteral("zuvolink://callback");
    QString state = QStringLiteral("st4te");
    QString method = QStringLiteral("S256");
    QString challenge = HostedUiAuth::_s256Challenge(kVerifier);
    QString provider = QStringLiteral("Google");
    QString client = UserPoolProcess::clientId();
};

// Asks the hosted page for a code and returns the raw reply. The redirect is not followed, so
// tests can look at its status and address.
HttpResult authorize(const UserPoolProcess &pool, const Authorize &a)
{
    QUrlQuery q;
    q.addQueryItem("response_type", "code");
    q.addQueryItem("client_id", a.client);
    // QUrlQuery would leave ':' and '/' as they are, so the address is percent-encoded before it
    // is added.
    q.addQueryItem("redirect_uri", QUrl::toPercentEncoding(a.redirect));
    q.addQueryItem("scope", "openid");
    q.addQueryItem("identity_provider", a.provider);
    q.addQueryItem("code_challenge_method", a.method);
    q.addQueryItem("code_challenge", a.challenge);
    q.addQueryItem("state", a.state);
    return UserPoolProcess::get(pool.baseUrl() + "/oauth2/authorize?" + q.toString(QUrl::FullyEncoded));
}

// Reads the parameters from the address the page redirects to. Without a redirect the query is
// empty, and a lookup gives empty text.
QUrlQuery redirectQuery(const HttpResult &r)
{
    return QUrlQuery(QUrl(QString::fromUtf8(r.location)).query());
}

HttpResult token(const UserPoolProcess &pool, const QString &form)
{
    return UserPoolProcess::post(pool.baseUrl() + "/oauth2/token", form.toUtf8());
}

// Builds the form that trades a code for tokens. The redirect address is the default one of
// Authorize, already percent-encoded. A null verifier leaves "code_verifier=" with nothing after
// it.
QString codeGrant(const QString &code, const QString &verifier = kVerifier)
{
    return "grant_type=authorization_code&client_id=" + UserPoolProcess::clientId() + "&code=" + code +
           "&redirect_uri=zuvolink%3A%2F%2Fcallback&code_verifier=" + verifier;
}

// Checks an RS256 signature using nothing but the published key set, as an outside client would.
// It takes the first key, so the caller has to make sure that the token's key id names that one.
bool verifiesWithKeySet(const QString &jwt, const Json &jwks)
{
    const QStringList parts = jwt.split('.');
    const Json key = jwks["keys"][0];
    // Tokens and key sets use the URL-safe Base64 alphabet, which the default decoding would not
    // read correctly.
    auto bytes = [](const std::string &b64) {
        return QByteArray::fromBase64(QByteArray::fromStdString(b64), QByteArray::Base64UrlEncoding);
    };
    const QByteArray n = bytes(key["n"]), e = bytes(key["e"]);
    // The key set gives modulus and exponent as big-endian bytes, which is the order BN_bin2bn
    // expects.
    BIGNUM *bn = BN_bin2bn(reinterpret_cast<const unsigned char *>(n.constData()), int(n.size()), nullptr);
    BIGNUM *be = BN_bin2bn(reinterpret_cast<const unsigned char *>(e.constData()), int(e.size()), nullptr);
    OSSL_PARAM_BLD *build = OSSL_PARAM_BLD_new();
    // The builder only refers to the two numbers, so both must stay alive until
    // OSSL_PARAM_BLD_to_param has copied them.
    OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_N, bn);
    OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_E, be);
    OSSL_PARAM *params = OSSL_PARAM_BLD_to_param(build);
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
    EVP_PKEY *pkey = nullptr;
    // The context has to be prepared for import before the call that fills `pkey` from the
    // parameters.
    EVP_PKEY_fromdata_init(ctx);
    EVP_PKEY_fromdata(ctx, &pkey, EVP_PKEY_PUBLIC_KEY, params);
    // The signature covers the first two parts in their encoded form with the dot between them.
    // Decoding them and writing the JSON again could change the bytes.
    const QByteArray input = (parts[0] + '.' + parts[1]).toLatin1();
    const QByteArray signature = QByteArray::fromBase64(parts[2].toLatin1(), QByteArray::Base64UrlEncoding);
    EVP_MD_CTX *md = EVP_MD_CTX_new();
    // Both calls are compared with 1 because OpenSSL reports a mismatch as 0 and some errors as
    // negative numbers, which would count as true. If the first call fails, the second is skipped.
    const bool ok =
        EVP_DigestVerifyInit(md, nullptr, EVP_sha256(), nullptr, pkey) == 1 &&
        EVP_DigestVerify(md, reinterpret_cast<const unsigned char *>(signature.constData()),
                         size_t(signature.size()), reinterpret_cast<const unsigned char *>(input.constData()),
                         size_t(input.size())) == 1;
    // All results are in `ok` by now, so a single block frees every object, whether the signature
    // matched or not.
    EVP_MD_CTX_free(md);
    EVP_PKEY_free(pkey);
    EVP_PKEY_CTX_free(ctx);
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(build);
    BN_free(bn);
    BN_free(be);
    return ok;
}

// Goes the whole way from approval to tokens with the default request. Each call is a sign-in of
// its own, so two calls give two sessions.
Json hostedTokens(const UserPoolProcess &pool)
{
    const HttpResult approved = authorize(pool, {});
    EXPECT_EQ(approved.status, 302);
    const HttpResult r = token(pool, codeGrant(redirectQuery(approved).queryItemValue("code")));
    EXPECT_EQ(r.status, 200) << r.body.toStdString();
    return json::parse(r.body);
}
} // namespace

// Follows one code through its life: approved, traded for tokens, refused the second time, with
// the refresh token still good for a renewal.
TEST(UserPoolHosted, ApprovedCodeTradesForTokensSignedWithThePublishedKey)
{
    UserPoolProcess pool(QStringList{"--hosted-user", "Google:Ravi@Example.com:Ravi Kumar"} +
                         UserPoolProcess::sharedKeyArguments());
    ASSERT_TRUE(pool.running());
    const HttpResult approved = authorize(pool, {});
    ASSERT_EQ(approved.status, 302);
    EXPECT_TRUE(approved.location.startsWith("zuvolink://callback?code="));
    // The state comes back unchanged, which lets the app match the answer to the request it made.
    EXPECT_EQ(redirectQuery(approved).queryItemValue("state"), QStringLiteral("st4te"));

    const HttpResult first = token(pool, codeGrant(redirectQuery(approved).queryItemValue("code")));
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    const Json tokens = json::parse(first.body);
    EXPECT_EQ(json::integer(tokens, "expires_in"), 3600);
    const QString idToken = json::text(tokens, "id_token");
    const Json claims = HostedUiAuth::decodeJwtPayload(idToken);
    // The user was set up with capitals in the address, and the claim has it in lower case.
    EXPECT_EQ(claims["email"], "ravi@example.com");
    EXPECT_EQ(claims["email_verified"], true);
    EXPECT_EQ(claims["aud"], UserPoolProcess::clientId().toStdString());
    EXPECT_EQ(claims["iss"], (pool.baseUrl() + "/" + UserPoolProcess::poolId()).toStdString());

    const Json jwks = json::parse(UserPoolProcess::get(pool.baseUrl() + "/.well-known/jwks.json").body);
    // The key id in the token's header must name the first published key, the one
    // verifiesWithKeySet() uses.
    EXPECT_EQ(jwks["keys"][0]["kid"],
              json::parse(QByteArray::fromBase64(idToken.split('.')[0].toLatin1(),
                                                 QByteArray::Base64UrlEncoding))["kid"]);
    EXPECT_TRUE(verifiesWithKeySet(idToken, jwks));
    EXPECT_TRUE(verifiesWithKeySet(json::text(tokens, "access_token"), jwks));
    QString forged = idToken;
    // Swaps one character of the signature, choosing a letter that differs from the one there. The
    // very last character would be a poor choice: it can carry bits that decoding drops, so the
    // bytes might stay the same.
    forged[forged.size() - 5] = forged[forged.size() - 5] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(verifiesWithKeySet(forged, jwks));

    // The code works once.
    EXPECT_EQ(token(pool, codeGrant(redirectQuery(approved).queryItemValue("code"))).status, 400);

    // The refresh token is percent-encoded because it travels in a form. The renewal brings a new
    // ID token but no new refresh token, so the client goes on using the one it has.
    const HttpResult renewed =
        token(pool, "grant_type=refresh_token&client_id=" + UserPoolProcess::clientId() +
                        "&refresh_token=" + QUrl::toPercentEncoding(json::text(tokens, "refresh_token")));
    ASSERT_EQ(renewed.status, 200);
    EXPECT_FALSE(json::text(json::parse(renewed.body), "id_token").isEmpty());
    EXPECT_FALSE(json::has(json::parse(renewed.body), "refresh_token"));
}

// Two kinds of refusal are told apart. With an unknown client or address the page answers 400
// itself; once both are known, other errors go back to the app in a redirect.
TEST(UserPoolHosted, AuthorizeRefusesWhatItCannotTrust)
{
    UserPoolProcess pool(QStringList{"--hosted-user", "Google:a@b.com"} +
                         UserPoolProcess::sharedKeyArguments());
    ASSERT_TRUE(pool.running());

    // An unregistered redirect address or client is answered on the page, never redirected to.
    Authorize elsewhere;
    elsewhere.redirect = "https://attacker.example/cb";
    EXPECT_EQ(authorize(pool, elsewhere).status, 400);
    // An error redirect to this address would send the browser to a place no one registered, so
    // the reply must hold no address at all.
    EXPECT_TRUE(authorize(pool, elsewhere).location.isEmpty());
    Authorize stranger;
    stranger.client = "someone-else";
    EXPECT_EQ(authorize(pool, stranger).status, 400);

    // Each lambda runs at once and gives the default request with one field changed. Client and
    // redirect address stay valid, so each error can be sent back to the app.
    const struct
    {
        const char *what;
        Authorize request;
    } cases[] = {
        {"plain method",
         [] {
             Authorize a;
             a.method = "plain";
             return a;
         }()},
        {"short challenge",
         [] {
             Authorize a;
             a.challenge = "abc";
             return a;
         }()},
        {"no state",
         [] {
             Authorize a;
             a.state = "";
             return a;
         }()},
        {"unknown provider",
         [] {
             // The pool was started with a hosted user of another provider only, so this one has
             // nobody to sign in.
             Authorize a;
             a.provider = "Facebook";
             return a;
         }()},
    };
    for (const auto &c : cases) {
        const HttpResult r = authorize(pool, c.request);
        EXPECT_EQ(r.status, 302) << c.what;
        EXPECT_EQ(redirectQuery(r).queryItemValue("error"), QStringLiteral("invalid_request")) << c.what;
        // An error redirect must not also carry a code that could be traded.
        EXPECT_FALSE(redirectQuery(r).hasQueryItem("code")) << c.what;
    }
}

TEST(UserPoolHosted, TokenEndpointChecksTheVerifier)
{
    UserPoolProcess pool(QStringList{"--hosted-user", "Google:a@b.com"} +
                         UserPoolProcess::sharedKeyArguments());
    ASSERT_TRUE(pool.running());
    // 43 characters is the shortest verifier PKCE allows. The text is therefore well formed, and
    // the refusal has to come from the comparison with the challenge.
    const QString otherVerifier = QStringLiteral("x").repeated(43);
    // A wrong verifier makes the grant invalid, while an empty one makes the request itself
    // incomplete, so the two error names differ.
    const struct
    {
        const char *what;
        QString verifier;
        int status;
        const char *error;
    } cases[] = {{"wrong verifier", otherVerifier, 400, "invalid_grant"},
                 {"no verifier", QString(), 400, "invalid_request"}};
    for (const auto &c : cases) {
        // Each case gets a new code, so a code used up by the case before cannot be the reason for
        // the refusal.
        const HttpResult approved = authorize(pool, {});
        const HttpResult r =
            token(pool, codeGrant(redirectQuery(approved).queryItemValue("code"), c.verifier));
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(json::text(json::parse(r.body), "error"), QString::fromLatin1(c.error)) << c.what;
    }
    EXPECT_EQ(
        json::text(
            json::parse(token(pool, "grant_type=password&client_id=" + UserPoolProcess::clientId()).body),
            "error"),
        QStringLiteral("unsupported_grant_type"));
}

// Signs out with the access token of the first session and expects the second to end too, for
// access as well as for renewal.
TEST(UserPoolApi, GlobalSignOutEndsEverySessionOfTheUser)
{
    UserPoolProcess pool(QStringList{"--hosted-user", "Google:a@b.com"} +
                         UserPoolProcess::sharedKeyArguments());
    ASSERT_TRUE(pool.running());
    const Json first = hostedTokens(pool);
    const Json second = hostedTokens(pool);

    const HttpResult user = pool.call("GetUser", Json{{"AccessToken", first["access_token"]}});
    // Shows that the token worked beforehand. Otherwise the 400 after the sign-out would prove
    // nothing.
    ASSERT_EQ(user.status, 200) << user.body.toStdString();
    EXPECT_EQ(pool.call("GlobalSignOut", Json{{"AccessToken", first["access_token"]}}).status, 200);

    for (const Json *tokens : {&first, &second}) {
        const HttpResult after = pool.call("GetUser", Json{{"AccessToken", (*tokens)["access_token"]}});
        EXPECT_EQ(after.status, 400);
        EXPECT_EQ(json::text(json::parse(after.body), "__type"), QStringLiteral("NotAuthorizedException"));
        const HttpResult refresh = pool.call(
            "InitiateAuth", Json{{"AuthFlow", "REFRESH_TOKEN_AUTH"},
                                 {"ClientId", UserPoolProcess::clientId().toStdString()},
                                 {"AuthParameters", {{"REFRESH_TOKEN", (*tokens)["refresh_token"]}}}});
        // A refresh token that outlived the sign-out could fetch new access tokens, so it must be
        // refused as well.
        EXPECT_EQ(json::text(json::parse(refresh.body), "__type"), QStringLiteral("NotAuthorizedException"));
    }
}

// Each row pairs a request with the error type the pool must give. All are answered with 400, so
// only the type tells a client what went wrong.
TEST(UserPoolApi, RefusesMalformedRequestsWithThePoolsCodes)
{
    UserPoolProcess pool(UserPoolProcess::sharedKeyArguments());
    ASSERT_TRUE(pool.running());
    const std::string client = UserPoolProcess::clientId().toStdString();
    // The pool runs here without --prevent-user-existence-errors, so the row with an unknown user
    // expects UserNotFoundException and not a challenge.
    const struct
    {
        const char *operation;
        Json body;
        const char *code;
    } cases[] = {
        {"InitiateAuth", Json{{"AuthFlow", "USER_PASSWORD_AUTH"}, {"ClientId", client}},
         "InvalidParameterException"},
        {"InitiateAuth", Json{{"AuthFlow", "USER_SRP_AUTH"}, {"ClientId", "nobody"}},
         "ResourceNotFoundException"},
        {"InitiateAuth",
         Json{{"AuthFlow", "USER_SRP_AUTH"},
              {"ClientId", client},
              {"AuthParameters", {{"USERNAME", "no@one.com"}, {"SRP_A", "2"}}}},
         "UserNotFoundException"},
        {"SignUp", Json{{"ClientId", client}, {"Username", "not-an-email"}, {"Password", "Passw0rdX"}},
         "InvalidParameterException"},
        {"RespondToAuthChallenge",
         Json{{"ClientId", client},
              {"ChallengeName", "PASSWORD_VERIFIER"},
              {"ChallengeResponses", {{"PASSWORD_CLAIM_SECRET_BLOCK", "bm9wZQ=="}}}},
         "NotAuthorizedException"},
        {"DeleteUser", Json::object(), "UnknownOperationException"},
    };
    for (const auto &c : cases) {
        const HttpResult r = pool.call(c.operation, c.body);
        EXPECT_EQ(r.status, 400) << c.operation;
        EXPECT_EQ(json::text(json::parse(r.body), "__type"), QString::fromLatin1(c.code)) << c.operation;
    }
}

// The first pool writes the folder and the second has only that folder to go by. It is given
// neither the shared key nor the hosted user, so what it knows must come from the disk.
TEST(UserPoolApi, StateFolderKeepsUsersSessionsAndKeyAcrossRestarts)
{
    QTemporaryDir state;
    Json tokens;
    Json jwks;
    {
        // Lives in its own block so that this process has ended before the next one opens the same
        // folder.
        UserPoolProcess pool({"--state-dir", state.path(), "--hosted-user", "Google:a@b.com"});
        ASSERT_TRUE(pool.running());
        tokens = hostedTokens(pool);
        jwks = json::parse(UserPoolProcess::get(pool.baseUrl() + "/.well-known/jwks.json").body);
    }
    UserPoolProcess again({"--state-dir", state.path()});
    ASSERT_TRUE(again.running());
    // The same key set after the restart means that tokens signed earlier can still be verified.
    EXPECT_EQ(json::parse(UserPoolProcess::get(again.baseUrl() + "/.well-known/jwks.json").body), jwks);
    const HttpResult renewed =
        token(again, "grant_type=refresh_token&client_id=" + UserPoolProcess::clientId() +
                         "&refresh_token=" + QUrl::toPercentEncoding(json::text(tokens, "refresh_token")));
    // A renewal needs both the session and its user, so this one status shows that both were kept.
    EXPECT_EQ(renewed.status, 200);
    // Only digests of refresh tokens are kept on disk.
    QFile file(state.filePath("userpool-state.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Looks for the token's own text in the raw file, so it would be found under whatever member
    // it was stored.
    EXPECT_FALSE(file.readAll().contains(json::text(tokens, "refresh_token").toUtf8()));
}
