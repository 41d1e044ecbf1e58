// The login screen against the user-pool and backend stand-ins: refusals and the dialogs they
// lead to, the remembered profile, Google and Apple through the fake web-authentication plug-in,
// and which screen follows a sign-in.

#include "auth_screen_fixture.h"
#include "platform/credential_store.h"
#include "platform/plugin_channels.h"
#include "platform/preferences_store.h"
#include "screens/main/app_navigator.h"
#include "screens/onboarding/onboarding_flow_state.h"
#include "services/api/account_service.h"
#include "services/api/api_client.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/wait_for.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

#include <QTest>
#include <QUrlQuery>

using namespace zuvo;
using namespace zuvo::test;

namespace {

class LoginScreen : public AuthScreenTest
{
protected:
    // A confirmed password user in a fresh pool.
    QString seedUser(QStringList more = {})
    {
        const QString email = uniqueEmail("owner");
        // The user is passed as address:password, and further pool options go after it. This
        // starts the pool, so a test calls either seedUser or startPool.
        startPool(QStringList{"--seed-user", email + ":" + kPassword} + more);
        return email;
    }
    void signIn(const QString &email, const QString &password)
    {
        // An empty address leaves the e-mail field alone. It is hidden behind the remembered
        // profile's tile, and the sign-in then uses the stored address.
        if (!email.isEmpty())
            type("loginEmail", email);
        type("loginPassword", password);
        click("loginButton");
    }
    // Needs a screen at rest, since top() is null during a transition.
    QObject *state() const { return top()->property("screenState").value<QObject *>(); }
    // The hosted page answers at once for the pool's --hosted-user.
    void browserFollows()
    {
        // Plays the browser's part: it requests the hosted page and hands back the address of the
        // redirect, which is what the plug-in would return. This needs a pool started with
        // --hosted-user.
        plugins->channel(channels::kWebAuth).answerWith("authenticate", [](const QVariant &arguments) {
            const QString url = arguments.toMap().value("url").toString();
            return QVariant(QString::fromUtf8(UserPoolProcess::get(url).location));
        });
    }
};

// "ledger2024x" differs from the real password in the case of one letter, so the comparison has to
// be exact. No attempt may put an error under the password field or clear what was typed.
TEST_F(LoginScreen, AWrongPasswordIsTheServicesSentenceAndTheFieldsStay)
{
    const QString email = seedUser();
    open("login");
    EXPECT_TRUE(item("loginEmailInput")->hasActiveFocus()) << "the e-mail field takes the keyboard";
    // The pool judges every password given at sign-in, even one that the sign-up rules refuse.
    for (const char *wrong : {"Wrong-pass1", "ledger2024x", "Ledger1"}) {
        // Cleared in each round, or the previous refusal would end the wait at once.
        snacks->shown.clear();
        signIn(email, wrong);
        until([&] { return !snacks->shown.isEmpty(); }, "the refusal");
        EXPECT_EQ(snacks->shown, QStringList{"error: Incorrect email or password."}) << wrong;
        EXPECT_EQ(state()->property("passwordError").toString(), "") << wrong;
        EXPECT_EQ(fieldText("loginEmail"), email);
        EXPECT_EQ(fieldText("loginPassword"), wrong);
        EXPECT_EQ(topName(), "loginScreen");
        // The button is disabled while a sign-in runs, and a click of the next round would be lost
        // if it came too early.
        until([&] { return item("loginButton")->isEnabled(); }, "the button again");
    }
}

// The refusal shows on the page however the form was sent: the button, or Return or Enter in the
// password field.
TEST_F(LoginScreen, AWrongPasswordShowsItsRefusalOnThePageHoweverItIsSent)
{
    const QString email = seedUser();
    open("login");
    // Qt::Key_unknown stands for the button; the other two values are the keys that get pressed.
    for (const auto send : {Qt::Key_unknown, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(send == Qt::Key_unknown ? "button" : send == Qt::Key_Return ? "Return" : "Enter");
        snacks->shown.clear();
        type("loginEmail", email);
        type("loginPassword", "Wrong-pass1");
        if (send == Qt::Key_unknown)
            click("loginButton");
        else
            QTest::keyClick(item("loginPasswordInput")->window(), send);
        until([&] { return !snacks->shown.isEmpty(); }, "the refusal");
        EXPECT_EQ(snacks->shown, QStringList{"error: Incorrect email or password."});
        // The recorder shows that a message was asked for, and this shows that its text is drawn.
        // The first can hold without the second, so both are checked.
        until([&] { return h.visibleTexts().contains("Incorrect email or password."); },
              "the refusal on screen");
        until([&] { return item("loginButton")->isEnabled(); }, "the button again");
        // The next way starts with nothing on screen.
        if (SnackBarQueue *host = MessageHelper::instance()->currentHost())
            host->hideCurrent();
        settle();
        // A refusal left on screen would satisfy the next round's check without a new one
        // appearing.
        ASSERT_FALSE(h.visibleTexts().contains("Incorrect email or password."));
    }
}

TEST_F(LoginScreen, InvalidFieldsAreNamedUnderThemAndNothingIsSent)
{
    // The two values typed and the two errors expected under them, where an empty string means no
    // error.
    struct Case
    {
        const char *email, *password, *emailError, *passwordError;
    };
    // The order counts: each case runs in the same open form, so the last one also shows that the
    // e-mail error of the case before is taken away again.
    const Case cases[] = {
        {"", "Ledger2024x", "Email is required", ""},
        {"owner@", "Ledger2024x", "Please enter a valid email", ""},
        {"owner@firm.example", "", "", "Password is required"},
    };
    seedUser();
    open("login");
    for (const Case &c : cases) {
        type("loginEmail", c.email);
        type("loginPassword", c.password);
        click("loginButton");
        EXPECT_EQ(state()->property("emailError").toString(), QString::fromUtf8(c.emailError)) << c.email;
        EXPECT_EQ(state()->property("passwordError").toString(), QString::fromUtf8(c.passwordError))
            << c.password;
        // The first character of an empty C string is its terminator, 0, so this reads as "an
        // error is expected". The e-mail error's item must be hidden when there is none.
        EXPECT_EQ(item("loginEmailError")->isVisible(), *c.emailError != 0);
    }
    // The pool is running, so a sign-in request would have been counted. Zero shows that the form
    // refused all three by itself.
    EXPECT_EQ(pool->requestCount("InitiateAuth"), 0);
}

TEST_F(LoginScreen, AnUnconfirmedAccountIsOfferedANewCodeAndTheCodeScreenOverTheLogin)
{
    startPool();
    const QString email = uniqueEmail("new");
    ASSERT_TRUE(
        json::flag(zuvo::waitFor(AuthService::signup(email, "New", kPassword, std::nullopt)), "success"));
    // Kept so that the code sent from the dialog can be told from the one that the sign-up sent.
    const QString firstCode = json::text(pool->codes(email), "confirmation_code");
    open("login");
    // Typed in capitals on purpose. The code screen must receive the lower-case address, as
    // checked below.
    signIn(email.toUpper(), kPassword);
    until([&] { return dialogOpen("verifyEmailDialog"); }, "the verify dialog");
    // An unconfirmed account leads to the dialog and not to an error snack as well.
    EXPECT_TRUE(snacks->shown.isEmpty()) << snacks->shown.join(" | ").toStdString();
    click("verifyNow", true);
    until([&] { return topName() == "otpVerificationScreen"; }, "the code screen");
    EXPECT_EQ(depth(), 2) << "the login stays beneath";
    EXPECT_EQ(top()->property("email").toString(), email);
    EXPECT_TRUE(top()->property("returnToLogin").toBool());
    EXPECT_NE(json::text(pool->codes(email), "confirmation_code"), firstCode) << "a new code was sent";
    EXPECT_NE(item("authBackChip"), nullptr);
}

// The same refusal twice in one pool. Without a profile the typed address may simply be wrong, so
// a snack is enough; with one, the dialog offers to leave the remembered account.
TEST_F(LoginScreen, AnUnknownEmailIsASnackWithoutAProfileAndTheAccountGoneDialogWithOne)
{
    startPool();
    const QString email = uniqueEmail("gone");
    for (const bool remembered : {false, true}) {
        snacks->shown.clear();
        if (remembered)
            zuvo::waitFor(SecureStorage::saveRememberedProfile(email, QStringLiteral("Gone"), "cognito"));
        open("login");
        // With the tile showing there is no e-mail field to type into, so the address comes from
        // the profile saved just above.
        signIn(remembered ? QString() : email, kPassword);
        until([&] { return !state()->property("busy").toBool(); }, "the refusal");
        // Gives a late snack the time to appear before the checks that none, or exactly one, was
        // shown.
        settle();
        if (!remembered) {
            EXPECT_EQ(snacks->shown, QStringList{"error: No account found with this email."});
            continue;
        }
        EXPECT_TRUE(snacks->shown.isEmpty());
        until([&] { return dialogOpen("accountGoneDialog"); }, "the account-gone dialog");
        EXPECT_EQ(dialogText("accountGoneDialog"),
                  "We don't see an account for " + email +
                      " any more. It may have been deleted. Want to sign in with a different account?");
        click("goneSwitch", true);
        // Switching forgets the person in both places, the screen's state and the secure storage.
        // If the stored profile stayed, the tile would be back at the next opening.
        until([&] { return !state()->property("hasProfile").toBool(); }, "the plain form");
        EXPECT_TRUE(item("loginEmail")->isVisible());
        EXPECT_EQ(fieldText("loginEmail"), "");
        EXPECT_EQ(fieldText("loginPassword"), "");
        EXPECT_FALSE(zuvo::waitFor(SecureStorage::getRememberedProfile()).has_value());
    }
}

// A stored name and provider, then what the tile must show for them. An empty badge means that the
// badge is hidden.
struct ProfileCase
{
    const char *name;
    const char *provider;
    const char *label;
    const char *letter;
    const char *badge;
};

// LoginScreen is a test fixture already, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RememberedProfile : public LoginScreen, public ::testing::WithParamInterface<ProfileCase>
{
};

TEST_P(RememberedProfile, ShowsTheTileAndContinuesAsThePerson)
{
    const ProfileCase c = GetParam();
    // Stored before the screen opens, because the choice between tile and form is checked right
    // after the opening.
    zuvo::waitFor(SecureStorage::saveRememberedProfile("owner@firm.example", QString::fromUtf8(c.name),
                                                       QString::fromUtf8(c.provider)));
    open("login");
    EXPECT_TRUE(item("rememberedTile")->isVisible());
    EXPECT_FALSE(item("loginEmail")->isVisible());
    EXPECT_EQ(item("loginButton")->property("label").toString(), QString::fromUtf8(c.label));
    EXPECT_EQ(item("avatarLetter")->property("text").toString(), QString::fromUtf8(c.letter));
    EXPECT_EQ(item("providerBadge")->isVisible(), *c.badge != 0);
    EXPECT_EQ(item("providerBadge")->property("text").toString(), QString::fromUtf8(c.badge));
    EXPECT_EQ(state()->property("email").toString(), "owner@firm.example") << "sign-in uses the profile";
    EXPECT_TRUE(item("loginPasswordInput")->hasActiveFocus());
}

INSTANTIATE_TEST_SUITE_P(LoginScreen, RememberedProfile,
                         ::testing::Values(ProfileCase{"   ", "cognito", "Continue as owner", "O", ""},
                                           ProfileCase{" Ravi Kumar ", "google", "Continue as Ravi Kumar",
                                                       "R", "Google"},
                                           ProfileCase{"asha", "apple", "Continue as asha", "A", "Apple"},
                                           ProfileCase{"Dev", "facebook", "Continue as Dev", "D", "Apple"}));

TEST_F(LoginScreen, APrefilledEmailIsNormalisedAndWinsOverTheProfile)
{
    zuvo::waitFor(
        SecureStorage::saveRememberedProfile("owner@firm.example", QStringLiteral("Owner"), "cognito"));
    open("login", {{"prefillEmail", "  Asha@Firm.Example "}});
    EXPECT_TRUE(item("rememberedTile")->isVisible());
    EXPECT_EQ(item("profileEmail")->property("text").toString(), "owner@firm.example");
    EXPECT_EQ(state()->property("email").toString(), "asha@firm.example");
}

// The parameter is the number of workspaces that the user has at sign-in.
class LoginWorkspaces : public LoginScreen, public ::testing::WithParamInterface<int>
{
};

TEST_P(LoginWorkspaces, OneWorkspaceOpensTheShellAndTwoTheSelection)
{
    const int workspaces = GetParam();
    const QString email = seedUser();
    startBackend();
    // The skip inside startBackend ended that function alone. Without this return the test would
    // go on with no backend.
    if (IsSkipped())
        return;
    // The workspaces, made by the user, and the first one selected before this sign-in.
    ASSERT_TRUE(json::flag(zuvo::waitFor(AuthService::login(email, kPassword)), "success"));
    // The token is stored before the createAccount calls below, which are made on behalf of this
    // user.
    zuvo::waitFor(SecureStorage::saveToken(zuvo::waitFor(AuthService::getAccessToken()).value_or("")));
    QList<AccountMembership> made;
    for (int i = 0; i < workspaces; ++i) {
        const Json params = {{"accountName", "Works " + std::to_string(i)}};
        made << AccountMembership::fromJson(json::object(
            zuvo::waitFor(ApiClient::instance().rpc(QStringLiteral("createAccount"), params)), "account"));
    }
    // Signs out the session that made the workspaces, so the sign-in below starts from the login
    // form like any other.
    zuvo::waitFor(AuthService::logout());
    // Written after the logout, so the old selection is there when the form is sent, whatever the
    // logout clears.
    zuvo::waitFor(SecureStorage::saveSelectedAccount(made.first().accountId,
                                                     QString::fromUtf8(json::dump(made.first().toJson()))));

    // A returning user: the set-up wizard was finished on this device before.
    PreferencesStore::instance().setValue("onboarding_completed_" + email, true);
    open("login");
    signIn(email, kPassword);
    // A single workspace needs no choice and opens the shell. Two must lead to the selection, even
    // though the first was selected earlier.
    const QString next = workspaces == 1 ? "appShell" : "accountSelectionScreen";
    until([&] { return topName() == next; }, "the screen after sign-in");
    EXPECT_EQ(depth(), 1);
    EXPECT_TRUE(snacks->saw("success: Login successful!"));
    if (workspaces == 1) {
        EXPECT_EQ(AccountService::instance().selectedAccount()->accountId, made.first().accountId);
    } else {
        // The earlier selection must not survive as the current one while the person is being
        // asked, or the app could work in a workspace that nobody picked this time.
        EXPECT_FALSE(AccountService::instance().selectedAccount().has_value());
        EXPECT_EQ(top()->property("accounts").toList().size(), 2);
    }
    // A password sign-in stores a profile too, with "cognito" as its provider, and that value
    // shows no badge on the tile.
    const auto profile = zuvo::waitFor(SecureStorage::getRememberedProfile());
    ASSERT_TRUE(profile);
    EXPECT_EQ(json::text(*profile, "provider"), "cognito");
    EXPECT_EQ(json::text(*profile, "email"), email);
}

INSTANTIATE_TEST_SUITE_P(LoginScreen, LoginWorkspaces, ::testing::Values(1, 2));

// Adds nothing to LoginScreen; it gives the wizard test a suite name of its own.
class OnboardingResolverLogin : public LoginScreen
{
};

// The account is new and no onboarding_completed_ preference is set for its address. That
// preference is what the workspace test sets to get past the wizard.
TEST_F(OnboardingResolverLogin, AFirstSignInOnThisDeviceOpensTheSetUpWizardAtTheWorkspaceStep)
{
    const QString email = seedUser();
    startBackend();
    if (IsSkipped())
        return;
    open("login");
    signIn(email, kPassword);
    until([&] { return topName() == "onboardingFlow"; }, "the set-up wizard");
    // The wizard replaces the login, so there is no way back to the form from its first step.
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), "onboarding");
    EXPECT_EQ(top()->property("flow").value<OnboardingFlowState *>()->step(), OnbStep::workspace);
}

TEST_F(LoginScreen, AClosedHostedPageShowsNothingAndEnablesEverythingAgain)
{
    startPool();
    // Makes each attempt end the way a page closed by the user does. This is a choice and not an
    // error, so no message may follow.
    plugins->channel(channels::kWebAuth).failWith("authenticate", "CANCELED");
    open("login");
    for (const char *button : {"googleButton", "appleButton"}) {
        click(button);
        until([&] { return !state()->property("busy").toBool(); }, "the closed page");
        // Waits past the end of the sign-in, so that a snack shown a moment later would still be
        // caught.
        settle();
        EXPECT_TRUE(snacks->shown.isEmpty()) << button << ": " << snacks->shown.join(" | ").toStdString();
        for (const char *control : {"loginButton", "googleButton", "appleButton"})
            EXPECT_TRUE(item(control)->isEnabled()) << control << " after " << button;
        EXPECT_EQ(topName(), "loginScreen");
    }
    // One call for each button: the second attempt really went out after the first was cancelled.
    EXPECT_EQ(plugins->channel(channels::kWebAuth).calls.size(), 2);
}

TEST_F(LoginScreen, AGoogleSignInRemembersTheProviderForTheNextOpening)
{
    startPool({"--hosted-user", "Google:Ravi.K@Example.com:Ravi Kumar"});
    // A returning user, so the sign-in goes on past the set-up wizard.
    PreferencesStore::instance().setValue("onboarding_completed_ravi.k@example.com", true);
    browserFollows();
    open("login");
    click("googleButton");
    // The account-selection screen is expected here although no backend was started for this test.
    until([&] { return topName() == "accountSelectionScreen"; }, "the screen after sign-in");
    EXPECT_TRUE(snacks->shown.isEmpty()) << "no success snack on this path";
    const auto profile = zuvo::waitFor(SecureStorage::getRememberedProfile());
    ASSERT_TRUE(profile);
    EXPECT_EQ(json::text(*profile, "provider"), "google");
    EXPECT_EQ(json::text(*profile, "email"), "ravi.k@example.com");
    EXPECT_TRUE(zuvo::waitFor(SecureStorage::getToken()).has_value());

    zuvo::waitFor(AuthService::logout()); // the profile outlives the sign-out
    // Loads the application again, so the tile can come only from what was stored and not from the
    // earlier screen's state.
    open("login");
    EXPECT_TRUE(item("providerBadge")->isVisible());
    EXPECT_EQ(item("providerBadge")->property("text").toString(), "Google");
    EXPECT_EQ(item("loginButton")->property("label").toString(), "Continue as Ravi Kumar");
}

TEST_F(LoginScreen, ASignupResultForAppleStartsTheAppleSignInAtOnce)
{
    startPool();
    // The page is closed at once, since the test is about the request that gets sent and not about
    // a finished sign-in.
    plugins->channel(channels::kWebAuth).failWith("authenticate", "CANCELED");
    open("login");
    click("createAccountLink");
    until([&] { return topName() == "signupScreen"; }, "the sign-up screen");
    click("signupApple");
    // Both conditions are needed: the login is back on top, and the sign-in has begun without
    // another click.
    until([&] { return topName() == "loginScreen" && !plugins->channel(channels::kWebAuth).calls.isEmpty(); },
          "the Apple sign-in");
    // The sign-up screen has left the stack and no second login was pushed over the first.
    EXPECT_EQ(depth(), 1);
    const QUrl page(
        plugins->channel(channels::kWebAuth).calls.first().arguments.toMap().value("url").toString());
    // The address given to the plug-in shows which provider the sign-up screen's choice was
    // carried over as.
    EXPECT_EQ(QUrlQuery(page).queryItemValue("identity_provider"), "SignInWithApple");
}

// A keyring that takes everything but the session token.
class TokenRefusingStore : public MemoryCredentialStore
{
public:
    // The key and value are taken by copy, so they outlive a suspension of the coroutine. The
    // exception is kept in the task and reaches whoever awaits the write.
    QCoro::Task<> write(QString key, QString value) override
    {
        if (key == QLatin1String(keys::kAuthToken))
            throw CredentialStoreError("The keyring refused to store the item");
        co_await MemoryCredentialStore::write(key, value);
    }
};

TEST_F(LoginScreen, AnUnexpectedAppleErrorIsShownLikeGooglesAndEverythingIsEnabledAgain)
{
    startPool({"--hosted-user", "SignInWithApple:asha@firm.example:Asha"});
    browserFollows();
    // Replaces the credential store before the application loads. The new store takes all other
    // writes, so the sign-in gets as far as saving its token and fails there.
    CredentialStore::setInstance(std::make_unique<TokenRefusingStore>());
    open("login");
    click("appleButton");
    // Two waits, because the message and the end of the busy state need not come together, and the
    // buttons are enabled again only after the second.
    until([&] { return !snacks->shown.isEmpty(); }, "the error");
    until([&] { return !state()->property("busy").toBool(); }, "the end of the sign-in");
    ASSERT_EQ(snacks->shown.size(), 1);
    // Just the opening words are compared, as more text may follow them. The "plain" prefix sets
    // this message apart from the "error" snacks of a refused password.
    EXPECT_TRUE(snacks->shown.first().startsWith(QStringLiteral("plain: Couldn’t sign in with Apple.")))
        << snacks->shown.first().toStdString();
    EXPECT_TRUE(item("appleButton")->isEnabled());
    EXPECT_EQ(topName(), "loginScreen");
}

} // namespace
