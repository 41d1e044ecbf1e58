// The forgotten-password and new-password screens on the user-pool stand-in: the whole reset, the
// code's own check against the pool's, a reset without a request, and the e-mail's normal form.

#include "auth_screen_fixture.h"
#include "screens/auth/reset_password_screen_state.h"
#include "services/auth/auth_service.h"
#include "utils/wait_for.h"

#include <QTest>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Runs the password reset from the login's link to a sign-in with the new password, against a pool
// seeded with one user. requestCode walks the screens up to the new-password screen, and saveWith
// fills that screen in and submits it. Other tests open a screen directly to reach what the full
// path hides: no earlier request, no e-mail, or an e-mail in mixed case. The last test calls the
// code validator alone, without a screen.
const QString kNewPassword = QStringLiteral("Fresh2025pass");

class PasswordResetScreens : public AuthScreenTest
{
protected:
    // The e-mail is made before the pool starts because the seeded user is passed as a start
    // argument, in the form "email:password".
    void SetUp() override
    {
        AuthScreenTest::SetUp();
        email = uniqueEmail("reset");
        startPool({"--seed-user", email + ":" + kPassword});
    }
    void enterCode(const QString &digits)
    {
        QQuickItem *input = item("codeInput");
        ASSERT_NE(input, nullptr);
        input->forceActiveFocus();
        test::typeKeys(input->window(), digits);
        settle(2);
    }
    // The same password goes into both fields, so a refusal in these tests concerns the code and
    // not a mismatch.
    void saveWith(const QString &code)
    {
        enterCode(code);
        type("resetNewPassword", kNewPassword);
        type("resetConfirm", kNewPassword);
        click("savePassword");
    }
    // From the login's "Forgot password?" to the new-password screen.
    void requestCode(const QString &typed)
    {
        open("login");
        click("forgotPasswordLink");
        until([&] { return topName() == "forgotPasswordScreen"; }, "the forgotten-password screen");
        type("forgotEmail", typed);
        click("sendResetCode");
        until([&] { return topName() == "resetPasswordScreen"; }, "the new-password screen");
    }
    QString email;
};

TEST_F(PasswordResetScreens, TheMailedCodeAndANewPasswordLetTheUserSignInWithIt)
{
    // Typed in capitals, yet the snack, the next screen's property and its body text must all
    // carry the original form.
    requestCode(email.toUpper());
    EXPECT_TRUE(snacks->saw("success: Reset code sent to " + email));
    EXPECT_EQ(depth(), 2) << "in the forgotten-password screen's place";
    EXPECT_EQ(top()->property("email").toString(), email);
    EXPECT_TRUE(h.visibleTexts().contains("Enter the 6-digit code we emailed to " + email + "."));

    saveWith(json::text(pool->codes(email), "reset_code"));
    until([&] { return topName() == "loginScreen"; }, "the login");
    EXPECT_EQ(depth(), 1);
    EXPECT_TRUE(snacks->saw("success: Password reset successful!"));
    EXPECT_EQ(fieldText("loginEmail"), "") << "not prefilled with the reset e-mail";

    // Emptied so that the first entry afterwards belongs to the sign-in and not to the reset.
    snacks->shown.clear();
    type("loginEmail", email);
    type("loginPassword", kNewPassword);
    click("loginButton");
    until([&] { return !snacks->shown.isEmpty(); }, "the sign-in");
    EXPECT_EQ(snacks->shown.first(), "success: Login successful!");
}

TEST_F(PasswordResetScreens, AFourDigitCodePassesTheScreenAndThePoolsRefusalIsARedSnack)
{
    requestCode(email);
    snacks->shown.clear();
    // Four digits are the shortest code the screen lets through, so this refusal comes from the
    // pool's answer and not from the local check.
    saveWith("4321");
    until([&] { return !snacks->shown.isEmpty(); }, "the refusal");
    EXPECT_EQ(snacks->shown, QStringList{"error: Invalid verification code. Please try again."});
    EXPECT_EQ(topName(), "resetPasswordScreen");
    EXPECT_EQ(item("resetNewPasswordInput")->property("text").toString(), kNewPassword)
        << "typed values stay";
}

TEST_F(PasswordResetScreens, AResetWithoutARequestInThisRunHasExpired)
{
    // Opening the screen directly skips the request step. The code has six digits and the
    // passwords match, so only the missing request is left to refuse.
    open("resetPassword", {{"email", email}});
    saveWith("123456");
    until([&] { return !snacks->shown.isEmpty(); }, "the refusal");
    EXPECT_EQ(snacks->shown, QStringList{"error: Session expired. Please restart."});
}

TEST_F(PasswordResetScreens, WithoutAnEmailThereIsNoResendAndTheBodySaysYou)
{
    // An empty e-mail changes two things: the body drops the address from its sentence, and the
    // resend control is hidden, as there is nobody to send to.
    open("resetPassword", {{"email", ""}});
    EXPECT_TRUE(h.visibleTexts().contains("Enter the 6-digit code we emailed you."));
    EXPECT_FALSE(item("resetResend")->isVisible());
}

TEST_F(PasswordResetScreens, TheForgottenPasswordScreenShowsAndSendsTheLowerCaseForm)
{
    open("forgotPassword", {{"email", " Owner@Firm.Example"}});
    EXPECT_EQ(fieldText("forgotEmail"), "owner@firm.example");
    type("forgotEmail", "not-an-email");
    click("sendResetCode");
    EXPECT_EQ(item("forgotEmailError")->property("text").toString(), "Please enter a valid email");
    // A count of zero shows that the malformed address was stopped on the screen.
    EXPECT_EQ(pool->requestCount("ForgotPassword"), 0);
}

TEST_F(PasswordResetScreens, TheCodeIsCheckedOnlyForPresenceAndAFewDigits)
{
    // The limit lies between three and four digits: "123" is too short while "1234" passes,
    // although the message asks for 6. An empty message means the code is accepted.
    const struct
    {
        const char *code, *message;
    } cases[] = {
        {"", "Reset code is required"},
        {"123", "Code looks too short \u2014 should be 6 digits"},
        {"1234", ""},
        {"123456", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ResetPasswordScreenState::validateCode(c.code), QString::fromUtf8(c.message)) << c.code;
}

} // namespace
