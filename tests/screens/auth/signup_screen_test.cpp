// Sign-up, the code screen and the login, end to end on the user-pool stand-in: the e-mail's
// normal form, an address that already has a login, the field checks, and the hand-backs to the
// login screen.

#include "auth_screen_fixture.h"
#include "platform/preferences_store.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/wait_for.h"

#include <QTest>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Takes a new user from the sign-up form through the code screen and back to the login, with the
// pool started empty of seeded users. openSignup always begins from the login, so each test can
// check what is handed back to that screen and how deep the page stack is. Tests that need a taken
// address first create it through the service, outside the form. Field errors are read from the
// sign-up screen's state object, and the pool's request count shows whether anything was sent.
class SignupScreen : public AuthScreenTest
{
protected:
    void SetUp() override
    {
        AuthScreenTest::SetUp();
        startPool();
    }
    // The sign-up screen over the login screen.
    void openSignup()
    {
        open("login");
        click("createAccountLink");
        until([&] { return topName() == "signupScreen"; }, "the sign-up screen");
    }
    // Every field is typed on each call, the empty ones included, so a test can call this
    // repeatedly on one open screen.
    void fill(const QString &name, const QString &email, const QString &phone, const QString &password,
              const QString &confirmation)
    {
        type("signupName", name);
        type("signupEmail", email);
        type("signupPhone", phone);
        type("signupPassword", password);
        type("signupConfirm", confirmation);
    }
    QObject *state() const { return top()->property("screenState").value<QObject *>(); }
    // A six-digit code that is not `code`.
    static QString otherThan(const QString &code)
    {
        // Only the first digit changes, which keeps the length at six and guarantees a difference:
        // "412345" becomes "512345", and "912345" becomes "112345" because 9 has no next digit.
        QString wrong = code;
        wrong[0] = code[0] == QLatin1Char('9') ? QLatin1Char('1') : QChar(code[0].unicode() + 1);
        return wrong;
    }
    void enterCode(const QString &code)
    {
        QQuickItem *input = item("codeInput");
        ASSERT_NE(input, nullptr);
        input->forceActiveFocus();
        test::typeKeys(input->window(), code);
        settle(2);
    }
};

TEST_F(SignupScreen, SignsUpInLowerCaseThenThreeWrongCodesLeadToTheHintAndTheRightOneToTheLogin)
{
    // Starts as true so that the false at the end proves that verifying a new account resets it.
    PreferencesStore::instance().setValue(QLatin1String(keys::kOnboardingCompleted), true);
    openSignup();
    // The mixed-case address must come out in lower case on the code screen, in the pool and later
    // in the login field. The empty phone shows that the number is optional.
    fill("New User", "New.User@Firm.Example", "", kPassword, kPassword);
    click("createAccountButton");
    until([&] { return topName() == "otpVerificationScreen"; }, "the code screen");
    EXPECT_TRUE(snacks->saw("success: Account created! Enter the code we emailed you."));
    EXPECT_EQ(depth(), 2) << "in the sign-up screen's place, over the login";
    EXPECT_EQ(top()->property("email").toString(), "new.user@firm.example");
    EXPECT_TRUE(h.visibleTexts().contains(
        "We sent a 6-digit code to new.user@firm.example. It is good for a few minutes."));
    // Looked up under the lower-case address, so this also checks the form in which the pool
    // received it.
    const QString code = json::text(pool->codes("new.user@firm.example"), "confirmation_code");
    ASSERT_EQ(code.size(), 6);

    // Two texts for three attempts: the third refusal opens the hint dialog and shows no snack.
    const QStringList expected = {
        "error: Invalid verification code. Please try again. (2 attempts before hint)",
        "error: Invalid verification code. Please try again. (1 attempt before hint)"};
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Cleared on each pass so that the comparison sees this attempt's snack alone. After the
        // third pass the list must still be empty.
        snacks->shown.clear();
        enterCode(otherThan(code));
        until([&] { return !state()->property("verifying").toBool(); }, "the refusal");
        settle();
        EXPECT_EQ(item("codeInput")->property("text").toString(), "") << "the entry is emptied";
        if (attempt < 2)
            EXPECT_EQ(snacks->shown, QStringList{expected[attempt]});
    }
    EXPECT_TRUE(snacks->shown.isEmpty());
    until([&] { return dialogOpen("hintDialog"); }, "the hint dialog");
    EXPECT_TRUE(dialogText("hintDialog").startsWith("A few things to check:\n\n\u2022 The code is 6 digits"));
    click("hintClose", true);
    until([&] { return !dialogOpen("hintDialog"); }, "the dialog to close");

    // The code read before the three refusals is still the right one: neither the wrong entries
    // nor closing the hint replaces it.
    enterCode(code);
    until([&] { return topName() == "loginScreen"; }, "the login");
    EXPECT_EQ(depth(), 1);
    EXPECT_TRUE(snacks->saw("success: Email verified! Please log in."));
    EXPECT_EQ(fieldText("loginEmail"), "new.user@firm.example");
    EXPECT_EQ(PreferencesStore::instance().value(QLatin1String(keys::kOnboardingCompleted)), QVariant(false));
}

TEST_F(SignupScreen, AnExistingEmailIsSteeredToTheLoginWithThePasswordFocused)
{
    const QString email = uniqueEmail("taken");
    // The account is created but its code is never entered, so the dialog must appear for an
    // address that has signed up without being confirmed.
    ASSERT_TRUE(
        json::flag(zuvo::waitFor(AuthService::signup(email, "Taken", kPassword, std::nullopt)), "success"));
    openSignup();
    fill("Someone", email, "", kPassword, kPassword);
    click("createAccountButton");
    until([&] { return dialogOpen("existingAccountDialog"); }, "the existing-account dialog");
    EXPECT_EQ(find("existingAccountDialog")->property("title").toString(), "Use Login For This Email");
    EXPECT_TRUE(dialogText("existingAccountDialog").startsWith(email + " already has a login account.\n\n"));
    click("goToLogin", true);
    until([&] { return topName() == "loginScreen"; }, "the login");
    settle();
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(fieldText("loginEmail"), email);
    // The e-mail is already filled in, so the password is the next thing to type.
    EXPECT_TRUE(item("loginPasswordInput")->hasActiveFocus());
}

TEST_F(SignupScreen, ResetPasswordFromTheDialogTakesTheSignupScreensPlace)
{
    const QString email = uniqueEmail("taken");
    ASSERT_TRUE(
        json::flag(zuvo::waitFor(AuthService::signup(email, "Taken", kPassword, std::nullopt)), "success"));
    openSignup();
    fill("Someone", email, "", kPassword, kPassword);
    click("createAccountButton");
    until([&] { return dialogOpen("existingAccountDialog"); }, "the existing-account dialog");
    click("resetPassword", true);
    until([&] { return topName() == "forgotPasswordScreen"; }, "the forgotten-password screen");
    // Two pages, the login and the forgotten-password screen: the sign-up screen was replaced and
    // not covered.
    EXPECT_EQ(depth(), 2);
    EXPECT_EQ(fieldText("forgotEmail"), email);
}

TEST_F(SignupScreen, InvalidFieldsAreNamedAndNothingIsSent)
{
    // One form entry, then the name of the state property that should hold the error and its text.
    struct Case
    {
        const char *name, *email, *phone, *password, *confirmation;
        const char *field, *message;
    };
    // Each row breaks a single rule and is otherwise valid. The lower-case row repeats its
    // password in the confirmation, so that a mismatch cannot be the cause.
    const Case cases[] = {
        {"A", "asha@firm.example", "", "Ledger2024x", "Ledger2024x", "nameError",
         "Name must be at least 2 characters"},
        {"Asha", "asha@firm.example", "98765", "Ledger2024x", "Ledger2024x", "phoneError",
         "Phone must be at least 10 digits"},
        {"Asha", "asha@firm.example", "", "Ledger2024x", "Ledger2024y", "confirmationError",
         "Passwords do not match"},
        {"Asha", "asha@firm.example", "", "ledger2024x", "ledger2024x", "passwordError",
         "Password must contain an uppercase letter"},
        // The validators take the text as typed; only what is sent is trimmed.
        {"Asha", "asha@firm.example ", "", "Ledger2024x", "Ledger2024x", "emailError",
         "Please enter a valid email"},
    };
    openSignup();
    for (const Case &c : cases) {
        fill(c.name, c.email, c.phone, c.password, c.confirmation);
        click("createAccountButton");
        EXPECT_EQ(state()->property(c.field).toString(), QString::fromUtf8(c.message)) << c.message;
    }
    // Counted once after the whole loop, so a request from any of the rows would show here.
    EXPECT_EQ(pool->requestCount("SignUp"), 0);
}

TEST_F(SignupScreen, SignInClosesWithTheEmailAndAnEmptyOneChangesNothing)
{
    // The first pass leaves the e-mail untouched and expects an empty login field. The second
    // types a leading space and capitals and expects the trimmed lower-case form.
    for (const char *typed : {"", " Asha@Firm.Example"}) {
        openSignup();
        if (*typed)
            type("signupEmail", typed);
        click("signupSignInLink");
        until([&] { return topName() == "loginScreen"; }, "the login");
        // Lets the closing screen's result reach the login field before it is read.
        settle();
        EXPECT_EQ(depth(), 1);
        EXPECT_EQ(fieldText("loginEmail"), *typed ? "asha@firm.example" : "") << typed;
    }
}

} // namespace
