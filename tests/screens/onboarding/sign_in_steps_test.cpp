// The wizard's sign-in, create-account and verify-email pages over the user-pool stand-in (and the
// backend stand-in where workspaces matter): the form's checks, the road through an unconfirmed
// address, the code with its attempts-left text, and where a confirmed sign-in leads.

#include "onboarding_fixture.h"
#include "platform/preferences_store.h"
#include "screens/onboarding/onboarding_flow_state.h"
#include "screens/onboarding/steps/create_account_step_state.h"
#include "screens/onboarding/steps/sign_in_step_state.h"
#include "screens/onboarding/steps/verify_email_step_state.h"
#include "services/api/account_service.h"
#include "services/api/api_client.h"
#include "services/auth/auth_service.h"
#include "services/session/onboarding_state.h"
#include "services/session/secure_storage.h"
#include "support/backend_process.h"
#include "support/test_env.h"
#include "support/userpool_process.h"
#include "utils/wait_for.h"

#include <QSignalSpy>
#include <QUuid>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Drives the sign-in, create-account and verify-email pages by typing and clicking, then waits for
// the page to stop being busy or for the wizard to change its step. A user pool is brought up
// first, directly or by seeding or signing up a user; the backend is added just for the tests
// about workspaces, as it is given the pool's address. The pages hand the address to each other
// through the wizard's pendingEmail, so many checks look at that field and at the step together.
// Checks that need no page call the step states' static functions directly.
const QString &kSignInPassword = PoolPagesTest::kPassword;

class SignInSteps : public PoolPagesTest
{
protected:
    // The order matters: the pages could still call the backend, and the backend was started with
    // the pool's address. Each is therefore taken down before what it depends on, with the base
    // class last.
    void TearDown() override
    {
        h.load("import QtQuick\nItem {}"); // the pages go before the stand-ins
        backend.reset();
        PoolPagesTest::TearDown();
    }
    // Needs the pool to be running already. A skip or a failed assertion in here returns from this
    // function alone, so the caller has to look at IsSkipped() before it goes on.
    void startBackend()
    {
        if (pgDsn().isEmpty())
            GTEST_SKIP() << "no test PostgreSQL (ZUVO_TEST_PG_DSN)";
        backend = std::make_unique<BackendProcess>(pool->baseUrl());
        ASSERT_TRUE(backend->running());
        backend->useForApp();
    }
    // Workspaces the user made before this sign-in; the session is gone again afterwards.
    QList<AccountMembership> makeWorkspaces(const QString &email, int count)
    {
        // Signs in without the wizard, because workspaces are made in the name of a signed-in
        // user.
        EXPECT_TRUE(json::flag(zuvo::waitFor(AuthService::login(email, kSignInPassword)), "success"));
        // The token is stored before the first call to the backend, which is made through the
        // app's own client.
        zuvo::waitFor(SecureStorage::saveToken(zuvo::waitFor(AuthService::getAccessToken()).value_or("")));
        QList<AccountMembership> made;
        for (int i = 0; i < count; ++i) {
            const Json params = {{"accountName", "Works " + std::to_string(i)}};
            made << AccountMembership::fromJson(json::object(
                zuvo::waitFor(ApiClient::instance().rpc(QStringLiteral("createAccount"), params)),
                "account"));
        }
        // Signing out lets the wizard's own sign-in start without a session, so what the test sees
        // afterwards comes from the page.
        zuvo::waitFor(AuthService::logout());
        return made;
    }
    // The wizard on the sign-in page; with `pending`, moved on to `step` with that address carried.
    bool open(OnbStep step = OnbStep::signIn, const QString &pending = {})
    {
        if (!h.load("import QtQuick\nimport Zuvo\nOnboardingFlow { width: 1280; height: 860; initialStep: "
                    "OnboardingFlowState.SignIn }"))
            return false;
        flow = h.root()->property("flow").value<OnboardingFlowState *>();
        // Set before goTo, so the page being opened finds the address. Without one the field is
        // left alone, which is how the case of a missing address is reached.
        if (!pending.isEmpty())
            flow->pendingEmail = pending;
        if (step != OnbStep::signIn)
            flow->goTo(step);
        h.settle();
        return true;
    }
    // Returns right after the click, while the sign-in may still be under way; callers wait for
    // the result themselves.
    void signIn(const QString &email, const QString &password)
    {
        type("signInEmail", email);
        type("signInPassword", password);
        clickOn(h.item("signInSubmit"));
    }
    OnboardingFlowState *flow = nullptr;
    // Stays null in tests that do not call startBackend(), and in those the workspaces cannot be
    // loaded.
    std::unique_ptr<BackendProcess> backend;
};

// ---- sign-in

struct FieldCase
{
    // Becomes the end of the test's name, so it may hold letters, digits and underscores but no
    // blanks.
    const char *name;
    const char *email;
    const char *password;
    // An empty text means no error is expected, since the test turns a missing error into an empty
    // text before comparing.
    const char *emailError;
    const char *passwordError;
};

class OnboardingSignInStepFields : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(OnboardingSignInStepFields, TheFormRefusesWhatCannotBeSent)
{
    const FieldCase &c = GetParam();
    EXPECT_EQ(SignInStepState::checkEmail(c.email).value_or(""), c.emailError);
    EXPECT_EQ(SignInStepState::checkPassword(c.password).value_or(""), c.passwordError);
}

// The blanks case shows that the two fields differ: three blanks count as no address but do count
// as a password. The last case shows that blanks around an address and capitals in it are
// accepted.
INSTANTIATE_TEST_SUITE_P(
    OnboardingSignInStep, OnboardingSignInStepFields,
    ::testing::Values(FieldCase{"empty", "", "", "Enter your work email", "Enter your password"},
                      FieldCase{"blanks", "   ", "   ", "Enter your work email", ""},
                      FieldCase{"noDot", "asha@firm", "x", "Enter a valid email address", ""},
                      FieldCase{"noAt", "asha.firm.example", "x", "Enter a valid email address", ""},
                      FieldCase{"fine", " Asha@Firm.Example ", "Ledger2024x", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OnboardingSignInStepRecord, OnlyAnIsVerifiedOfTrueCountsAsConfirmed)
{
    EXPECT_FALSE(SignInStepState::isConfirmed(Json{{"email", "a@firm.example"}})) << "missing";
    EXPECT_FALSE(SignInStepState::isConfirmed(Json{{"is_verified", false}}));
    EXPECT_FALSE(SignInStepState::isConfirmed(Json{{"is_verified", "true"}})) << "a text is not the flag";
    EXPECT_TRUE(SignInStepState::isConfirmed(Json{{"is_verified", true}}));
}

struct WorkspaceCase
{
    const char *name;
    int workspaces;
    // Whether this user has been through the wizard before, which the test notes under a
    // preference key that ends in the address.
    bool finishedBefore;
};

class OnboardingSignInStepWorkspaces : public SignInSteps, public ::testing::WithParamInterface<WorkspaceCase>
{
};

TEST_P(OnboardingSignInStepWorkspaces, AConfirmedSignInSettlesTheWorkspaceAndMovesOn)
{
    const WorkspaceCase &c = GetParam();
    const QString email = seedUser();
    startBackend();
    // startBackend() can skip just its own body, so without this return the test would go on with
    // no backend.
    if (IsSkipped())
        return;
    const QList<AccountMembership> made = makeWorkspaces(email, c.workspaces);
    // Stored under the address in the form the user was seeded with, while the test types it in
    // capitals. The record is found only if the page normalises the address first.
    if (c.finishedBefore)
        PreferencesStore::instance().setValue("onboarding_completed_" + email, true);
    ASSERT_TRUE(open());
    QSignalSpy finished(flow, &OnboardingFlowState::finished);
    auto *state = stateOf<SignInStepState>("signInStep");
    ASSERT_NE(state, nullptr);
    signIn("  " + email.toUpper() + " ", kSignInPassword);
    // Either outcome ends the wait: a new step for a first-time user, or the finished signal for
    // one who has been through the wizard, whose step does not change.
    ASSERT_TRUE(settleUntil(h, [&] { return flow->step() != OnbStep::signIn || finished.size() > 0; }))
        << state->message().toStdString();
    if (c.finishedBefore) {
        EXPECT_EQ(finished.size(), 1) << "straight into the shell";
        EXPECT_EQ(flow->step(), OnbStep::signIn);
        EXPECT_TRUE(state->busy()) << "busy until the shell replaces the wizard";
    } else {
        EXPECT_EQ(finished.size(), 0);
        EXPECT_EQ(flow->step(), OnbStep::workspace);
    }
    const std::optional<AccountMembership> selected = AccountService::instance().selectedAccount();
    // One workspace is selected without asking, also for a user who goes straight into the shell.
    // With two and none stored, nothing is selected.
    if (c.workspaces == 1) {
        ASSERT_TRUE(selected.has_value());
        EXPECT_EQ(selected->accountId, made.first().accountId);
    } else {
        EXPECT_FALSE(selected.has_value()) << "the workspace step asks which one";
    }
    const std::optional<Json> profile = zuvo::waitFor(SecureStorage::getRememberedProfile());
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(json::text(*profile, "email"), email) << "trimmed and in lower case";
    EXPECT_EQ(json::text(*profile, "provider"), "cognito");
}

// The first two cases differ just in the finished record, and the first and third just in the
// number of workspaces, so a failure points to one cause.
INSTANTIATE_TEST_SUITE_P(OnboardingSignInStep, OnboardingSignInStepWorkspaces,
                         ::testing::Values(WorkspaceCase{"oneWorkspace", 1, false},
                                           WorkspaceCase{"oneWorkspaceFinishedBefore", 1, true},
                                           WorkspaceCase{"twoWorkspacesNoneStored", 2, false}),
                         [](const auto &info) { return std::string(info.param.name); });

class OnboardingSignInStep : public SignInSteps
{
};

TEST_F(OnboardingSignInStep, AnUnconfirmedAddressIsOfferedVerificationOnTheNormalisedAddress)
{
    startPool();
    const QString email = uniqueEmail("fresh");
    // Signed up but never confirmed, so the pool knows the address and password and still refuses
    // the sign-in.
    ASSERT_TRUE(json::flag(
        zuvo::waitFor(AuthService::signup(email, "Asha Rao", kSignInPassword, std::nullopt)), "success"));
    ASSERT_TRUE(open());
    auto *state = stateOf<SignInStepState>("signInStep");
    signIn(" " + email.toUpper(), kSignInPassword);
    ASSERT_TRUE(settleUntil(h, [&] { return !state->busy() && !state->message().isEmpty(); }));
    EXPECT_EQ(textOf(h, "signInErrorText"), "Email not verified. Please verify your email first.");
    ASSERT_TRUE(visible("signInVerifyNow"));
    clickOn(h.item("signInVerifyNow"));
    ASSERT_EQ(flow->step(), OnbStep::verifyEmail);
    // The address was typed in capitals after a blank, and it is carried on in the form it was
    // signed up with.
    EXPECT_EQ(flow->pendingEmail, std::optional<QString>(email));
    h.settle();
    EXPECT_EQ(textOf(h, "verifyEmailAddress"), email);
}

TEST_F(OnboardingSignInStep, KeepMeSignedInOffForgetsTheRememberedProfileButKeepsTheSession)
{
    const QString email = seedUser();
    // An earlier profile is stored so that there is something to forget; without it, the check for
    // no profile at the end would prove little.
    zuvo::waitFor(
        SecureStorage::saveRememberedProfile("earlier@firm.example", QStringLiteral("Earlier"), "cognito"));
    ASSERT_TRUE(open());
    auto *state = stateOf<SignInStepState>("signInStep");
    ASSERT_TRUE(settleUntil(h, [&] { return state->email() == "earlier@firm.example"; }))
        << "the remembered address fills the field";
    // The box is on when the page opens, so one click turns it off.
    clickOn(h.item("signInKeep"));
    ASSERT_FALSE(state->keepSignedIn());
    signIn(email, kSignInPassword);
    // Without a backend the workspaces cannot load; the sign-in itself has happened by then.
    ASSERT_TRUE(settleUntil(h, [&] { return !state->busy() && !state->message().isEmpty(); }));
    EXPECT_TRUE(state->message().contains("load accounts")) << state->message().toStdString();
    // Two separate records: the remembered profile that fills the field next time is gone, while
    // the session of this sign-in stays.
    EXPECT_FALSE(zuvo::waitFor(SecureStorage::getRememberedProfile()).has_value());
    EXPECT_TRUE(zuvo::waitFor(SecureStorage::isLoggedIn())) << "the token and user record are kept";
}

TEST_F(OnboardingSignInStep, CreateOneCarriesTheTypedAddress)
{
    startPool();
    ASSERT_TRUE(open());
    // Nothing is submitted here; following the link is enough to carry the address over, trimmed
    // and in lower case.
    type("signInEmail", "  New.Owner@Firm.Example ");
    clickOn(h.item("signInCreate"));
    ASSERT_EQ(flow->step(), OnbStep::createAccount);
    EXPECT_EQ(flow->pendingEmail, std::optional<QString>("new.owner@firm.example"));
    h.settle();
    EXPECT_EQ(h.find("createAccountEmail")->property("text").toString(), "new.owner@firm.example");
}

// ---- create account

class CreateAccountStep : public SignInSteps
{
protected:
    // Puts the same password in both fields, so a test that wants them to differ types the
    // confirmation again afterwards. The blanks around the name are on purpose.
    void fill(const QString &email, const QString &password)
    {
        type("createAccountName", "  Asha Rao ");
        type("createAccountEmail", email);
        type("createAccountPassword", password);
        type("createAccountConfirm", password);
    }
};

TEST_F(CreateAccountStep, TheChecklistFollowsTheTyping)
{
    startPool();
    ASSERT_TRUE(open(OnbStep::createAccount));
    auto *state = stateOf<CreateAccountStepState>("createAccountStep");
    ASSERT_NE(state, nullptr);
    const struct
    {
        const char *password;
        std::vector<bool> marks; // 8+, upper, lower, digit
    } cases[] = {
        {"", {false, false, false, false}},        {"a", {false, false, true, false}},
        {"aB3", {false, true, true, true}},        {"Ledger2024x", {true, true, true, true}},
        {"Ledgerxxxx", {true, true, true, false}},
    };
    // The cases go through the same field in turn, so marks also have to go off again. "aB3" meets
    // the three character rules but not the length, and "Ledgerxxxx" has ten characters and lacks
    // just the digit.
    for (const auto &c : cases) {
        type("createAccountPassword", c.password);
        h.settle(10);
        for (int i = 0; i < 4; ++i) {
            QObject *row = h.find("passwordRule_" + QString::number(i));
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->property("met").toBool(), c.marks[i]) << c.password << " rule " << i;
        }
    }
}

TEST_F(CreateAccountStep, AnExistingAddressShowsThePoolsSentenceWithTheSignInHint)
{
    // Seeding puts the address into the pool first, so the sign-up that follows is refused as a
    // duplicate.
    const QString email = seedUser();
    ASSERT_TRUE(open(OnbStep::createAccount));
    auto *state = stateOf<CreateAccountStepState>("createAccountStep");
    fill(email, kSignInPassword);
    clickOn(h.item("createAccountSubmit"));
    ASSERT_TRUE(settleUntil(h, [&] { return !state->busy() && !state->error().isEmpty(); }));
    EXPECT_EQ(h.find("createAccountError")->property("message").toString(),
              "An account with this email already exists.  You can sign in with this email instead.");
    EXPECT_EQ(flow->step(), OnbStep::createAccount);
    // An empty refusal gets a general sentence, and a refusal with words of its own is shown
    // unchanged.
    EXPECT_EQ(CreateAccountStepState::refusalText(""), "Could not create account");
    EXPECT_EQ(CreateAccountStepState::refusalText("Password not long enough"), "Password not long enough");
}

TEST_F(CreateAccountStep, ASubmittedSignUpCarriesTheAddressToVerification)
{
    startPool();
    const QString email = uniqueEmail("new");
    ASSERT_TRUE(open(OnbStep::createAccount));
    auto *state = stateOf<CreateAccountStepState>("createAccountStep");
    fill(email, "Ledger2024x");
    // Differs from the password in the last letter alone. The page notices this itself and is not
    // busy after the click, so the pool is not asked.
    type("createAccountConfirm", "Ledger2024y");
    clickOn(h.item("createAccountSubmit"));
    EXPECT_EQ(state->property("confirmationError").toString(), "Passwords do not match");
    EXPECT_FALSE(state->busy()) << "nothing sent";
    // Blanks around the address and capitals in it go before it is sent.
    fill(QStringLiteral("  ") + email.toUpper() + QStringLiteral(" "), kSignInPassword);
    clickOn(h.item("createAccountSubmit"));
    ASSERT_TRUE(settleUntil(h, [&] { return flow->step() == OnbStep::verifyEmail; }))
        << state->error().toStdString();
    EXPECT_EQ(flow->pendingEmail, std::optional<QString>(email));
    // Looked up under the address in lower case without blanks, which shows that this form is the
    // one the pool received.
    EXPECT_FALSE(json::text(pool->codes(email), "confirmation_code").isEmpty()) << "the pool sent a code";
}

// ---- verify email

class VerifyEmailStep : public SignInSteps
{
protected:
    QString signUp() { return PoolPagesTest::signUp("verify"); }
    // Sets the field's text in one go instead of key by key, so the page sees a complete code at
    // once.
    void typeCode(const QString &code) { h.find("verifyCodeInput")->setProperty("text", code); }
};

TEST_F(VerifyEmailStep, SixDigitsConfirmAtOnceAndTheSignInPageSaysSo)
{
    const QString email = signUp();
    ASSERT_TRUE(open(OnbStep::verifyEmail, email));
    auto *state = stateOf<VerifyEmailStepState>("verifyEmailStep");
    ASSERT_NE(state, nullptr);
    typeCodeWithAStrayLetter(h, *state, "verifyCodeInput", "verifyEmailSubmit",
                             json::text(pool->codes(email), "confirmation_code"));
    // The test itself clicks no button after the code is entered; the wizard goes back to sign-in
    // when the confirmation succeeds.
    ASSERT_TRUE(settleUntil(h, [&] { return flow->step() == OnbStep::signIn; }))
        << state->error().toStdString();
    // This flag travels with the wizard to the sign-in page, which shows the notice below. The
    // address is filled in there too, so the user has just the password left to type.
    EXPECT_TRUE(flow->justVerified);
    h.settle();
    EXPECT_TRUE(visible("signInVerified"));
    EXPECT_EQ(h.find("signInVerified")->property("message").toString(),
              "Email verified. Sign in to carry on with setup.");
    EXPECT_EQ(h.find("signInEmail")->property("text").toString(), email);
}

TEST_F(VerifyEmailStep, EachRefusalCountsDownAndAFreshCodeStartsTheCountAgain)
{
    const QString email = signUp();
    ASSERT_TRUE(open(OnbStep::verifyEmail, email));
    auto *state = stateOf<VerifyEmailStepState>("verifyEmailStep");
    // Made from the real code, so that it is not right by chance.
    const QString wrong = wrongCode(json::text(pool->codes(email), "confirmation_code"));
    const QString spam = QStringLiteral(" Check the spam folder, or send yourself a fresh code.");
    // Three tries are counted: the first refusal leaves 2 and the second leaves 1. From the third
    // on the text names no number and points to the spam folder or a fresh code, and a fourth
    // refusal reads the same.
    expectRefusalEndings(
        h, *state, "verifyCodeInput", wrong,
        {QStringLiteral(" — 2 attempts left."), QStringLiteral(" — 1 attempt left."), spam, spam});
    EXPECT_EQ(flow->step(), OnbStep::verifyEmail);
    // A fresh code sets the count back to zero, so the next wrong code again reports 2 attempts
    // left and not the spam hint.
    clickOn(h.item("verifyEmailResend"));
    ASSERT_TRUE(settleUntil(h, [&] { return !state->resending() && !state->info().isEmpty(); }));
    EXPECT_EQ(state->info(), "A fresh code is on its way to " + email + ".");
    EXPECT_EQ(state->failedAttempts(), 0);
    typeCode(wrong);
    ASSERT_TRUE(settleUntil(h, [&] { return !state->verifying() && !state->error().isEmpty(); }));
    EXPECT_TRUE(state->error().endsWith(QString::fromUtf8(" — 2 attempts left.")));
}

TEST_F(VerifyEmailStep, WithoutAnAddressNothingIsSent)
{
    // The pool runs although nothing should reach it, because the request counts at the end are
    // read from it.
    startPool();
    ASSERT_TRUE(open(OnbStep::verifyEmail));
    auto *state = stateOf<VerifyEmailStepState>("verifyEmailStep");
    EXPECT_EQ(textOf(h, "verifyEmailAddress"), "your email");
    // Six digits would send the code at once if there were an address, so this tries the automatic
    // way and resend() the other.
    typeCode("123456");
    state->resend();
    h.settle();
    EXPECT_FALSE(state->verifying());
    EXPECT_FALSE(state->resending());
    // The counts are taken at the pool itself, so they would also show a request that had already
    // finished and left the page idle again.
    EXPECT_EQ(pool->requestCount("ConfirmSignUp"), 0);
    EXPECT_EQ(pool->requestCount("ResendConfirmationCode"), 0);
}

} // namespace
