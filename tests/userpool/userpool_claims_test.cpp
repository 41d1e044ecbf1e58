// The user-pool stand-in's tokens carry what a real pool that signs in by e-mail puts there: the
// user named by its `sub` (the USER_ID_FOR_SRP of its sign-in), the e-mail in the ID token, one
// event id per sign-in, the nonce the hosted page was given; and its password change, token
// revocation and discovery document answer as the pool's own.

#include "services/auth/hosted_ui_auth.h"
#include "services/auth/srp_client.h"
#include "support/userpool_process.h"

#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Written in mixed case on purpose: the ID token is expected to carry this address in lower case.
const QString kClaimsUser = QStringLiteral("Meera@Example.com");
const QString kClaimsPassword = QStringLiteral("Passw0rdOk");
// The hosted page is given only the S256 challenge made from this text. The text itself goes to
// the token endpoint, which compares the two.
const QString kClaimsVerifier = QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk");

// Decodes only the payload and does not check the signature. It needs a JSON string, so a missing
// token ends in an exception rather than in empty claims.
Json claimsOf(const Json &jwt)
{
    return HostedUiAuth::decodeJwtPayload(QString::fromStdString(jwt.get<std::string>()));
}

// What a sign-in of any kind hands to the shared test. The ID and access tokens are kept as
// decoded claims, while the refresh token stays as sent because it has to go back to the pool for
// a renewal.
struct IssuedTokens
{
    Json id, access;
    std::string refresh;
    std::string expectedUsername; // what both tokens must name the user by
    std::string expectedNonce;    // empty: none
};

// Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. A bad
// status is therefore reported together with the body, and parsing still follows.
Json replyOf(const HttpResult &r)
{
    EXPECT_EQ(r.status, 200) << r.body.toStdString();
    return json::parse(r.body);
}

// Signs in with SRP in two calls: the first gets the challenge, the second answers it with the
// same client.
IssuedTokens passwordSignIn(const UserPoolProcess &pool)
{
    const SrpClient srp;
    const Json started =
        replyOf(pool.call(QStringLiteral("InitiateAuth"), UserPoolProcess::srpStart(kClaimsUser, srp)));
    const Json parameters = started["ChallengeParameters"];
    const Json answer = replyOf(pool.call(QStringLiteral("RespondToAuthChallenge"),
                                          UserPoolProcess::srpAnswer(parameters, srp, kClaimsPassword)));
    const Json result = answer["AuthenticationResult"];
    // The expected name comes from the challenge, not from a token, so the test compares the
    // tokens with something the pool said earlier. The nonce is empty because no hosted page took
    // part.
    return {claimsOf(result["IdToken"]), claimsOf(result["AccessToken"]), result["RefreshToken"],
            parameters["USER_ID_FOR_SRP"], ""};
}

// Signs in through the hosted page: the approval comes back as a redirect carrying a code, and the
// code is then traded for tokens together with the verifier.
IssuedTokens hostedSignIn(const UserPoolProcess &pool, const QString &nonce)
{
    QUrlQuery q;
    q.addQueryItem("response_type", "code");
    q.addQueryItem("client_id", UserPoolProcess::clientId());
    q.addQueryItem("redirect_uri", QUrl::toPercentEncoding("zuvolink://callback"));
    q.addQueryItem("identity_provider", "Google");
    q.addQueryItem("code_challenge_method", "S256");
    q.addQueryItem("code_challenge", HostedUiAuth::_s256Challenge(kClaimsVerifier));
    q.addQueryItem("state", "st4te");
    // Without a nonce the parameter is left out altogether, not sent empty, so the test can expect
    // the claim to be absent.
    if (!nonce.isEmpty())
        q.addQueryItem("nonce", nonce);
    const HttpResult approved =
        UserPoolProcess::get(pool.baseUrl() + "/oauth2/authorize?" + q.toString(QUrl::FullyEncoded));
    // The redirect is read, not followed: the code sits in the query of its address, which belongs
    // to the app and not to a web server.
    EXPECT_EQ(approved.status, 302);
    const QString code = QUrlQuery(QUrl(QString::fromUtf8(approved.location)).query()).queryItemValue("code");
    const Json tokens = replyOf(UserPoolProcess::post(
        pool.baseUrl() + "/oauth2/token",
        ("grant_type=authorization_code&client_id=" + UserPoolProcess::clientId() + "&code=" + code +
         "&redirect_uri=zuvolink%3A%2F%2Fcallback&code_verifier=" + kClaimsVerifier)
            .toUtf8()));
    const Json id = claimsOf(tokens["id_token"]);
    // A federated user is named by its provider and id, as the pool names it.
    EXPECT_TRUE(QString::fromStdString(id.value("cognito:username", "")).startsWith("Google_"));
    // The expected name is read from the ID token, so for hosted sign-ins the comparison that
    // matters is whether the access token gives the same name. Its form was checked just above.
    return {id, claimsOf(tokens["access_token"]), tokens["refresh_token"], id["cognito:username"],
            nonce.toStdString()};
}

// One way to sign in, used as the parameter of UserPoolClaims. The name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct SignInKind
{
    const char *name;
    // A plain function pointer, so a lambda stored here must not capture anything.
    IssuedTokens (*signIn)(const UserPoolProcess &pool);
    std::string emailInIdToken;
};

class UserPoolClaims : public ::testing::TestWithParam<SignInKind>
{
protected:
    void SetUp() override
    {
        // Both a password user and a hosted user are set up, so every kind of sign-in runs against
        // the same pool settings. The hosted user is written as provider:address:name.
        pool = std::make_unique<UserPoolProcess>(
            QStringList{"--seed-user", kClaimsUser + ':' + kClaimsPassword, "--hosted-user",
                        "Google:ravi@example.com:Ravi Kumar"} +
            UserPoolProcess::sharedKeyArguments());
        // A fatal failure in SetUp makes gtest skip the test body, so no test talks to a pool that
        // did not start.
        ASSERT_TRUE(pool->running());
    }
    std::unique_ptr<UserPoolProcess> pool;
};

} // namespace

// Runs once for each kind of sign-in and holds the two tokens against each other and against what
// that kind expects.
TEST_P(UserPoolClaims, TokensNameTheUserAsARealPoolDoes)
{
    const IssuedTokens issued = GetParam().signIn(*pool);
    const Json &id = issued.id, &access = issued.access;
    EXPECT_EQ(access["username"], issued.expectedUsername);
    EXPECT_EQ(id["cognito:username"], issued.expectedUsername);
    EXPECT_EQ(access["sub"], id["sub"]);
    // The address belongs in the ID token alone. The access token must neither use it as the
    // user's name nor carry it as a claim.
    EXPECT_NE(access["username"], GetParam().emailInIdToken) << "never the e-mail";
    EXPECT_EQ(id["email"], GetParam().emailInIdToken);
    EXPECT_FALSE(access.contains("email"));
    EXPECT_EQ(id["token_use"], "id");
    EXPECT_EQ(access["token_use"], "access");
    // Checked first because the next line reads the claim from a constant value, where a missing
    // key must not be looked up.
    ASSERT_TRUE(id.contains("event_id"));
    EXPECT_EQ(id["event_id"], access["event_id"]);
    // Works in both directions: a nonce that was sent must come back, and one that was not sent
    // must not appear.
    EXPECT_EQ(id.contains("nonce"), !issued.expectedNonce.empty());
    if (!issued.expectedNonce.empty())
        EXPECT_EQ(id["nonce"], issued.expectedNonce);

    // A renewal keeps the name and is no new sign-in event.
    const Json renewed = replyOf(pool->call(QStringLiteral("InitiateAuth"),
                                            Json{{"AuthFlow", "REFRESH_TOKEN_AUTH"},
                                                 {"ClientId", UserPoolProcess::clientId().toStdString()},
                                                 {"AuthParameters", {{"REFRESH_TOKEN", issued.refresh}}}}));
    // The renewed access token is compared with the name from the first sign-in. It must lack
    // event_id, since that claim marks a sign-in and a renewal is none.
    const Json renewedAccess = claimsOf(renewed["AuthenticationResult"]["AccessToken"]);
    EXPECT_EQ(renewedAccess["username"], issued.expectedUsername);
    EXPECT_FALSE(renewedAccess.contains("event_id"));
}

// The two hosted kinds differ only in the nonce. Their lambdas fix that argument, so hostedSignIn
// fits the one-argument pointer in SignInKind.
INSTANTIATE_TEST_SUITE_P(Kinds, UserPoolClaims,
                         ::testing::Values(SignInKind{"Password", passwordSignIn, "meera@example.com"},
                                           SignInKind{"HostedWithNonce",
                                                      [](const UserPoolProcess &pool) {
                                                          return hostedSignIn(pool, "n-0S6_WzA2Mj");
                                                      },
                                                      "ravi@example.com"},
                                           SignInKind{"HostedWithoutNonce",
                                                      [](const UserPoolProcess &pool) {
                                                          return hostedSignIn(pool, {});
                                                      },
                                                      "ravi@example.com"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Each refused try has a single thing wrong: first the old password with a good new one, then the
// new password with the right old one. That way each error type can be traced to its cause.
TEST(UserPoolAccount, ChangePasswordNeedsTheOldOneAndThePolicy)
{
    UserPoolProcess pool(QStringList{"--seed-user", kClaimsUser + ':' + kClaimsPassword} +
                         UserPoolProcess::sharedKeyArguments());
    ASSERT_TRUE(pool.running());
    const Json tokens = json::parse(pool.signIn(kClaimsUser, kClaimsPassword).body)["AuthenticationResult"];
    // Gives "ok" or the pool's error type, so one comparison covers both outcomes. All three calls
    // use the access token from the sign-in above.
    const auto change = [&](const char *previous, const char *proposed) {
        const HttpResult r =
            pool.call(QStringLiteral("ChangePassword"), Json{{"AccessToken", tokens["AccessToken"]},
                                                             {"PreviousPassword", previous},
                                                             {"ProposedPassword", proposed}});
        return r.status == 200 ? std::string("ok") : json::parse(r.body).value("__type", "");
    };
    EXPECT_EQ(change("Wrong0ne", "NewPassw0rd"), "NotAuthorizedException");
    EXPECT_EQ(change("Passw0rdOk", "short"), "InvalidPasswordException");
    // Has to come last of the three, because from here on the old password no longer counts as the
    // previous one.
    EXPECT_EQ(change("Passw0rdOk", "NewPassw0rd"), "ok");

    EXPECT_EQ(pool.signIn(kClaimsUser, kClaimsPassword).status, 400);
    EXPECT_EQ(pool.signIn(kClaimsUser, QStringLiteral("NewPassw0rd")).status, 200);
}

// Two sign-ins of the same user give two sessions. Revoking the first must end its access and
// refresh tokens and leave the second alone.
TEST(UserPoolAccount, RevokeTokenEndsItsSessionAndNoOther)
{
    UserPoolProcess pool(QStringList{"--seed-user", kClaimsUser + ':' + kClaimsPassword} +
                         UserPoolProcess::sharedKeyArguments());
    ASSERT_TRUE(pool.running());
    const Json first = json::parse(pool.signIn(kClaimsUser, kClaimsPassword).body)["AuthenticationResult"];
    const Json second = json::parse(pool.signIn(kClaimsUser, kClaimsPassword).body)["AuthenticationResult"];
    const auto revoke = [&](const Json &token, const QString &client) {
        const HttpResult r = pool.call(QStringLiteral("RevokeToken"),
                                       Json{{"Token", token}, {"ClientId", client.toStdString()}});
        return r.status == 200 ? std::string("ok") : json::parse(r.body).value("__type", "");
    };
    const auto userStatus = [&](const Json &tokens) {
        return pool.call(QStringLiteral("GetUser"), Json{{"AccessToken", tokens["AccessToken"]}}).status;
    };

    EXPECT_EQ(revoke(first["RefreshToken"], QStringLiteral("another-client")), "ResourceNotFoundException");
    EXPECT_EQ(revoke(first["AccessToken"], UserPoolProcess::clientId()), "UnsupportedTokenTypeException");
    // The two refused calls, one for a foreign client and one with an access token, must not have
    // ended the session. Without this check the 400 further down could come from either of them.
    EXPECT_EQ(userStatus(first), 200);
    EXPECT_EQ(revoke(first["RefreshToken"], UserPoolProcess::clientId()), "ok");
    // Revoking a token that is already revoked gives the same answer as the first time.
    EXPECT_EQ(revoke(first["RefreshToken"], UserPoolProcess::clientId()), "ok") << "again, alike";

    EXPECT_EQ(userStatus(first), 400) << "its access token goes with it";
    EXPECT_EQ(userStatus(second), 200);
    const HttpResult renewal = pool.call(
        QStringLiteral("InitiateAuth"), Json{{"AuthFlow", "REFRESH_TOKEN_AUTH"},
                                             {"ClientId", UserPoolProcess::clientId().toStdString()},
                                             {"AuthParameters", {{"REFRESH_TOKEN", first["RefreshToken"]}}}});
    // With its refresh token revoked, the first session cannot be renewed either.
    EXPECT_EQ(renewal.status, 400);
}

// The document is fetched from below the issuer's own address, made of the base address and the
// pool id, and must name that same issuer. Clients compare the two.
TEST(UserPoolAccount, DiscoveryDocumentNamesTheIssuerItsPageAndKeys)
{
    UserPoolProcess pool(UserPoolProcess::sharedKeyArguments());
    ASSERT_TRUE(pool.running());
    const QString issuer = pool.baseUrl() + "/" + UserPoolProcess::poolId();
    const HttpResult r = UserPoolProcess::get(issuer + "/.well-known/openid-configuration");
    const Json doc = replyOf(r);
    EXPECT_EQ(doc["issuer"], issuer.toStdString());
    EXPECT_EQ(doc["authorization_endpoint"], (pool.baseUrl() + "/oauth2/authorize").toStdString());
    EXPECT_EQ(doc["token_endpoint"], (pool.baseUrl() + "/oauth2/token").toStdString());
    EXPECT_EQ(doc["code_challenge_methods_supported"], Json::array({"S256"}));
    // Follows the address the document gives instead of building it here, so a wrong jwks_uri
    // fails even if the keys are served elsewhere.
    const HttpResult keys = UserPoolProcess::get(QString::fromStdString(doc["jwks_uri"].get<std::string>()));
    EXPECT_EQ(keys.status, 200);
    EXPECT_FALSE(json::parse(keys.body)["keys"].empty());
}
