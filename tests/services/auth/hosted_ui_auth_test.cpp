// Hosted sign-in with PKCE: the verifier and challenge, the callback checks, the code exchange
// against the user-pool stand-in (through a fake web-authentication plug-in that follows the
// hosted page's redirect), what is stored, and the renewal 300 seconds before expiry.

#include "config/deployment_settings.h"
#include "platform/credential_store.h"
#include "platform/plugin_channels.h"
#include "platform/preferences_store.h"
#include "services/auth/hosted_ui_auth.h"
#include "support/fake_clock.h"
#include "support/fake_plugins.h"
#include "support/userpool_process.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QRegularExpression>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;
using namespace std::chrono_literals;

namespace {
MemoryCredentialStore &memoryCredentials()
{
    return static_cast<MemoryCredentialStore &>(CredentialStore::instance());
}

// The web-authentication plug-in: opens the page (here: asks the stand-in) and answers the address
// the browser was sent back to, after `edit` had its way with it.
void browserFollows(FakePluginRegistry &plugins, std::function<QString(QString)> edit = {})
{
    plugins.channel(channels::kWebAuth).answerWith("authenticate", [edit](const QVariant &arguments) {
        const QVariantMap args = arguments.toMap();
        EXPECT_EQ(args.value("callbackUrlScheme").toString(), QStringLiteral("zuvolink"));
        const QString location =
            QString::fromUtf8(UserPoolProcess::get(args.value("url").toString()).location);
        return QVariant(edit ? edit(location) : location);
    });
}

QString withParam(QString url, const QString &name, const QString &value)
{
    QUrl u(url);
    QUrlQuery q(u);
    q.removeAllQueryItems(name);
    q.addQueryItem(name, value);
    u.setQuery(q);
    return u.toString(QUrl::FullyEncoded);
}

bool nothingStored()
{
    return memoryCredentials().keys().isEmpty() && PreferencesStore::instance().keys().isEmpty();
}

struct CapturedLog
{
    CapturedLog()
    {
        log::setSink([this](const QString &line) { lines << line; });
    }
    QStringList lines;
};
} // namespace

TEST(HostedUiPkce, ChallengeMatchesRfc7636)
{
    EXPECT_EQ(HostedUiAuth::_s256Challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
    static const QRegularExpression urlSafe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    for (const auto &[bytes, length] : {std::pair{32, 43}, std::pair{16, 22}}) {
        const QString value = HostedUiAuth::_randomUrlSafe(bytes);
        EXPECT_EQ(value.size(), length);
        EXPECT_TRUE(urlSafe.match(value).hasMatch()) << value.toStdString();
        EXPECT_NE(value, HostedUiAuth::_randomUrlSafe(bytes));
    }
}

TEST(HostedUiPkce, DecodesOnlyWellFormedTokens)
{
    const QString payload =
        QString::fromLatin1(QByteArray(R"({"sub":"abc","email":"x@y.in"})")
                                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    EXPECT_EQ(HostedUiAuth::decodeJwtPayload("h." + payload + ".s")["email"], "x@y.in");
    const QString notObject =
        QString::fromLatin1(QByteArray("[1,2]").toBase64(QByteArray::Base64UrlEncoding));
    for (const QString &bad : {"h." + payload, "h." + payload + ".s.t", QStringLiteral("h.!!!.s"),
                               "h." + notObject + ".s", QStringLiteral("")})
        EXPECT_TRUE(HostedUiAuth::decodeJwtPayload(bad).empty()) << bad.toStdString();
}

TEST(HostedUiPkce, ErrorSentences)
{
    const struct
    {
        const char *body, *sentence;
    } tokenCases[] = {
        {R"({"error":"invalid_grant"})", "That Google sign-in expired. Please try again."},
        {R"({"error":"invalid_client"})", "Sign-in failed (invalid_client)."},
        {R"({"error":""})", "Could not complete Google sign-in. Please try again."},
        {"<html>busy</html>", "Could not complete Google sign-in. Please try again."},
    };
    for (const auto &c : tokenCases)
        EXPECT_EQ(HostedUiAuth::_tokenErrorMessage(c.body, "Google"), QString::fromUtf8(c.sentence))
            << c.body;

    const struct
    {
        const char *text, *sentence;
    } idpCases[] = {
        {"Already found an entry for username AliasExistsException",
         "An account with this email already exists. Sign in with your password instead, or contact support "
         "to link Apple."},
        {"user already exists",
         "An account with this email already exists. Sign in with your password instead, or "
         "contact support to link Apple."},
        {"Attributes did not conform to the schema", "Apple did not share all required profile details."},
        {"access_denied", "access_denied"},
    };
    for (const auto &c : idpCases)
        EXPECT_EQ(HostedUiAuth::_friendlyIdpError(c.text, "Apple"), QString::fromUtf8(c.sentence)) << c.text;
}

class HostedSignIn : public ::testing::Test
{
protected:
    void start(QStringList arguments)
    {
        pool = std::make_unique<UserPoolProcess>(arguments);
        ASSERT_TRUE(pool->running());
        pool->useForApp();
    }
    std::unique_ptr<UserPoolProcess> pool;
    FakePluginRegistry plugins;
};

TEST_F(HostedSignIn, SignsInAndStoresTheHostedSession)
{
    start({"--hosted-user", "Google: Ravi.K@Example.com :Ravi Kumar:none"});
    FakeClock &clock = installFakeClock();
    browserFollows(plugins);
    CapturedLog log;

    const Json result = zuvo::waitFor(HostedUiAuth::signIn("Google", "Google"));
    ASSERT_TRUE(result["success"].get<bool>()) << result.dump();
    EXPECT_EQ(result["message"], "Signed in with Google");
    const Json user = result["user"];
    EXPECT_EQ(user["email"], "ravi.k@example.com");
    EXPECT_EQ(user["full_name"], "Ravi Kumar");
    EXPECT_EQ(user["is_verified"], false); // no email_verified claim
    EXPECT_TRUE(user["avatar_url"].is_null());
    EXPECT_GE(user["user_id"].get<qint64>(), 0);
    QStringList keys;
    for (const auto &[key, value] : user.items())
        keys << QString::fromStdString(key);
    EXPECT_EQ(keys, QStringList({"user_id", "email", "full_name", "name", "phone", "is_verified",
                                 "avatar_url", "created_at", "last_login"}));

    const QString idToken = json::text(result, "access_token");
    EXPECT_EQ(HostedUiAuth::decodeJwtPayload(idToken)["token_use"], "id");
    const auto refresh = zuvo::waitFor(CredentialStore::instance().read("federated_refresh_token"));
    ASSERT_TRUE(refresh && !refresh->isEmpty());
    EXPECT_EQ(PreferencesStore::instance().text("federated_provider"), QStringLiteral("google"));
    EXPECT_EQ(
        QDateTime::fromString(PreferencesStore::instance().text("federated_expires_at"), Qt::ISODateWithMs),
        clock.now().addSecs(3600));

    // The authorize request carried PKCE S256, and nothing secret reached the log.
    const QUrlQuery sent(
        QUrl(plugins.channel(channels::kWebAuth).calls.at(0).arguments.toMap().value("url").toString()));
    EXPECT_EQ(sent.queryItemValue("code_challenge_method"), QStringLiteral("S256"));
    EXPECT_EQ(sent.queryItemValue("redirect_uri", QUrl::FullyDecoded), QStringLiteral("zuvolink://callback"));
    EXPECT_EQ(sent.queryItemValue("scope", QUrl::FullyDecoded), QStringLiteral("openid email profile"));
    for (const QString &line : log.lines) {
        EXPECT_FALSE(line.contains(idToken) || line.contains(*refresh)) << line.toStdString();
        EXPECT_FALSE(line.contains(QRegularExpression("code=|code_verifier"))) << line.toStdString();
    }
}

TEST_F(HostedSignIn, WrongStateIsRefusedWithoutATokenRequest)
{
    start({"--hosted-user", "Google:a@b.com"});
    browserFollows(plugins,
                   [](QString location) { return withParam(location, "state", "not-the-one-sent"); });
    const Json result = zuvo::waitFor(HostedUiAuth::signIn("Google", "Google"));
    EXPECT_EQ(result["success"], false);
    EXPECT_EQ(result["message"], "Sign-in could not be verified. Please try again.");
    EXPECT_EQ(pool->requestCount("oauth2/token"), 0);
    EXPECT_TRUE(nothingStored());
}

TEST_F(HostedSignIn, CancelledSessionStoresNothing)
{
    start({});
    for (const char *code : {"CANCELED", "CANCELLED"}) {
        plugins.channel(channels::kWebAuth).failWith("authenticate", code);
        const Json result = zuvo::waitFor(HostedUiAuth::signIn("SignInWithApple", "Apple"));
        EXPECT_EQ(result["success"], false);
        EXPECT_EQ(result["cancelled"], true);
        EXPECT_TRUE(result["message"].is_null());
        EXPECT_TRUE(nothingStored());
    }
    plugins.channel(channels::kWebAuth).failWith("authenticate", "The browser could not be opened");
    EXPECT_EQ(zuvo::waitFor(HostedUiAuth::signIn("SignInWithApple", "Apple"))["message"],
              "Could not open the Apple sign-in page.");
}

TEST_F(HostedSignIn, FailedCallbacksAndExchangesGiveTheirSentences)
{
    start({"--hosted-user", "Google:a@b.com", "--hosted-user", "SignInWithApple:"});
    const struct
    {
        const char *provider, *label;
        std::function<QString(QString)> edit;
        const char *sentence;
    } cases[] = {
        {"Google", "Google",
         [](QString) {
             return QStringLiteral(
                 "zuvolink://callback?error=invalid_request&error_description=AliasExistsException+for+user");
         },
         "An account with this email already exists. Sign in with your password instead, or contact support "
         "to link Google."},
        {"Google", "Google", [](QString l) { return withParam(l, "code", "made-up-code"); },
         "That Google sign-in expired. Please try again."},
        {"Google", "Google", [](QString l) { return withParam(l, "code", ""); },
         "No authorization code returned by Google."},
        {"SignInWithApple", "Apple", {}, "Apple did not share an email address."},
    };
    for (const auto &c : cases) {
        browserFollows(plugins, c.edit);
        const Json result = zuvo::waitFor(HostedUiAuth::signIn(c.provider, c.label));
        EXPECT_EQ(result["success"], false) << c.sentence;
        EXPECT_EQ(result["message"], c.sentence);
        EXPECT_TRUE(nothingStored()) << c.sentence;
    }
}

TEST_F(HostedSignIn, UnreachableTokenEndpointIsNoInternet)
{
    start({});
    const QString gone = pool->baseUrl();
    pool.reset();
    DeploymentSettings::setOverride(settings::kHostedUiDomain, gone);
    plugins.channel(channels::kWebAuth).answerWith("authenticate", [](const QVariant &arguments) {
        const QUrlQuery sent(QUrl(arguments.toMap().value("url").toString()));
        return QVariant("zuvolink://callback?code=c&state=" + sent.queryItemValue("state"));
    });
    EXPECT_EQ(zuvo::waitFor(HostedUiAuth::signIn("Google", "Google"))["message"],
              "No internet connection. Please check your network and try again.");
    EXPECT_TRUE(nothingStored());
}

TEST_F(HostedSignIn, CurrentTokenRenewsOnlyInsideTheLastFiveMinutes)
{
    start({"--hosted-user", "Google:a@b.com"});
    FakeClock &clock = installFakeClock();
    browserFollows(plugins);
    const Json result = zuvo::waitFor(HostedUiAuth::signIn("Google", "Google"));
    ASSERT_TRUE(result["success"].get<bool>());
    const QString first = json::text(result, "access_token");
    zuvo::waitFor(CredentialStore::instance().write("auth_token", first)); // the caller stores it

    clock.advance(std::chrono::seconds(3600 - 301));
    EXPECT_EQ(zuvo::waitFor(HostedUiAuth::currentToken()), std::optional<QString>(first));
    EXPECT_EQ(pool->requestCount("oauth2/token"), 1);

    clock.advance(2s); // 299 seconds left
    const auto renewed = zuvo::waitFor(HostedUiAuth::currentToken());
    ASSERT_TRUE(renewed);
    EXPECT_NE(*renewed, first);
    EXPECT_EQ(pool->requestCount("oauth2/token"), 2);
    EXPECT_EQ(zuvo::waitFor(CredentialStore::instance().read("auth_token")), renewed);
    EXPECT_EQ(
        QDateTime::fromString(PreferencesStore::instance().text("federated_expires_at"), Qt::ISODateWithMs),
        clock.now().addSecs(3600));
    EXPECT_EQ(zuvo::waitFor(HostedUiAuth::currentToken()), renewed); // fresh again: no further request
    EXPECT_EQ(pool->requestCount("oauth2/token"), 2);
}

TEST_F(HostedSignIn, RefusedRenewalAnswersNoneAndKeepsTheKeys)
{
    start({});
    CapturedLog log;
    zuvo::waitFor(CredentialStore::instance().write("federated_refresh_token", "revoked-or-unknown"));
    zuvo::waitFor(CredentialStore::instance().write("auth_token", "old"));
    EXPECT_EQ(zuvo::waitFor(HostedUiAuth::currentToken()), std::nullopt); // no expiry stored: renew
    EXPECT_TRUE(memoryCredentials().contains("federated_refresh_token"));
    ASSERT_FALSE(log.lines.isEmpty());
    EXPECT_TRUE(log.lines.last().startsWith("Hosted UI refresh failed (400): "))
        << log.lines.last().toStdString();
    EXPECT_FALSE(log.lines.last().contains("revoked-or-unknown"));

    zuvo::waitFor(CredentialStore::instance().remove("federated_refresh_token"));
    EXPECT_EQ(zuvo::waitFor(HostedUiAuth::currentToken()), std::nullopt); // no hosted session at all
}

TEST(HostedSignInAddress, PlainHttpPageElsewhereIsNeverOpened)
{
    FakePluginRegistry plugins;
    plugins.channel(channels::kWebAuth).answer("authenticate", "zuvolink://callback?code=c&state=s");
    DeploymentSettings::setOverride(settings::kHostedUiDomain, "http://auth.example.com");
    const Json result = zuvo::waitFor(HostedUiAuth::signIn("Google", "Google"));
    EXPECT_EQ(result["message"], "Could not open the Google sign-in page.");
    EXPECT_TRUE(plugins.channel(channels::kWebAuth).calls.isEmpty());
}
