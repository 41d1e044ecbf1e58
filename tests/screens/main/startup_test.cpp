// The start-up as a user meets it: the recovery screen and its reset, the text scale, the
// splash's decision.

#include "config/app_config.h"
#include "config/ask_telemetry_wiring.h"
#include "config/ask_zuvo_settings.h"
#include "config/deployment_settings.h"
#include "database/database_helper.h"
#include "database/local_database.h"
#include "platform/preferences_store.h"
#include "screens/main/app_navigator.h"
#include "screens/main/app_startup.h"
#include "screens/main/my_app_state.h"
#include "screens/main/splash_screen_state.h"
#include "services/session/secure_storage.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPointer>
#include <QQmlContext>
#include <QQmlExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zuvo;

namespace {

// The planting loop and the check after the reset both append these to dbPath(), so every file the
// test plants is also one it expects to be gone.
const QStringList kSuffixes = {"", "-wal", "-shm", "-journal"};

// Has to be the path the app itself opens. With another path the planted garbage would go unread
// and the start-up would reach Root instead of Recovery.
QString dbPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/tally_clone.db");
}

// Returns void because ASSERT_TRUE needs a plain return. A failed open is recorded as a failure
// and ends only this helper, so the caller goes on to its next line. The bytes reach the disk when
// `f` closes at the end of the scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Polls `pred` for up to 60 seconds, then lets the harness settle whether or not it came true. The
// result is handed back rather than asserted, so each caller chooses between ASSERT_TRUE and
// EXPECT_TRUE.
template <typename Pred> bool waitUntil(test::QmlHarness &h, Pred pred)
{
    const bool done = test::waitUntil(pred, std::chrono::seconds(60));
    h.settle();
    return done;
}

// The app at its root (the splash held by a fake clock) with the password reset page pushed on it;
// `first` is the root's depth.
void openWithAPagePushed(test::QmlHarness &h, QQuickItem *&stack, int &first)
{
    // The fake clock has to be in place before the load. The splash waits on the clock, and with a
    // running one it could decide and change the route in the middle of the test.
    test::installFakeClock();
    ASSERT_NE(h.load("import Zuvo\nMain {}"), nullptr);
    ASSERT_TRUE(waitUntil(h, [] { return AppStartup::instance()->phase() == AppStartup::Root; }));
    h.settle();
    stack = h.item(QStringLiteral("rootStack"));
    ASSERT_TRUE(stack);
    // Read before the push, because the callers compare later depths with this value and not with
    // a fixed number.
    first = stack->property("depth").toInt();
    AppNavigator::instance()->push(QStringLiteral("forgotPassword"), {{QStringLiteral("email"), QString()}});
    // The depth can change while the push transition is still running. Waiting for `busy` to clear
    // as well means the test sends its keys to a page at rest.
    ASSERT_TRUE(waitUntil(h, [&] {
        return stack->property("depth").toInt() == first + 1 && !stack->property("busy").toBool();
    }));
}

// AppStartup and DatabaseHelper are singletons that outlive a test, so their state is cleared on
// both sides: SetUp drops what an earlier test left, TearDown drops what this one made. GoogleTest
// runs TearDown before it destroys the members, so the harness and its loaded QML still exist
// while the database closes.
class Startup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Closed before the path is set and before the test body writes to the database files, so
        // no connection from an earlier test still has them open.
        zuvo::waitFor(DatabaseHelper::instance().closeDatabase());
        LocalDatabase::setDatabasesPath(QString());
        AppStartup::instance()->resetForTest();
    }
    void TearDown() override
    {
        zuvo::waitFor(DatabaseHelper::instance().closeDatabase());
        AppStartup::instance()->resetForTest();
    }
    test::QmlHarness h{test::QmlHarness::Engine::Program};
};

TEST_F(Startup, UnreadableDatabaseShowsRecoveryAndTheResetErasesItThenTheSplashFollows)
{
    test::installFakeClock(); // keeps the splash on screen
    // 8192 bytes of 'z' carry no SQLite header, so the open fails on the content. Leaving the
    // files out would not do: a missing database is simply created and counts as readable.
    const QByteArray garbage(8192, 'z');
    for (const QString &suffix : kSuffixes)
        writeFile(dbPath() + suffix, garbage);

    ASSERT_NE(h.load("import Zuvo\nMain {}"), nullptr);
    ASSERT_TRUE(waitUntil(h, [] { return AppStartup::instance()->phase() == AppStartup::Recovery; }));
    h.settle();
    const QStringList texts = h.visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Local data is unreadable"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Reset local data")));
    // Recovery takes the place of the root and is not laid over it. The flag stays false here and
    // turns true only once the reset has led to Root.
    EXPECT_FALSE(AppStartup::rootStarted());

    // The reset finishes later, through the event loop. No events are processed between this call
    // and the next check, so the button has to be hidden within reset() itself, which rules out a
    // second press while the files are being erased.
    AppStartup::instance()->reset();
    EXPECT_FALSE(h.item(QStringLiteral("resetButton"))->isVisible()) << "no action while resetting";
    ASSERT_TRUE(waitUntil(h, [] { return AppStartup::instance()->phase() == AppStartup::Root; }));
    h.settle();
    for (const QString &suffix : kSuffixes)
        EXPECT_FALSE(QFile::exists(dbPath() + suffix)) << suffix.toStdString();
    EXPECT_TRUE(AppStartup::rootStarted());
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), QStringLiteral("splash"));
    // The splash fades in.
    EXPECT_TRUE(
        waitUntil(h, [&] { return h.visibleTexts().contains(QStringLiteral("Sync · Analyse · Report")); }));
    // The next open makes a fresh, readable database.
    EXPECT_TRUE(zuvo::waitFor(AppStartup::verifyDatabase()));
}

TEST_F(Startup, ReadableDatabaseStartsTheRootWithTheSplash)
{
    test::installFakeClock();
    ASSERT_NE(h.load("import Zuvo\nMain {}"), nullptr);
    ASSERT_TRUE(waitUntil(h, [] { return AppStartup::instance()->phase() == AppStartup::Root; }));
    h.settle();
    EXPECT_TRUE(waitUntil(h, [&] { return h.visibleTexts().contains(QStringLiteral("Zuvo")); })); // faded in
    // Looked at only after the splash text has appeared, so the absence of the recovery text
    // cannot come from a window that has not drawn anything yet.
    EXPECT_FALSE(h.visibleTexts().contains(QStringLiteral("Local data is unreadable")));
    // Routes draw their text at the text scale: 14 px at a user scale of 1.
    EXPECT_EQ(h.item(QStringLiteral("rootStack"))->property("font").value<QFont>().pixelSize(), 14);
}

TEST_F(Startup, EscapeLeavesAPushedPageAndNothingBelowTheFirst)
{
    QQuickItem *stack = nullptr;
    int first = 0;
    ASSERT_NO_FATAL_FAILURE(openWithAPagePushed(h, stack, first));
    // The key goes to the window and not to the page, so it takes the same way through focus and
    // shortcuts as a real key press.
    QTest::keyClick(stack->window(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil(h, [&] { return stack->property("depth").toInt() == first; }));
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), "splash");
    // The second press must change nothing, so there is no condition to wait for. The harness is
    // settled instead, which gives a wrong pop the chance to show before the depth is compared.
    QTest::keyClick(stack->window(), Qt::Key_Escape);
    h.settle();
    EXPECT_EQ(stack->property("depth").toInt(), first);
}

// The start-up lets the Tally pre-flight, and so every automatic sync, read the selected company:
// without it each tick was skipped with "No company selected" while Home showed the company.
TEST_F(Startup, TheSyncPreflightReadsTheSelectedCompanyAfterTheStart)
{
    test::installFakeClock();
    ASSERT_NE(h.load("import Zuvo\nMain {}"), nullptr);
    ASSERT_TRUE(waitUntil(h, [] { return AppStartup::instance()->phase() == AppStartup::Root; }));
    // Fetched after Root is reached, so the row goes into the database that the start-up has
    // already checked and opened.
    auto db = zuvo::waitFor(DatabaseHelper::instance().database());
    zuvo::waitFor(
        db->execute(QStringLiteral("INSERT INTO companies (company_guid, account_id, master_id, "
                                   "company_name, starting_from, ending_at) VALUES ('g-pre', 'a', 1, "
                                   "'Gupta & Sons', '20240401', '20250331')")));
    // The same id as in the inserted row. The storage holds just the id and the table holds the
    // name, so the pre-flight has to read both to give the status expected below.
    zuvo::waitFor(SecureStorage::saveCompanyGuid(QStringLiteral("g-pre")));
    // Replay mode answers the check without asking any Tally.
    PreferencesStore::instance().setValue(AppConfig::kExtractionModeKey, AppConfig::kReplay);
    // The load follows the write and is awaited before the check, so that the configuration has
    // taken in the replay mode when checkSelectedCompany() runs.
    zuvo::waitFor(AppConfig::load());
    const TallySyncPreflightStatus status =
        zuvo::waitFor(TallySyncPreflightService::instance().checkSelectedCompany());
    EXPECT_EQ(status.code, TallySyncPreflightCode::replayMode) << status.title.toStdString();
    // A status without a name becomes an empty string here, so it fails as a readable comparison
    // instead of throwing from value().
    EXPECT_EQ(status.companyName.value_or(QString()), QStringLiteral("Gupta & Sons"));
    // The fixture resets neither the extraction mode nor the stored company, so both are put back
    // here for the tests that follow in the same process.
    PreferencesStore::instance().setValue(AppConfig::kExtractionModeKey, AppConfig::kLive);
    zuvo::waitFor(AppConfig::load());
    zuvo::waitFor(SecureStorage::saveCompanyGuid(QString()));
}

// A tooltip shown on a pushed page does not hold Escape back: the page is left at once, as with
// no tooltip (it waited for the pointer to move).
TEST_F(Startup, EscapeLeavesAPageWhoseTooltipIsShowing)
{
    QQuickItem *stack = nullptr;
    int first = 0;
    ASSERT_NO_FATAL_FAILURE(openWithAPagePushed(h, stack, first));
    auto *page = stack->property("currentItem").value<QQuickItem *>();
    ASSERT_TRUE(page);
    // Evaluated in the page's own context, so `ToolTip` resolves through the imports of the page's
    // file and attaches to the page. If the name did not resolve, evaluate() would only set an
    // error, hence the hasError() check before going on.
    QQmlExpression show(qmlContext(page), page, QStringLiteral("ToolTip.show('Refresh')"));
    show.evaluate();
    ASSERT_FALSE(show.hasError()) << show.error().toString().toStdString();
    // Evaluated again on each poll. `opened` turns true only when the enter transition is over, so
    // Escape is pressed with the tooltip fully shown.
    QQmlExpression shown(qmlContext(page), page, QStringLiteral("ToolTip.toolTip.opened"));
    ASSERT_TRUE(waitUntil(h, [&] { return shown.evaluate().toBool(); })) << "the tooltip opened";
    QTest::keyClick(stack->window(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil(h, [&] { return stack->property("depth").toInt() == first; }));
}

// Collects what the program writes to the console during one test.
class ConsoleCapture
{
public:
    // Clears the shared lines first, so each capture starts empty. While it lives, messages go to
    // the list and not to the handler before it, which the destructor puts back. Two captures at
    // once would share one list.
    ConsoleCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { s_lines << text; });
    }
    ~ConsoleCapture() { qInstallMessageHandler(m_previous); }
    static bool has(const QString &part)
    {
        return std::any_of(s_lines.begin(), s_lines.end(),
                           [&](const QString &l) { return l.contains(part); });
    }

private:
    // Static because qInstallMessageHandler() takes a plain function pointer: the lambda can
    // capture nothing and has no object to write to.
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

// The steps before the database check, recorded in the order they start; one may throw.
struct StepRun
{
    QStringList order = {};
    QString throwing; // the step that fails
    // What the check answers: true leads to Root, false to Recovery.
    bool readable = true;
};

// The steps keep a reference to `run`, so it has to outlive every use of them. In these tests it
// is a local of the test body, and the override is removed in TearDown before another start-up can
// call the steps.
AppStartup::Steps stepsFor(StepRun &run)
{
    auto step = [&run](const char *name) {
        return [&run, name]() -> QCoro::Task<> {
            // Recorded before the throw, so a step that fails still appears in `order`.
            run.order << QString::fromUtf8(name);
            if (run.throwing == QLatin1String(name))
                throw std::runtime_error(std::string(name) + " broke");
            co_return;
        };
    };
    // The position in this list decides which step each recorder stands for. The check comes last
    // and is the one step that returns a value.
    return {step("config"), step("dateRange"), step("syncLog"), step("autoSync"),
            [&run]() -> QCoro::Task<bool> {
                run.order << QStringLiteral("verify");
                co_return run.readable;
            }};
}

class StartupSteps : public Startup
{
protected:
    void TearDown() override
    {
        // The installed steps refer to a StepRun that went out of scope with the test body, so
        // they are dropped before the base class touches the start-up again.
        AppStartup::setStepsForTest(std::nullopt);
        Startup::TearDown();
    }
    // Runs the start-up with the recorded steps; gives the phase it settles in.
    AppStartup::Phase start(StepRun &run)
    {
        test::installFakeClock();
        // Installed before start(), which runs whichever steps are set at that moment.
        AppStartup::setStepsForTest(stepsFor(run));
        AppStartup::instance()->start();
        // The recorded steps never wait for a timer, so a few turns of the event loop are enough.
        // The limit of 50 keeps a start-up that never settles from hanging the test: the phase
        // returned is then still Starting and the caller's comparison fails.
        for (int i = 0; i < 50 && AppStartup::instance()->phase() == AppStartup::Starting; ++i)
            QCoreApplication::processEvents();
        return AppStartup::instance()->phase();
    }
};

TEST_F(StartupSteps, RunInOrderWithTheSyncLogAndAutoSyncStartedBeforeTheCheck)
{
    StepRun run;
    EXPECT_EQ(start(run), AppStartup::Root);
    // Each name is noted as its step starts, so this compares the order of starting and not of
    // finishing.
    EXPECT_EQ(run.order, (QStringList{"config", "dateRange", "syncLog", "autoSync", "verify"}));
    EXPECT_TRUE(AppStartup::rootStarted());
}

TEST_F(StartupSteps, AnErrorBeforeTheCheckStartsTheRootAtOnce)
{
    for (const char *failing : {"config", "dateRange"}) {
        // SetUp resets the singleton once per test, but this loop starts it twice. Without a reset
        // the second round would begin in the phase the first one reached.
        AppStartup::instance()->resetForTest();
        ConsoleCapture console;
        // The database is set as unreadable on purpose. Had the check still run, the phase would
        // be Recovery, so Root can only come from the error path.
        StepRun run{.throwing = QString::fromUtf8(failing), .readable = false};
        EXPECT_EQ(start(run), AppStartup::Root) << failing;
        EXPECT_TRUE(console.has(QStringLiteral("Uncaught zone error"))) << failing;
        EXPECT_TRUE(console.has(QString::fromUtf8(failing) + " broke"));
        EXPECT_FALSE(run.order.contains(QStringLiteral("verify"))) << "the body ends with the error";
    }
}

TEST_F(StartupSteps, AFailingBackgroundStepIsReportedAndTheCheckStillDecides)
{
    struct Case
    {
        const char *failing;
        bool readable;
        AppStartup::Phase phase;
    };
    // Unlike an error in "config" or "dateRange", an error in these two steps does not skip the
    // check. One row pairs the failure with a readable database and ends in Root, the other pairs
    // it with an unreadable one and ends in Recovery, so the phase follows the check and not the
    // error.
    for (const Case c :
         {Case{"syncLog", true, AppStartup::Root}, Case{"autoSync", false, AppStartup::Recovery}}) {
        AppStartup::instance()->resetForTest();
        ConsoleCapture console;
        StepRun run{.throwing = QString::fromUtf8(c.failing), .readable = c.readable};
        EXPECT_EQ(start(run), c.phase) << c.failing;
        EXPECT_TRUE(console.has(QStringLiteral("Uncaught zone error"))) << c.failing;
        EXPECT_TRUE(run.order.contains(QStringLiteral("verify")));
        EXPECT_EQ(AppStartup::rootStarted(), c.readable);
        // A late error does not leave the recovery screen either.
        AppStartup::instance()->zoneError(std::make_exception_ptr(std::runtime_error("late")));
        // Checked for both rows: the late error moves neither a running root nor the recovery
        // screen.
        EXPECT_EQ(AppStartup::instance()->phase(), c.phase);
    }
}

TEST_F(Startup, TheAssistantStepsFillAnEmptyProviderKeyAndInstallTheTelemetry)
{
    // The key, the telemetry wiring and the override are shared by the whole process. Clearing the
    // first two makes sure that what is read after runRemainingSteps() was put there by it.
    AskZuvoSettings::setProviderApiKey({});
    AskTelemetryWiring::current() = AskTelemetryWiring{};
    DeploymentSettings::setOverride(settings::kModelApiKey, QStringLiteral("deployment-key"));
    zuvo::waitFor(AppStartup::runRemainingSteps());
    EXPECT_EQ(AskZuvoSettings::providerApiKey(), "deployment-key");
    EXPECT_TRUE(AskTelemetryWiring::current().sender);
    EXPECT_EQ(AskTelemetryWiring::current().platform, "linux");
    EXPECT_EQ(AskTelemetryWiring::current().appVersion, "1.0.11");

    // A key already set stays; the deployment's is only the default.
    AskZuvoSettings::setProviderApiKey(QStringLiteral("chosen-key"));
    zuvo::waitFor(AppStartup::runRemainingSteps());
    EXPECT_EQ(AskZuvoSettings::providerApiKey(), "chosen-key");
    // Both keys used here, "deployment-key" and "chosen-key", end in "-key", so one search through
    // the stored preferences finds either of them. Neither may be written there.
    for (const QString &k : PreferencesStore::instance().keys())
        EXPECT_FALSE(PreferencesStore::instance().text(k).contains(QStringLiteral("-key")))
            << "kept in " << k.toStdString();

    AskZuvoSettings::setProviderApiKey({});
    DeploymentSettings::setOverride(settings::kModelApiKey, {});
    zuvo::waitFor(AppStartup::runRemainingSteps());
    EXPECT_EQ(AskZuvoSettings::providerApiKey(), "") << "no key is built in";
    // The last run installed a sender again, so the wiring is emptied for the tests that follow.
    AskTelemetryWiring::current() = AskTelemetryWiring{};
}

TEST_F(Startup, AScreenThatFailsToBuildShowsTheErrorScreenAndTheErrorGoesToTheConsole)
{
    // Installed before the load, because the broken part is built, and its error reported, while
    // the load runs.
    ConsoleCapture console;
    // The start-up's singleton installs the console hook on the engine it is created in.
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem {\n"
                     "  property int phase: AppStartup.phase\n"
                     "  Component { id: broken; Item { required property string needed } }\n"
                     "  GuardedScreen { objectName: \"bad\"; anchors.fill: parent; screen: broken }\n}"),
              nullptr);
    h.settle();
    const QStringList texts = h.visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Something went wrong on this screen")))
        << texts.join('|').toStdString();
    EXPECT_TRUE(
        texts.contains(QStringLiteral("You can try again, or restart the app if the issue persists.")));
    // `needed` is a required property that nothing sets, so building the part fails and the
    // engine's message names it. That makes the word a marker: it must be absent from the screen
    // and present in the console.
    EXPECT_FALSE(texts.join(' ').contains(QStringLiteral("needed"))) << "the error's own text is not shown";
    EXPECT_TRUE(console.has(QStringLiteral("UI error:")));
    EXPECT_TRUE(console.has(QStringLiteral("needed")));
    // The title has the room to stay on one line.
    QQuickItem *title = h.item("appErrorTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("lineCount").toInt(), 1) << title->width();
    // "Try again" builds the part again: it fails again, and the error screen stays.
    ASSERT_NE(h.item("appErrorRetry"), nullptr);
    // Raises the button's signal directly, so the retry does not depend on where the button lies
    // or on mouse delivery.
    QMetaObject::invokeMethod(h.item("appErrorRetry"), "clicked");
    h.settle();
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("Something went wrong on this screen")));
}

// The rows fit 0.15 for each whole unit of system scale above 1, added to the user scale and then
// held between 0.85 and 1.5. For 1.3 and 3.0 that is 1.3 + 2 × 0.15 = 1.6, cut to 1.5; for 1.0 and
// 2.0 it is 1.15; a user scale of 0.5 is raised to 0.85.
TEST(TextScale, UserScalePlusTheSystemExcessWithinBounds)
{
    struct Case
    {
        double user, system, expected;
    };
    const Case cases[] = {
        {1.3, 3.0, 1.5},   // 1.3 + 0.3, clamped
        {0.85, 0.8, 0.85}, // a system scale below 1 adds nothing
        {1.0, 1.0, 1.0},   {1.0, 2.0, 1.15}, {0.5, 1.0, 0.85},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(MyAppState::textScale(c.user, c.system), c.expected, 1e-9) << c.user << " " << c.system;
}

// The defaults describe a user who goes straight to the shell, so each test names just the
// condition that sends the splash elsewhere.
struct SplashRun
{
    bool stored = true;
    bool session = true;
    bool selected = true;
    // Null means the workspaces load without an error; otherwise this is the text of the exception
    // thrown.
    const char *loadError = nullptr;
    int initCalls = 0;
};

// Filled by position: stored login, session, workspaces, whether one is selected, and the fill of
// the state. The ports hold a reference to `run`, which has to stay alive as long as they are
// installed.
SplashScreenState::Ports portsFor(SplashRun &run)
{
    return {
        [&run]() -> QCoro::Task<bool> { co_return run.stored; },
        [&run]() -> QCoro::Task<bool> { co_return run.session; },
        [&run]() -> QCoro::Task<QList<AccountMembership>> {
            // Thrown inside a coroutine, so the error reaches the splash where it awaits the
            // result, as a failed request would.
            if (run.loadError)
                throw std::runtime_error(run.loadError);
            co_return QList<AccountMembership>{};
        },
        [&run] { return run.selected; },
        [&run]() -> QCoro::Task<> {
            ++run.initCalls;
            co_return;
        },
    };
}

class Splash : public ::testing::Test
{
protected:
    // The ports refer to a SplashRun local to the test body, so they must not stay installed after
    // it.
    void TearDown() override { SplashScreenState::setPortsForTest(std::nullopt); }

    // Runs the decision on a fake clock; gives the route, or -1 when none was decided.
    int decide(SplashRun &run, SplashScreenState *&state)
    {
        // The clock and the ports are replaced before start(), which begins the wait and uses
        // both.
        auto &clock = test::installFakeClock();
        SplashScreenState::setPortsForTest(portsFor(run));
        // Owned by the fixture's `owner`, so callers can still read signedIn() and message() after
        // this function has returned.
        state = new SplashScreenState(&owner);
        QSignalSpy spy(state, &SplashScreenState::decided);
        state->start();
        // 1999 ms and then 1 ms more pin the delay from both sides: nothing at 1999, a decision
        // allowed from 2000.
        clock.advance(std::chrono::milliseconds(1999));
        QCoreApplication::processEvents();
        EXPECT_EQ(spy.count(), 0) << "decided before two seconds";
        clock.advance(std::chrono::milliseconds(1));
        // Once the clock has moved, the decision still passes through several awaited ports, so
        // the event loop gets up to 20 turns and the loop stops at the first signal.
        for (int i = 0; i < 20 && spy.isEmpty(); ++i)
            QCoreApplication::processEvents();
        return spy.isEmpty() ? -1 : spy.first().first().toInt();
    }
    QObject owner;
};

TEST_F(Splash, StoredLoginWithoutASessionOpensLoginAfterTwoSeconds)
{
    SplashRun run{.stored = true, .session = false};
    SplashScreenState *state = nullptr;
    EXPECT_EQ(decide(run, state), SplashScreenState::Login);
    EXPECT_FALSE(state->signedIn());
    EXPECT_EQ(run.initCalls, 0);
}

TEST_F(Splash, ExpiredSessionWhileLoadingWorkspacesOpensThePickerWithTheMessage)
{
    SplashRun run{.loadError = "ApiException: HTTP 401 Unauthorized"};
    SplashScreenState *state = nullptr;
    // An expired session found while loading leads to the picker and not to the login page. The
    // picker shows the message, which replaces the raw exception text.
    EXPECT_EQ(decide(run, state), SplashScreenState::AccountSelection);
    EXPECT_EQ(state->message(),
              QStringLiteral("Couldn’t load accounts. Your session has expired. Please sign in again."));
    EXPECT_EQ(run.initCalls, 0);
}

TEST_F(Splash, WorkspacesLoadedDecideBetweenPickerAndShell)
{
    struct Case
    {
        bool selected;
        int route;
        int initCalls;
    };
    for (const Case c :
         {Case{false, SplashScreenState::AccountSelection, 0}, Case{true, SplashScreenState::Shell, 1}}) {
        SplashRun run{.selected = c.selected};
        SplashScreenState *state = nullptr;
        EXPECT_EQ(decide(run, state), c.route) << c.selected;
        EXPECT_TRUE(state->message().isEmpty());
        // The state is filled only on the way to the shell: no call for the picker, one for the
        // shell.
        EXPECT_EQ(run.initCalls, c.initCalls);
    }
}

TEST_F(Splash, AClosedSplashDecidesNothing)
{
    auto &clock = test::installFakeClock();
    SplashRun run;
    SplashScreenState::setPortsForTest(portsFor(run));
    // Has no parent because the test deletes it by hand.
    auto *state = new SplashScreenState;
    QSignalSpy spy(state, &SplashScreenState::decided);
    state->start();
    // Deleted while its two-second wait is pending. The clock then moves three seconds, past the
    // moment of decision, so a wait still tied to the object would resume on freed memory or fill
    // the state, which the default run would do once.
    delete state;
    clock.advance(std::chrono::seconds(3));
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(run.initCalls, 0);
}

// A test or a deep link may replace the splash before its two seconds are up; the replaced splash
// must not route over whatever took its place (it did, opening a second shell over a test's own).
TEST_F(Startup, ASplashReplacedBeforeItDecidesLeavesTheRouteThatReplacedIt)
{
    auto &clock = test::installFakeClock();
    SplashRun run; // signed in with a workspace selected: the splash would open the shell
    SplashScreenState::setPortsForTest(portsFor(run));
    // The Startup fixture does not remove splash ports. The guard does, and it also runs when an
    // ASSERT returns early.
    const auto restore = qScopeGuard([] { SplashScreenState::setPortsForTest(std::nullopt); });
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem { MyApp { anchors.fill: parent } }"), nullptr);
    ASSERT_TRUE(waitUntil(h, [&] { return h.find(QStringLiteral("splashScreen")); }));
    // A QPointer turns null when the object is destroyed, which lets the wait below tell a splash
    // that is gone from one that is still alive.
    QPointer<SplashScreenState> splash =
        h.find(QStringLiteral("splashScreen"))->findChild<SplashScreenState *>();
    ASSERT_TRUE(splash);
    QSignalSpy decided(splash.data(), &SplashScreenState::decided);
    AppNavigator *nav = AppNavigator::instance();
    nav->replace(QStringLiteral("login"));
    clock.advance(std::chrono::seconds(3));
    // Either the replaced splash is gone, or it decides and must leave the route alone.
    ASSERT_TRUE(waitUntil(h, [&] { return !splash || decided.count() > 0; }));
    h.settle();
    EXPECT_EQ(nav->currentRoute(), QStringLiteral("login"));
    // A depth of 1 shows that login took the splash's place and that no shell was pushed on top of
    // it.
    EXPECT_EQ(nav->depth(), 1);
}

} // namespace
