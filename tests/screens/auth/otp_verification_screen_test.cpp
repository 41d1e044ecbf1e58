// The code verification screen on the user-pool stand-in: the six-digit check, the back chip, the
// hint that returns until a new code is asked for, and closing with true for a signed-in opener.

#include "auth_screen_fixture.h"
#include "platform/preferences_store.h"
#include "screens/auth/otp_verification_screen_state.h"
#include "screens/main/app_navigator.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/wait_for.h"

#include <QSignalSpy>
#include <QTest>

using namespace zuvo;
using namespace zuvo::test;

namespace {

class OtpVerificationScreen : public AuthScreenTest
{
protected:
    void SetUp() override
    {
        AuthScreenTest::SetUp();
        startPool();
        email = uniqueEmail("verify");
        ASSERT_TRUE(
            json::flag(zuvo::waitFor(AuthService::signup(email, "V", kPassword, std::nullopt)), "success"));
    }
    QString code() const { return json::text(pool->codes(email), "confirmation_code"); }
    // Typing six digits is enough to start the check: the tests that enter a full code never click
    // the verify button. Focus is forced first because the keys go to the window, not to the item.
    void enterCode(const QString &digits)
    {
        QQuickItem *input = item("codeInput");
        ASSERT_NE(input, nullptr);
        input->forceActiveFocus();
        test::typeKeys(input->window(), digits);
        settle(2);
    }
    QObject *state() const { return top()->property("screenState").value<QObject *>(); }
    void failOnce()
    {
        // The wrong code must never match the mailed one, so "222222" is used in the one case
        // where the pool gave out "111111".
        enterCode(code() == "111111" ? "222222" : "111111");
        until([&] { return !state()->property("verifying").toBool(); }, "the refusal");
        settle();
    }
    QString email;
};

TEST_F(OtpVerificationScreen, FiveDigitsAreRefusedBeforeAnythingIsSent)
{
    open("otpVerification", {{"email", email}, {"returnToLogin", true}});
    EXPECT_TRUE(item("codeInput")->hasActiveFocus());
    enterCode("12345");
    click("verifyButton");
    EXPECT_EQ(snacks->shown, QStringList{"error: Please enter a valid 6-digit OTP"});
    EXPECT_EQ(pool->requestCount("ConfirmSignUp"), 0);
    EXPECT_EQ(item("authBackChip"), nullptr) << "the only page has no way back";
}

TEST_F(OtpVerificationScreen, TheHintComesBackAfterCloseAndTheCountStartsAgainAfterANewCode)
{
    open("otpVerification", {{"email", email}, {"returnToLogin", true}});
    for (int i = 0; i < 3; ++i)
        failOnce();
    until([&] { return dialogOpen("hintDialog"); }, "the hint");
    click("hintClose", true);
    until([&] { return !dialogOpen("hintDialog"); }, "the dialog to close");
    // The first two refusals left snacks behind; with the list emptied, the later check shows that
    // a refusal which opens the hint adds none.
    snacks->shown.clear();
    failOnce();
    until([&] { return dialogOpen("hintDialog"); }, "the hint again");
    EXPECT_TRUE(snacks->shown.isEmpty());

    const QString before = code();
    click("hintResend", true);
    // Waiting for the snack as well as the flag keeps the wait from ending before the resend has
    // begun.
    until([&] { return !state()->property("resending").toBool() && !snacks->shown.isEmpty(); },
          "the new code");
    EXPECT_EQ(snacks->shown, QStringList{"success: New OTP sent to your email!"});
    EXPECT_NE(code(), before);
    snacks->shown.clear();
    failOnce();
    ASSERT_EQ(snacks->shown.size(), 1);
    EXPECT_TRUE(snacks->shown.first().endsWith(" (2 attempts before hint)"))
        << snacks->shown.first().toStdString();
}

TEST_F(OtpVerificationScreen, ASignedInOpenerGetsTrueAndOnboardingStartsAgain)
{
    // Stored as true beforehand so that the false read at the end can only come from the
    // verification.
    PreferencesStore::instance().setValue(QLatin1String(keys::kOnboardingCompleted), true);
    open("login");
    AppNavigator::instance()->push("otpVerification", {{"email", email}, {"returnToLogin", false}});
    until([&] { return topName() == "otpVerificationScreen"; }, "the code screen");
    settle();
    EXPECT_NE(item("authBackChip"), nullptr) << "a page beneath gives a way back";
    // The spy has to exist before the code is typed, or the close could be missed.
    QSignalSpy closed(AppNavigator::instance(), &AppNavigator::screenClosed);
    enterCode(code());
    until([&] { return !closed.isEmpty(); }, "the screen to close");
    EXPECT_EQ(closed.first().first(), QVariant(true));
    until([&] { return topName() == "loginScreen"; }, "the opener");
    EXPECT_TRUE(snacks->saw("success: Email verified!"));
    EXPECT_EQ(PreferencesStore::instance().value(QLatin1String(keys::kOnboardingCompleted)), QVariant(false));
}

TEST_F(OtpVerificationScreen, TheAttemptsSuffixCountsDownWithItsPlural)
{
    // The hint is due at the third failure, so 1 failure leaves 2 attempts and 2 leave 1, without
    // the plural "s". An empty message falls back to "Invalid OTP".
    EXPECT_EQ(OtpVerificationScreenState::attemptsText("Code has expired.", 1),
              "Code has expired. (2 attempts before hint)");
    EXPECT_EQ(OtpVerificationScreenState::attemptsText("", 2), "Invalid OTP (1 attempt before hint)");
}

} // namespace
