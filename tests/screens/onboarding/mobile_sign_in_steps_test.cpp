// The phone's sign-in, create-account and verify-email pages over the user-pool stand-in (and a
// scripted backend where workspaces and companies matter): where a sign-in leads, the hosted
// sign-in cancelled, the password pills, and the code with its attempts-left text and resend.

#include "config/deployment_settings.h"
#include "database/database_helper.h"
#include "onboarding_fixture.h"
#include "platform/plugin_channels.h"
#include "platform/preferences_store.h"
#include "screens/main/app_navigator.h"
#include "screens/onboarding/mobile/mobile_onboarding_flow_state.h"
#include "screens/onboarding/mobile/steps/mob_create_account_step_state.h"
#include "screens/onboarding/mobile/steps/mob_sign_in_step_state.h"
#include "screens/onboarding/mobile/steps/mob_verify_email_step_state.h"
#include "services/api/account_service.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "support/fake_plugins.h"
#include "support/scripted_http_server.h"
#include "support/userpool_process.h"
#include "utils/wait_for.h"

#include <QSignalSpy>
#include <QUuid>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// The password that the accounts from seedUser() and signUp() accept, so a test that wants a
// refusal has to pass another one, as "Wrong-pass1" does.
const QString &kPhonePassword = PoolPagesTest::kPassword;

// Shared ground for the phone's pages. A test first prepares accounts through the base class, then
// scripts the backend if the sign-in gets that far, then calls open(), which fills `flow`. Actions
// go in through named items on the page, and results are read back from the step's state, from
// `flow` and from what was stored.
class PhoneSignInSteps : public PoolPagesTest
{
protected:
    // The backend answers from `replies`, in order, the last one repeating.
    void scriptBackend(const QList<QByteArray> &replies)
    {
        // The data is spliced in as raw JSON under status 200, so this helper can script successes
        // only: `{"accounts": []}` goes out as `{"ok":true,"data":{"accounts": []}}`.
        QList<ScriptedReply> script;
        for (const QByteArray &data : replies)
            script.append({200, "{\"ok\":true,\"data\":" + data + "}"});
        backend.script(script);
        // Calls reach this server only once the override is set, so scriptBackend() has to come
        // before the sign-in that makes them.
        DeploymentSettings::setOverride(settings::kBackendUrl, backend.origin());
    }
    // The phone flow moved from the tour to `step`, with `pending` carried when given.
    bool open(MobStep step, const QString &pending = {})
    {
        // On a failed load `flow` is left as it was, so callers assert on the result before they
        // touch it.
        if (!h.load("import QtQuick\nimport Zuvo\nMobileOnboardingFlow { width: 400; height: 820 }"))
            return false;
        flow = h.root()->property("flow").value<MobileOnboardingFlowState *>();
        if (!pending.isEmpty())
            flow->pendingEmail = pending;
        // The address is set before the step changes, so the page made for that step finds it. An
        // empty `pending` leaves the flow's optional unset instead of holding an empty string.
        flow->goTo(step);
        h.settle();
        return true;
    }
    // Returns once the button is clicked. The answer arrives later, so callers wait with
    // settleUntil() on the state or the step.
    void signIn(const QString &email, const QString &password)
    {
        type("mobSignInEmail", email);
        type("mobSignInPassword", password);
        clickOn(h.item("mobSignInSubmit"));
    }
    ScriptedHttpServer backend;
    // Null until open() succeeds. It is read from the loaded page's property and is not the
    // fixture's to delete.
    MobileOnboardingFlowState *flow = nullptr;
};

// ---- sign-in

class MobileSignInStep : public PhoneSignInSteps
{
};

// Both attempts run on the same page, so the second also shows that a refusal leaves the form
// usable.
TEST_F(MobileSignInStep, AWrongPasswordIsShownAndTheRightOneWithNoWorkspaceLeadsToTheWorkspaceStep)
{
    const QString email = seedUser();
    // The single reply repeats for any further call, so the backend keeps reporting no workspaces,
    // and that is what sends the flow to the workspace step.
    scriptBackend({R"({"accounts": []})"});
    ASSERT_TRUE(open(MobStep::signIn));
    auto *state = stateOf<MobSignInStepState>("mobSignInStep");
    ASSERT_NE(state, nullptr);
    signIn(email, "Wrong-pass1");
    // Being unlocked is not enough to wait for, as the page is also unlocked before an attempt.
    // The message tells a finished refusal from one not yet begun.
    ASSERT_TRUE(settleUntil(h, [&] { return !state->locked() && !state->message().isEmpty(); }));
    EXPECT_EQ(h.find("mobSignInError")->property("message").toString(), "Incorrect email or password.");
    EXPECT_EQ(flow->step(), MobStep::signIn);
    EXPECT_TRUE(h.item("mobSignInSubmit")->isEnabled()) << "unlocked for another try";

    // Spaces around the address and capitals in it must still find the seeded account, so the page
    // has to normalise before it asks the pool.
    signIn(" " + email.toUpper() + " ", kPhonePassword);
    ASSERT_TRUE(settleUntil(h, [&] { return flow->step() != MobStep::signIn; }))
        << state->message().toStdString();
    EXPECT_EQ(flow->step(), MobStep::workspace);
    // Read as soon as the step has changed, so the profile must be readable by the time the flow
    // moves on.
    const std::optional<Json> profile = zuvo::waitFor(SecureStorage::getRememberedProfile());
    ASSERT_TRUE(profile.has_value()) << "the phone always remembers who signed in";
    EXPECT_EQ(json::text(*profile, "email"), email) << "trimmed and in lower case";
    EXPECT_EQ(json::text(*profile, "provider"), "cognito");
}

// The password is right and the account exists, so the missing confirmation is the one reason left
// for a refusal.
TEST_F(MobileSignInStep, TheRefusalOfAnUnconfirmedAccountOffersVerificationOnTheNormalisedAddress)
{
    const QString email = signUp();
    ASSERT_TRUE(open(MobStep::signIn));
    auto *state = stateOf<MobSignInStepState>("mobSignInStep");
    signIn("  " + email.toUpper(), kPhonePassword);
    ASSERT_TRUE(settleUntil(h, [&] { return !state->locked() && !state->message().isEmpty(); }));
    EXPECT_EQ(state->message(), "Email not verified. Please verify your email first.");
    // The button comes with this refusal and may not exist yet when the message is set, hence the
    // lookup that waits for it.
    QQuickItem *verify = itemOnceMade(h, "mobSignInVerify");
    ASSERT_NE(verify, nullptr);
    clickOn(verify);
    // There is no wait between click and check: the step has to change within the click.
    ASSERT_EQ(flow->step(), MobStep::verifyEmail);
    EXPECT_EQ(flow->pendingEmail, std::optional<QString>(email));
    // Lets the new page be built before its text is read.
    h.settle();
    EXPECT_EQ(textOf(h, "mobVerifyEmailAddress"), email);
    // The history holds the steps that were left, oldest first, without the current one: on
    // verifyEmail it is tour, then signIn.
    EXPECT_EQ(flow->history(), (QList<MobStep>{MobStep::tour, MobStep::signIn}));
}

// Cancelling is a choice and not an error, so the page must go back to its idle look without a
// word.
TEST_F(MobileSignInStep, ACancelledHostedSignInLeavesThePageUnlockedWithNoMessage)
{
    startPool();
    FakePluginRegistry plugins;
    plugins.channel(channels::kWebAuth).failWith("authenticate", "CANCELED");
    ASSERT_TRUE(open(MobStep::signIn));
    auto *state = stateOf<MobSignInStepState>("mobSignInStep");
    // Both buttons are tried on one page, so the Apple round also depends on the Google round
    // having released the lock.
    for (const char *button : {"mobSignInGoogle", "mobSignInApple"}) {
        // The fake keeps its calls across rounds, so the count is taken before each click. Waiting
        // for !locked() alone could end before the plugin had been asked at all.
        const qsizetype before = plugins.channel(channels::kWebAuth).calls.size();
        clickOn(h.item(button));
        ASSERT_TRUE(settleUntil(h, [&] {
            return plugins.channel(channels::kWebAuth).calls.size() > before && !state->locked();
        })) << button;
        EXPECT_EQ(state->message(), "") << button;
        EXPECT_FALSE(visible("mobSignInError")) << button;
        EXPECT_EQ(flow->step(), MobStep::signIn);
        EXPECT_TRUE(h.item("mobSignInSubmit")->isEnabled()) << button;
    }
}

// Runs the hosted sign-in through to the end: the fake plugin stands for the browser, and the pool
// supplies the redirect that the app then turns into a session.
TEST_F(MobileSignInStep, AGoogleSignInStoresTheNormalisedAddressAndWithoutWorkspacesMovesOn)
{
    startPool({"--hosted-user", "Google:Ravi.K@Example.com:Ravi Kumar"});
    scriptBackend({R"({"accounts": []})"});
    FakePluginRegistry plugins;
    // The hosted page answers at once for the pool's hosted user.
    plugins.channel(channels::kWebAuth).answerWith("authenticate", [](const QVariant &arguments) {
        // Fetches the very URL the app asked to open and hands back the location the pool
        // redirects to, as the real plugin returns the callback address.
        return QVariant(
            QString::fromUtf8(UserPoolProcess::get(arguments.toMap().value("url").toString()).location));
    });
    ASSERT_TRUE(open(MobStep::signIn));
    auto *state = stateOf<MobSignInStepState>("mobSignInStep");
    clickOn(h.item("mobSignInGoogle"));
    // Checked with no settle after the click, so the running provider and the lock must be set as
    // part of the click, before the answer is handled.
    EXPECT_EQ(state->providerRunning(), "google");
    EXPECT_TRUE(state->locked());
    ASSERT_TRUE(settleUntil(h, [&] { return flow->step() != MobStep::signIn; }))
        << state->message().toStdString();
    EXPECT_EQ(flow->step(), MobStep::workspace);
    const std::optional<Json> profile = zuvo::waitFor(SecureStorage::getRememberedProfile());
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(json::text(*profile, "email"), "ravi.k@example.com");
    // The provider follows the button used; a password sign-in stores "cognito" here.
    EXPECT_EQ(json::text(*profile, "provider"), "google");
    EXPECT_TRUE(zuvo::waitFor(SecureStorage::getToken()).has_value());
}

// Starts with g-kept and g-stale on the device while the backend lists g-kept and g-new. The sync
// must therefore keep one, add one and drop one, and the sign-in must end in the shell.
TEST_F(MobileSignInStep, ThreeWorkspacesWithSyncedCompaniesSelectTheFirstPurgeTheStaleOneAndOpenTheShell)
{
    const QString email = seedUser();
    // Sorted, so the comparison below does not depend on the order in which the database returns
    // the rows.
    const auto local = [] {
        QStringList out;
        for (const SqlRow &row : zuvo::waitFor(DatabaseHelper::instance().getAllCompanies()))
            out << row.value("company_guid").toString();
        out.sort();
        return out;
    };
    // Both rows belong to ws-1, the workspace about to be selected, and go in before the page
    // opens so that the sync finds them.
    auto db = zuvo::waitFor(DatabaseHelper::instance().database());
    for (const char *guid : {"g-kept", "g-stale"})
        zuvo::waitFor(db->execute("INSERT INTO companies (company_guid, account_id, master_id, company_name, "
                                  "starting_from, ending_at, created_at) VALUES (?, 'ws-1', 1, 'Co', "
                                  "'20240401', '20250331', '2024-05-01')",
                                  {QString::fromLatin1(guid)}));
    // The remembered choice is the company that will be purged, so leaving the preference alone
    // would point the shell at a missing row.
    PreferencesStore::instance().setValue("selected_company_guid", "g-stale");
    // Replies are matched to calls by order alone: the first call gets the workspaces, and the
    // later ones get the companies. An extra call ahead of the company listing would shift them.
    scriptBackend(
        {R"({"accounts": [{"account_id": "ws-1", "account_name": "Mehta & Associates", "role": "owner"},
                                    {"account_id": "ws-2", "account_name": "Kothari Group", "role": "viewer"},
                                    {"account_id": "ws-3", "account_name": "Rao Exports", "role": "auditor"}]})",
         R"({"companies": [{"company_guid": "g-kept", "company_name": "Test Co Ltd"},
                                     {"company_guid": "g-new", "company_name": "Sample Traders"}]})"});
    ASSERT_TRUE(open(MobStep::signIn));
    auto *state = stateOf<MobSignInStepState>("mobSignInStep");
    // A spy records from its creation on, so it has to exist before the sign-in starts.
    QSignalSpy replaced(AppNavigator::instance(), &AppNavigator::replaceRequested);
    signIn(email, kPhonePassword);
    // The second condition ends the wait early when the sign-in fails, so the assertion below
    // prints the page's message instead of a timeout. It relies on the click having made the page
    // busy already.
    ASSERT_TRUE(settleUntil(h, [&] { return replaced.size() > 0 || !state->busy(); }))
        << state->message().toStdString();
    ASSERT_EQ(replaced.size(), 1) << state->message().toStdString();
    EXPECT_EQ(replaced.at(0).at(0).toString(), "shell");
    EXPECT_EQ(replaced.at(0).at(1).toMap().value("isMobile"), QVariant(true));
    EXPECT_EQ(flow->step(), MobStep::signIn) << "straight to the shell, without the workspace step";
    const std::optional<AccountMembership> selected = AccountService::instance().selectedAccount();
    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(selected->accountId, "ws-1");
    EXPECT_EQ(local(), (QStringList{"g-kept", "g-new"}));
    // A removed preference and another company both pass; only the stale guid fails.
    EXPECT_NE(PreferencesStore::instance().value("selected_company_guid").value_or(QVariant()).toString(),
              "g-stale");
    // The flag is kept per address, so another login on the same phone has one of its own.
    EXPECT_TRUE(PreferencesStore::instance().flag("onboarding_completed_" + email));
    QStringList paths;
    for (const RecordedRequest &r : backend.requests())
        paths << QString::fromLatin1(r.path);
    // The company listing must also be the last call of the run, as its body is the one searched
    // for the sync filter.
    EXPECT_TRUE(paths.contains("/v1/rpc/listMyCompanies")) << paths.join(' ').toStdString();
    EXPECT_TRUE(QString::fromLatin1(backend.requests().last().body).contains("only_fully_synced"));
}

// ---- create account and verify email

class MobileAccountSteps : public PhoneSignInSteps
{
protected:
    // Both password fields get the same text, so a mismatch cannot be what refuses the form. The
    // name carries stray spaces.
    void fill(const QString &email, const QString &password)
    {
        type("mobCreateAccountName", "  Asha Rao ");
        type("mobCreateAccountEmail", email);
        type("mobCreateAccountPassword", password);
        type("mobCreateAccountConfirm", password);
    }
    // Sets the whole text in one change, instead of key by key.
    void typeCode(const QString &code) { h.find("mobVerifyCodeInput")->setProperty("text", code); }
};

// The cases run on one page in order, so pills must also turn back: from "Ledger2024x" to
// "Ledgerxxxx" the number pill goes off again while the other three stay on.
TEST_F(MobileAccountSteps, ThePillsTurnGreenAsThePasswordGrows)
{
    startPool();
    ASSERT_TRUE(open(MobStep::createAccount));
    // Listed in pill order; index i means the same rule here, in `marks` and in the item name.
    const char *labels[] = {"8+ characters", "Uppercase", "Lowercase", "Number"};
    const struct
    {
        const char *password;
        // For "Le2" the marks are false, true, true, true: three characters miss the length, but a
        // capital, a small letter and a digit are there.
        std::vector<bool> marks;
    } cases[] = {
        {"", {false, false, false, false}},        {"le", {false, false, true, false}},
        {"Le", {false, true, true, false}},        {"Le2", {false, true, true, true}},
        {"Ledger2024x", {true, true, true, true}}, {"Ledgerxxxx", {true, true, true, false}},
    };
    for (const auto &c : cases) {
        type("mobCreateAccountPassword", c.password);
        h.settle(10);
        for (int i = 0; i < 4; ++i) {
            QObject *pill = h.find("mobPasswordRule_" + QString::number(i));
            ASSERT_NE(pill, nullptr);
            EXPECT_EQ(pill->property("met").toBool(), c.marks[i]) << c.password << " pill " << i;
            EXPECT_EQ(pill->property("modelData").toMap().value("label").toString(), labels[i]);
        }
    }
}

// The refused address comes first and the new one is typed into the same form, so a refusal must
// not block the next submission.
TEST_F(MobileAccountSteps, ASignUpLeadsToVerificationAndAnExistingAddressGetsTheSignInHint)
{
    const QString existing = seedUser();
    ASSERT_TRUE(open(MobStep::createAccount));
    auto *state = stateOf<MobCreateAccountStepState>("mobCreateAccountStep");
    ASSERT_NE(state, nullptr);
    fill(existing, kPhonePassword);
    clickOn(h.item("mobCreateAccountSubmit"));
    ASSERT_TRUE(settleUntil(h, [&] { return !state->busy() && !state->error().isEmpty(); }));
    // The comparison is exact, including the two spaces between the sentences.
    EXPECT_EQ(h.find("mobCreateAccountError")->property("message").toString(),
              "An account with this email already exists.  You can sign in with this email instead.");
    EXPECT_EQ(flow->step(), MobStep::createAccount);

    const QString email = uniqueEmail("new");
    fill("  " + email.toUpper() + " ", kPhonePassword);
    EXPECT_TRUE(h.item("mobBack")->isVisible());
    // Submitted through the state and not by a click, so that busy() can be checked at the very
    // moment submit() returns.
    state->submit();
    ASSERT_TRUE(state->busy());
    EXPECT_FALSE(h.item("mobBack")->isVisible()) << "no way back while the sign-up runs";
    ASSERT_TRUE(settleUntil(h, [&] { return flow->step() == MobStep::verifyEmail; }))
        << state->error().toStdString();
    // Typed in capitals with spaces around it, carried on trimmed and in lower case, which is also
    // the form the pool knows.
    EXPECT_EQ(flow->pendingEmail, std::optional<QString>(email));
    EXPECT_FALSE(json::text(pool->codes(email), "confirmation_code").isEmpty()) << "the pool sent a code";
}

// Follows a confirmed code back to the sign-in page, which must show the notice and have the
// address filled in already.
TEST_F(MobileAccountSteps, SixDigitsConfirmAtOnceAndTheSignInPageSaysSo)
{
    const QString email = signUp();
    ASSERT_TRUE(open(MobStep::verifyEmail, email));
    auto *state = stateOf<MobVerifyEmailStepState>("mobVerifyEmailStep");
    ASSERT_NE(state, nullptr);
    // The code is read from the pool, which stands in for the mail that a person would open.
    typeCodeWithAStrayLetter(h, *state, "mobVerifyCodeInput", "mobVerifyEmailSubmit",
                             json::text(pool->codes(email), "confirmation_code"));
    ASSERT_TRUE(settleUntil(h, [&] { return flow->step() == MobStep::signIn; }))
        << state->error().toStdString();
    EXPECT_TRUE(flow->justVerified);
    h.settle();
    EXPECT_TRUE(visible("mobSignInVerified"));
    EXPECT_EQ(h.find("mobSignInVerified")->property("message").toString(),
              "Email verified. Sign in to carry on.");
    EXPECT_EQ(h.find("mobSignInEmail")->property("text").toString(), email);
}

// Three tries are counted down. The first wrong code leaves 2, the second leaves 1, and from the
// third on the text drops the count and points to the spam folder.
TEST_F(MobileAccountSteps, RefusalsCountDownAndAFreshCodeStartsTheCountAgain)
{
    const QString email = signUp();
    ASSERT_TRUE(open(MobStep::verifyEmail, email));
    auto *state = stateOf<MobVerifyEmailStepState>("mobVerifyEmailStep");
    // Made from the real code, because a fixed wrong one could by chance be the code the pool
    // drew.
    const QString wrong = wrongCode(json::text(pool->codes(email), "confirmation_code"));
    const QString spam = QStringLiteral(" Check the spam folder, or send a fresh code.");
    expectRefusalEndings(
        h, *state, "mobVerifyCodeInput", wrong,
        {QStringLiteral(" — 2 attempts left."), QStringLiteral(" — 1 attempt left."), spam, spam});
    // The named item exposes its clickable part as `link`, so the click is aimed at that.
    clickOn(h.item("mobVerifyEmailResend")->property("link").value<QQuickItem *>());
    ASSERT_TRUE(settleUntil(h, [&] { return !state->resending() && !state->info().isEmpty(); }));
    EXPECT_EQ(state->info(), "A fresh code is on its way.");
    EXPECT_EQ(state->failedAttempts(), 0);
    EXPECT_TRUE(visible("mobVerifyEmailInfo"));
    // The same wrong code as before: had the count not been reset, the text would end in the spam
    // hint again and not in 2 attempts left.
    typeCode(wrong);
    ASSERT_TRUE(settleUntil(h, [&] { return !state->verifying() && !state->error().isEmpty(); }));
    EXPECT_TRUE(state->error().endsWith(QString::fromUtf8(" — 2 attempts left.")));
    EXPECT_EQ(flow->step(), MobStep::verifyEmail);
}

// ---- pictures (scripts/screenshots)

TEST(OnboardingPictures, ThePhonesSignInPages)
{
    // Without the variable the test is skipped, not failed, so ordinary runs write no files. The
    // folder must exist already, since saving an image does not create it.
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    const struct
    {
        const char *file;
        MobStep step;
        std::function<void(QmlHarness &)> prepare;
    } shots[] = {
        {"mobile-sign-in.png", MobStep::signIn, [](QmlHarness &) {}},
        {"mobile-create-account.png", MobStep::createAccount,
         [](QmlHarness &h) {
             h.find("mobCreateAccountName")->setProperty("text", "Asha Rao");
             // Six letters without a digit, so the picture shows pills of both kinds: the two
             // letter rules met, length and number not.
             h.find("mobCreateAccountPassword")->setProperty("text", "Ledger");
         }},
        {"mobile-verify-email.png", MobStep::verifyEmail,
         [](QmlHarness &h) { h.find("mobVerifyCodeInput")->setProperty("text", "482"); }},
    };
    for (const auto &shot : shots) {
        // A new harness for each picture keeps one page's text and step out of the next.
        QmlHarness h;
        QQuickItem *root = h.load("import QtQuick\nimport Zuvo\nMobileOnboardingFlow {}");
        ASSERT_NE(root, nullptr) << shot.file;
        // The flow is loaded without a size here, unlike in open(), so the window is sized first
        // and the root is then fitted to it.
        h.root()->window()->resize(400, 860);
        root->setSize(h.root()->window()->size());
        auto *flow = root->property("flow").value<MobileOnboardingFlowState *>();
        flow->pendingEmail = QStringLiteral("asha.rao@mehta-associates.example");
        flow->goTo(shot.step);
        h.settle(300);
        // Runs after the first settle because it looks up items of the page just made. The code it
        // enters has three digits of six, too few to start a verification.
        shot.prepare(h);
        h.settle(900);
        // Cuts the picture to 400 by 860 pixels even if the window came out larger.
        EXPECT_TRUE(h.grab().copy(0, 0, 400, 860).save(dir + '/' + QString::fromUtf8(shot.file)))
            << shot.file;
    }
}

} // namespace
