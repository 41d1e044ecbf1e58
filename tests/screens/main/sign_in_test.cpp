// The stand-in sign-in form and workspace picker: what is stored, which screen follows, and what
// the user reads when something fails.

#include "screens/main/password_sign_in_state.h"
#include "screens/main/workspace_entry.h"
#include "screens/main/workspace_picker_state.h"
#include "services/session/secure_storage.h"
#include "utils/wait_for.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zuvo;

namespace {

// Only the id and name vary; every membership is an active owner, so no test here depends on role
// or status.
AccountMembership membership(const char *id, const char *name)
{
    AccountMembership m;
    m.accountId = QString::fromUtf8(id);
    m.accountName = QString::fromUtf8(name);
    m.role = QStringLiteral("owner");
    m.status = QStringLiteral("active");
    return m;
}

// The defaults describe a sign-in that succeeds. A test changes the one field that should go
// wrong, and the ports write the counters and the email back for it to check.
struct SignInRun
{
    Json loginResult = {
        {"success", true}, {"message", "Login successful!"}, {"user", {{"email", "owner@zuvo.local"}}}};
    std::optional<QString> token = QStringLiteral("access-token");
    // Null lets the membership load succeed; any other value becomes the text of the exception
    // thrown in its place.
    const char *loadError = nullptr;
    bool selected = true;
    int loginCalls = 0;
    int initCalls = 0;
    QString email;
};

// The ports are matched by position: login, token, memberships, whether a workspace is selected,
// then filling the state. They hold a reference to the run, which must therefore outlive every use
// of them.
PasswordSignInState::Ports portsFor(SignInRun &run)
{
    return {
        [&run](QString email, QString) -> QCoro::Task<Json> {
            ++run.loginCalls;
            run.email = email;
            co_return run.loginResult;
        },
        [&run]() -> QCoro::Task<std::optional<QString>> { co_return run.token; },
        [&run]() -> QCoro::Task<QList<AccountMembership>> {
            // Thrown inside a coroutine, so the error reaches the form where it awaits the task,
            // as a failed request would.
            if (run.loadError)
                throw std::runtime_error(run.loadError);
            co_return QList<AccountMembership>{membership("w1", "Local Workspace"),
                                               membership("w2", "Second")};
        },
        [&run] { return run.selected; },
        [&run]() -> QCoro::Task<> {
            ++run.initCalls;
            co_return;
        },
    };
}

class SignInForm : public ::testing::Test
{
protected:
    // The ports are set for the class and not for one form, and they refer to a run local to the
    // test, so they must not stay installed after it.
    void TearDown() override { PasswordSignInState::setPortsForTest(std::nullopt); }

    // Signs in with the form; gives the route decided, or -1.
    int signIn(SignInRun &run, const QString &email, const QString &password)
    {
        PasswordSignInState::setPortsForTest(portsFor(run));
        state = std::make_unique<PasswordSignInState>();
        state->setEmail(email);
        state->setPassword(password);
        // The spy is attached before signIn() because the decision may already be made by the time
        // that call returns.
        QSignalSpy spy(state.get(), &PasswordSignInState::decided);
        state->signIn();
        // Ends on a decision, when loading stops, or after 50 rounds. A form refused by its own
        // checks is not loading and falls straight through. As -1 also covers running out of
        // rounds, the refusal test checks loading() separately.
        for (int i = 0; i < 50 && spy.isEmpty() && state->loading(); ++i)
            QCoreApplication::processEvents();
        return spy.isEmpty() ? -1 : spy.first().first().toInt();
    }
    // Kept in the fixture so that a test can read the message, error and memberships after
    // signIn() has returned.
    std::unique_ptr<PasswordSignInState> state;
};

TEST_F(SignInForm, ASignInStoresTheSessionAndOpensTheShellOrThePicker)
{
    struct Case
    {
        bool selected;
        const char *loadError;
        int route;
        int initCalls;
        const char *message;
        int listed;
    };
    // With a workspace selected, the shell opens and the state is filled once. Without one, the
    // picker opens and filling is left for later. In the last case the membership load fails, so
    // the picker opens with a message and no rows even though a workspace is selected.
    const Case cases[] = {
        {true, nullptr, SplashScreenState::Shell, 1, "", 2},
        {false, nullptr, SplashScreenState::AccountSelection, 0, "", 2},
        {true, "ApiException: HTTP 401 Unauthorized", SplashScreenState::AccountSelection, 0,
         "Couldn’t load accounts. Your session has expired. Please sign in again.", 0},
    };
    for (const Case &c : cases) {
        SignInRun run;
        run.selected = c.selected;
        run.loadError = c.loadError;
        EXPECT_EQ(signIn(run, "  Owner@Zuvo.local ", "Secret-123"), c.route);
        EXPECT_EQ(run.email, "Owner@Zuvo.local") << "trimmed; the service lower-cases";
        EXPECT_EQ(run.initCalls, c.initCalls);
        EXPECT_EQ(state->message(), QString::fromUtf8(c.message));
        EXPECT_EQ(state->memberships().size(), c.listed);
        EXPECT_TRUE(state->password().isEmpty()) << "the password is not kept";
        EXPECT_EQ(zuvo::waitFor(SecureStorage::getToken()).value_or(""), "access-token");
        // The stored address matches the one in the login reply, not the capitals typed into the
        // form.
        EXPECT_EQ(zuvo::waitFor(SecureStorage::getUserEmail()).value_or(""), "owner@zuvo.local");
    }
}

TEST_F(SignInForm, RefusalsStayOnTheFormWithOneSentenceAndStoreNothing)
{
    struct Case
    {
        const char *email;
        const char *password;
        Json loginResult;
        std::optional<QString> token;
        const char *error;
        int loginCalls;
    };
    const Json refused = {{"success", false}, {"message", "Incorrect email or password."}};
    const Json ok = SignInRun().loginResult;
    // The first three are stopped by the form's own checks, so login is never called. The fifth
    // reply has no message and gets the general sentence. In the last, login succeeds but no token
    // is found, which counts as a failed login.
    const Case cases[] = {
        {"", "Secret-123", ok, "t", "Email is required", 0},
        {"not-an-address", "Secret-123", ok, "t", "Please enter a valid email", 0},
        {"owner@zuvo.local", "", ok, "t", "Password is required", 0},
        {"owner@zuvo.local", "wrong", refused, "t", "Incorrect email or password.", 1},
        {"owner@zuvo.local", "Secret-123", {{"success", false}}, "t", "Login failed. Please try again.", 1},
        {"owner@zuvo.local", "Secret-123", ok, std::nullopt, "Login failed. Please try again.", 1},
    };
    for (const Case &c : cases) {
        SignInRun run;
        run.loginResult = c.loginResult;
        run.token = c.token;
        EXPECT_EQ(signIn(run, c.email, c.password), -1) << c.error;
        EXPECT_EQ(state->error(), QString::fromUtf8(c.error));
        EXPECT_FALSE(state->loading());
        EXPECT_EQ(run.loginCalls, c.loginCalls) << c.error;
        EXPECT_FALSE(zuvo::waitFor(SecureStorage::isLoggedIn())) << c.error;
    }
}

struct PickerRun
{
    QList<QString> selectedIds;
    int initCalls = 0;
    int logouts = 0;
    bool selectFails = false;
};

WorkspacePickerState::Ports pickerPorts(PickerRun &run)
{
    return {
        [&run](AccountMembership m) -> QCoro::Task<> {
            // The failure comes before the id is noted, so selectedIds lists only selections that
            // succeeded.
            if (run.selectFails)
                throw std::runtime_error("ApiException: HTTP 403 Forbidden");
            run.selectedIds << m.accountId;
            co_return;
        },
        [&run]() -> QCoro::Task<> {
            ++run.initCalls;
            co_return;
        },
        [&run]() -> QCoro::Task<> {
            ++run.logouts;
            co_return;
        },
    };
}

class Picker : public ::testing::Test
{
protected:
    // The ports refer to the fixture's own run, a member that outlives TearDown, where they are
    // removed.
    void SetUp() override { WorkspacePickerState::setPortsForTest(pickerPorts(run)); }
    void TearDown() override { WorkspacePickerState::setPortsForTest(std::nullopt); }
    static void spin()
    {
        // A fixed number of rounds and no wait for a signal, because the failure case expects that
        // none arrives.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }
    PickerRun run;
};

TEST_F(Picker, ChoosingSelectsTheWorkspaceThenFillsTheStateThenOpensTheShell)
{
    WorkspacePickerState picker;
    picker.setMemberships(WorkspaceEntry::membershipList({membership("w1", "One"), membership("w2", "Two")}));
    QSignalSpy chosen(&picker, &WorkspacePickerState::chosen);
    // With two rows, 5 is out of range and must do nothing. Had it been clamped to the last row,
    // w2 would be listed twice below.
    picker.choose(5); // not a row
    picker.choose(1);
    spin();
    EXPECT_EQ(run.selectedIds, QList<QString>{"w2"});
    EXPECT_EQ(run.initCalls, 1);
    EXPECT_EQ(chosen.count(), 1);
}

TEST_F(Picker, AFailedSelectionStaysWithTheFriendlyText)
{
    run.selectFails = true;
    WorkspacePickerState picker;
    picker.setMemberships(WorkspaceEntry::membershipList({membership("w1", "One")}));
    QSignalSpy chosen(&picker, &WorkspacePickerState::chosen);
    picker.choose(0);
    spin();
    // A failed selection must neither open the shell nor fill the state, and loading has to end
    // with the error showing.
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(run.initCalls, 0);
    EXPECT_FALSE(picker.loading());
    // Only the opening words are compared, so the explanation that follows may be reworded without
    // breaking this test.
    EXPECT_TRUE(picker.error().startsWith(QStringLiteral("Couldn’t select the workspace. ")))
        << picker.error().toStdString();
}

TEST_F(Picker, SigningInAgainSignsOutFirst)
{
    // No memberships are given: signing out has to work with an empty list too.
    WorkspacePickerState picker;
    QSignalSpy out(&picker, &WorkspacePickerState::signedOut);
    picker.signInAgain();
    spin();
    EXPECT_EQ(run.logouts, 1);
    EXPECT_EQ(out.count(), 1);
}

} // namespace
