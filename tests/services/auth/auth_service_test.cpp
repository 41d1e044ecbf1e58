// Password sign-in against the user-pool stand-in: the secure-remote-password login, registration
// with its code, the reset, the sentences for each refusal, the bearer token with its renewal, and
// a sign-out that leaves no session behind.

#include "config/deployment_settings.h"
#include "platform/credential_store.h"
#include "platform/preferences_store.h"
#include "services/auth/auth_network_exception.h"
#include "services/auth/auth_service.h"
#include "services/auth/cognito_client_exception.h"
#include "support/fake_clock.h"
#include "support/userpool_process.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;
using namespace std::chrono_literals;

namespace {
const QString kEmail = QStringLiteral("owner@zuvo.test");
const QString kPassword = QStringLiteral("Ledger2024x");

MemoryCredentialStore &credentials()
{
    return static_cast<MemoryCredentialStore &>(CredentialStore::instance());
}

QString message(const Json &result)
{
    return result["message"].is_string() ? json::qstr(result["message"].get<std::string>())
                                         : QStringLiteral("<null>");
}

class AuthServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pool = std::make_unique<UserPoolProcess>(QStringList{"--seed-user", kEmail + ":" + kPassword});
        ASSERT_TRUE(pool->running());
        pool->useForApp();
        AuthService::init();
        log::setSink([this](const QString &line) { logLines << line; });
    }
    void TearDown() override { AuthService::resetForTest(); }

    QString code(const QString &email, const char *which) const
    {
        return json::text(pool->codes(email), which);
    }

    std::unique_ptr<UserPoolProcess> pool;
    QStringList logLines;
};
} // namespace

TEST_F(AuthServiceTest, PasswordSignInWithTheRightAndAWrongPassword)
{
    const Json ok = zuvo::waitFor(AuthService::login("  Owner@Zuvo.TEST ", kPassword));
    ASSERT_EQ(ok["success"], true) << ok.dump();
    EXPECT_EQ(message(ok), QStringLiteral("Login successful!"));
    const Json user = ok["user"];
    EXPECT_EQ(user["email"], kEmail.toStdString());
    EXPECT_EQ(user["full_name"], "owner");
    EXPECT_EQ(user["is_verified"], true);
    EXPECT_TRUE(user["phone"].is_null());
    QStringList keys;
    for (const auto &[key, value] : user.items())
        keys << QString::fromStdString(key);
    EXPECT_EQ(keys, QStringList({"user_id", "email", "full_name", "phone", "is_verified", "created_at",
                                 "last_login", "name"}));
    EXPECT_EQ(zuvo::waitFor(AuthService::login(kEmail, kPassword))["user"]["user_id"], user["user_id"]);

    const auto token = zuvo::waitFor(AuthService::getAccessToken());
    ASSERT_TRUE(token);
    EXPECT_EQ(pool->call("GetUser", Json{{"AccessToken", json::str(*token)}}).status, 200);
    EXPECT_TRUE(zuvo::waitFor(AuthService::isLoggedIn()));

    for (const QString &wrong : {QStringLiteral("ledger2024x"), QStringLiteral("")}) {
        const Json refused = zuvo::waitFor(AuthService::login(kEmail, wrong));
        EXPECT_EQ(refused["success"], false);
        EXPECT_EQ(message(refused), QStringLiteral("Incorrect email or password."));
    }
    // Without existence errors prevented the pool names a missing user, as the login screen needs.
    EXPECT_EQ(message(zuvo::waitFor(AuthService::login("nobody@zuvo.test", kPassword))),
              QStringLiteral("No account found with this email."));

    for (const QString &line : logLines)
        EXPECT_FALSE(line.contains(kPassword) || line.contains(*token)) << line.toStdString();
}

TEST_F(AuthServiceTest, SignUpConfirmAndSignIn)
{
    const QString email = QStringLiteral("new.user@zuvo.test");
    const Json created =
        zuvo::waitFor(AuthService::signup(" New.User@zuvo.test", "Asha", "Books2025ok", "98765 43210"));
    ASSERT_EQ(created["success"], true) << created.dump();
    EXPECT_EQ(message(created), QStringLiteral("Account created successfully!"));

    EXPECT_EQ(message(zuvo::waitFor(AuthService::login(email, "Books2025ok"))),
              QStringLiteral("Email not verified. Please verify your email first."));
    EXPECT_EQ(message(zuvo::waitFor(AuthService::verifyOtp(email, "000000x"))),
              QStringLiteral("Invalid verification code. Please try again."));

    const QString firstCode = code(email, "confirmation_code");
    EXPECT_EQ(message(zuvo::waitFor(AuthService::sendOtp(email))), "OTP sent to " + email);
    const QString secondCode = code(email, "confirmation_code");
    ASSERT_EQ(secondCode.size(), 6);
    if (firstCode != secondCode) { // only the newest code counts
        EXPECT_EQ(message(zuvo::waitFor(AuthService::verifyOtp(email, firstCode))),
                  QStringLiteral("Invalid verification code. Please try again."));
    }
    EXPECT_EQ(message(zuvo::waitFor(AuthService::verifyOtp(email, secondCode))),
              QStringLiteral("Email verified successfully!"));

    const Json in = zuvo::waitFor(AuthService::login(email, "Books2025ok"));
    ASSERT_EQ(in["success"], true) << in.dump();
    EXPECT_EQ(in["user"]["phone"], "+919876543210");
    EXPECT_EQ(in["user"]["name"], "Asha");
    EXPECT_EQ(in["user"]["is_verified"], true);
}

TEST_F(AuthServiceTest, PoolRefusalsBecomeSentences)
{
    const Json exists = zuvo::waitFor(AuthService::signup(kEmail, "Dup", "Another2025", std::nullopt));
    EXPECT_EQ(message(exists), QStringLiteral("An account with this email already exists."));
    EXPECT_EQ(exists["code"], "UsernameExistsException");
    const Json weak = zuvo::waitFor(AuthService::signup("weak@zuvo.test", "Weak", "short", ""));
    EXPECT_EQ(
        message(weak),
        QStringLiteral("Password must be at least 8 characters with uppercase, lowercase, and numbers."));
    EXPECT_EQ(weak["code"], "InvalidPasswordException");
    EXPECT_EQ(message(zuvo::waitFor(AuthService::forgotPassword("ghost@zuvo.test"))),
              QStringLiteral("No account found with this email."));

    ASSERT_EQ(
        zuvo::waitFor(AuthService::signup("late@zuvo.test", "Late", "Books2025ok", std::nullopt))["success"],
        true);
    pool->expireCodes("late@zuvo.test");
    EXPECT_EQ(message(zuvo::waitFor(
                  AuthService::verifyOtp("late@zuvo.test", code("late@zuvo.test", "confirmation_code")))),
              QStringLiteral("Code has expired. Please request a new one."));

    ASSERT_EQ(zuvo::waitFor(
                  AuthService::signup("guess@zuvo.test", "Guess", "Books2025ok", std::nullopt))["success"],
              true);
    QString last;
    for (int i = 0; i < 6; ++i)
        last = message(zuvo::waitFor(AuthService::verifyOtp("guess@zuvo.test", "12345x")));
    EXPECT_EQ(last, QStringLiteral("Attempt limit exceeded. Please try again later."));
}

TEST_F(AuthServiceTest, ForgottenPasswordIsResetWithTheCode)
{
    EXPECT_EQ(message(zuvo::waitFor(AuthService::forgotPassword(" OWNER@zuvo.test"))),
              "Reset code sent to " + kEmail);
    EXPECT_EQ(message(zuvo::waitFor(AuthService::resetPassword("Fresh2025pw", "999999x"))),
              QStringLiteral("Invalid verification code. Please try again."));
    EXPECT_EQ(message(zuvo::waitFor(AuthService::resetPassword("Fresh2025pw", code(kEmail, "reset_code")))),
              QStringLiteral("Password reset successful!"));
    EXPECT_EQ(zuvo::waitFor(AuthService::login(kEmail, "Fresh2025pw"))["success"], true);
    EXPECT_EQ(message(zuvo::waitFor(AuthService::login(kEmail, kPassword))),
              QStringLiteral("Incorrect email or password."));
}

TEST_F(AuthServiceTest, ResetAfterARestartAsksToStartAgainWithoutAskingThePool)
{
    ASSERT_EQ(zuvo::waitFor(AuthService::forgotPassword(kEmail))["success"], true);
    AuthService::resetForTest(); // a new run
    AuthService::init();
    const int before = pool->requestCount("ConfirmForgotPassword");
    EXPECT_EQ(message(zuvo::waitFor(AuthService::resetPassword("Fresh2025pw", code(kEmail, "reset_code")))),
              QStringLiteral("Session expired. Please restart."));
    EXPECT_EQ(pool->requestCount("ConfirmForgotPassword"), before);
}

TEST_F(AuthServiceTest, AccessTokenIsRenewedWhenTheSessionExpired)
{
    FakeClock &clock = installFakeClock(QDateTime::currentDateTime());
    ASSERT_EQ(zuvo::waitFor(AuthService::login(kEmail, kPassword))["success"], true);
    const auto first = zuvo::waitFor(AuthService::getAccessToken());
    ASSERT_TRUE(first);
    EXPECT_EQ(zuvo::waitFor(AuthService::getAccessToken()), first);
    const int refreshesBefore = pool->requestCount("InitiateAuth");

    clock.advance(3601s);
    AuthService::resetForTest(); // also after a restart: the cached session is found
    AuthService::init();
    const auto renewed = zuvo::waitFor(AuthService::getAccessToken());
    ASSERT_TRUE(renewed);
    EXPECT_NE(*renewed, *first);
    EXPECT_EQ(pool->requestCount("InitiateAuth"), refreshesBefore + 1);
    EXPECT_TRUE(zuvo::waitFor(AuthService::isLoggedIn()));
}

TEST_F(AuthServiceTest, LogoutLeavesNoSessionInTheCredentialStore)
{
    for (bool restartedFirst : {false, true}) {
        ASSERT_EQ(zuvo::waitFor(AuthService::login(kEmail, kPassword))["success"], true);
        const auto token = zuvo::waitFor(AuthService::getAccessToken());
        ASSERT_TRUE(token);
        zuvo::waitFor(CredentialStore::instance().write("auth_token", *token)); // as the sign-in screen does
        PreferencesStore::instance().setValue("user_data", R"({"email":"owner@zuvo.test"})");
        PreferencesStore::instance().setValue("remembered_profile", R"({"email":"owner@zuvo.test"})");
        if (restartedFirst) { // no held user in this run: the cached pool session still goes
            AuthService::resetForTest();
            AuthService::init();
        }
        bool hookRan = false;
        AuthService::setSignOutHook([&hookRan] { hookRan = true; });

        zuvo::waitFor(AuthService::logout());
        AuthService::setSignOutHook({});
        EXPECT_TRUE(credentials().keys().isEmpty()) << credentials().keys().join(", ").toStdString();
        EXPECT_FALSE(PreferencesStore::instance().contains("user_data"));
        EXPECT_TRUE(PreferencesStore::instance().contains("remembered_profile"));
        EXPECT_TRUE(hookRan);
        EXPECT_FALSE(zuvo::waitFor(AuthService::isLoggedIn()));
        EXPECT_EQ(zuvo::waitFor(AuthService::getAccessToken()), std::nullopt);
        // The pool revoked it too, so a copy of the token is worthless.
        EXPECT_EQ(pool->call("GetUser", Json{{"AccessToken", json::str(*token)}}).status, 400);
    }
}

TEST_F(AuthServiceTest, NothingWorksBeforeInitAndNothingThrows)
{
    AuthService::resetForTest();
    EXPECT_EQ(message(zuvo::waitFor(AuthService::login(kEmail, kPassword))),
              QStringLiteral("Something went wrong. Please try again."));
    EXPECT_EQ(message(zuvo::waitFor(AuthService::forgotPassword(kEmail))),
              QStringLiteral("Something went wrong. Please try again."));
    EXPECT_EQ(zuvo::waitFor(AuthService::getAccessToken()), std::nullopt);
    EXPECT_FALSE(zuvo::waitFor(AuthService::isLoggedIn()));
    zuvo::waitFor(AuthService::logout());
}

TEST_F(AuthServiceTest, UnreachablePoolIsNoInternet)
{
    const QString gone = pool->baseUrl() + "/";
    pool.reset();
    DeploymentSettings::setOverride(settings::kUserPoolEndpoint, gone);
    AuthService::init();
    EXPECT_EQ(message(zuvo::waitFor(AuthService::login(kEmail, kPassword))),
              QStringLiteral("No internet connection. Please check your network and try again."));
}

TEST(AuthServiceText, FriendlyErrors)
{
    using Kind = AuthNetworkException::Kind;
    const struct
    {
        std::function<void()> raise;
        const char *sentence;
    } cases[] = {
        {[] { throw AuthNetworkException(Kind::Socket, "Host unreachable"); },
         "No internet connection. Please check your network and try again."},
        {[] { throw std::runtime_error("read: Connection reset by peer"); },
         "No internet connection. Please check your network and try again."},
        {[] { throw AuthNetworkException(Kind::Timeout, "slow"); },
         "The request timed out. Please try again."},
        {[] { throw std::runtime_error("TimeoutException after 30s"); },
         "The request timed out. Please try again."},
        {[] { throw AuthNetworkException(Kind::Tls, "bad certificate"); },
         "Secure connection failed. Check your system clock and certificates."},
        {[] { throw std::runtime_error("CERTIFICATE_VERIFY_FAILED"); },
         "Secure connection failed. Check your system clock and certificates."},
        {[] { const Json broken = Json::parse("{oops"); },
         "Server returned an unexpected response. Please try again."},
        {[] { throw AuthNetworkException(Kind::Http, "HttpException: the user pool answered 502"); },
         "Server is unreachable right now. Please try again in a moment."},
        {[] { throw std::logic_error("Call AuthService.init() in main()."); },
         "Something went wrong. Please try again."},
    };
    for (const auto &c : cases) {
        try {
            c.raise();
            ADD_FAILURE() << "no exception for " << c.sentence;
        } catch (const std::exception &e) {
            EXPECT_EQ(AuthService::friendlyError(e), QString::fromUtf8(c.sentence)) << e.what();
        }
    }
    EXPECT_EQ(
        AuthService::_cognitoErrorMessage(CognitoClientException("TooManyRequestsException", "slow down")),
        QStringLiteral("Too many attempts. Please wait and try again."));
    EXPECT_EQ(AuthService::_cognitoErrorMessage(
                  CognitoClientException("PasswordResetRequiredException", "Reset it")),
              QStringLiteral("Reset it"));
}

TEST(AuthServiceText, FormatsPhonesInInternationalForm)
{
    const struct
    {
        const char *typed, *formatted;
    } cases[] = {{"98765 43210", "+919876543210"},     {"919876543210", "+919876543210"},
                 {"+91 98765 43210", "+919876543210"}, {"+4420794601234", "+4420794601234"},
                 {"+12025550123", "+12025550123"},     {"12345", "+9112345"}};
    for (const auto &c : cases)
        EXPECT_EQ(AuthService::_formatPhone(c.typed), QString::fromLatin1(c.formatted)) << c.typed;
}
