// What the sign-in door accepts as an address, how the hosted page's addresses are made from the
// domain setting, and what of a reply body may reach the log.

#include "config/deployment_settings.h"
#include "services/auth/auth_http.h"
#include "services/auth/cognito_config.h"

#include <gtest/gtest.h>

using namespace zuvo;

TEST(AuthHttp, SecretsTravelOverTlsExceptToThisMachine)
{
    const struct
    {
        const char *url;
        bool safe;
    } cases[] = {{"https://auth.example.com/oauth2/token", true},
                 {"http://127.0.0.1:9231/", true},
                 {"http://localhost:9231/", true},
                 {"http://[::1]:9231/", true},
                 {"http://auth.example.com/oauth2/token", false},
                 {"http://10.0.0.5/", false},
                 {"ftp://127.0.0.1/", false}};
    for (const auto &c : cases)
        EXPECT_EQ(AuthHttp::isSafeAddress(QUrl(c.url)), c.safe) << c.url;
}

TEST(AuthHttp, HostedPageAddressesComeFromTheDomain)
{
    const struct
    {
        const char *domain, *authorize, *token;
    } cases[] = {
        {"zuvo.auth.ap-south-1.amazoncognito.com",
         "https://zuvo.auth.ap-south-1.amazoncognito.com/oauth2/authorize",
         "https://zuvo.auth.ap-south-1.amazoncognito.com/oauth2/token"},
        {"http://127.0.0.1:9231/", "http://127.0.0.1:9231/oauth2/authorize",
         "http://127.0.0.1:9231/oauth2/token"},
    };
    for (const auto &c : cases) {
        DeploymentSettings::setOverride(settings::kHostedUiDomain, c.domain);
        EXPECT_EQ(CognitoConfig::authorizeUrl().toString(), QString::fromLatin1(c.authorize));
        EXPECT_EQ(CognitoConfig::tokenUrl().toString(), QString::fromLatin1(c.token));
    }
}

TEST(AuthHttp, LoggedBodiesAreShortAndMasked)
{
    const QByteArray jwt = "eyJhbGciOiJSUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.c2lnbmF0dXJlc2lnbmF0dXJl";
    const QString logged = AuthHttp::truncatedBody(R"({"error":"invalid_grant","id_token":")" + jwt + "\"}");
    EXPECT_FALSE(logged.contains(QString::fromLatin1(jwt)));
    EXPECT_TRUE(logged.contains("invalid_grant"));

    const QString longBody = AuthHttp::truncatedBody(QByteArray(5000, 'x'));
    EXPECT_EQ(longBody.size(), 201);
    EXPECT_TRUE(longBody.endsWith(QStringLiteral("…")));
}
