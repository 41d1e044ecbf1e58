/*
 * Runs the start-up as a chain of coroutines and publishes the outcome as a phase. start launches
 * guardedBody, which runs body: configuration and date range are awaited, the sync log and
 * automatic sync are started without waiting, and the database check then chooses between Recovery
 * and the remaining steps followed by Root. From Recovery, reset erases the local data and takes
 * the same remaining steps to Root. Errors that leave the body or an unawaited step end in
 * zoneError, which starts the root unless the body is still deciding, recovery is showing or the
 * root already runs.
 */
#include "screens/main/app_startup.h"

#include "config/app_config.h"
#include "config/ask_telemetry_wiring.h"
#include "config/ask_zuvo_dev_defaults.h"
#include "config/free_form_ai.h"
#include "database/database_helper.h"
#include "decks/onb_home_ports.h"
#include "platform/private_files.h"
#include "screens/main/app_date_range.h"
#include "screens/theme/font_scale_notifier.h"
#include "screens/theme/theme_mode_notifier.h"
#include "services/api/api_client.h"
#include "services/auth/auth_service.h"
#include "services/notifications/local_notification_service.h"
#include "services/notifications/notifications_service.h"
#include "services/sync/auto_incremental_sync_service.h"
#include "services/sync/default_sync_ports.h"
#include "services/sync/sync_logger.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "utils/ports_override.h"
#include "utils/user_messages.h"

#include <QDebug>
#include <QJSEngine>
#include <QQmlEngine>
#include <exception>

namespace zuvo {

namespace {
QCoro::Task<> initAuth()
{
    AuthService::init();
    NotificationsService::installSignOutHook();
    co_return;
}
QCoro::Task<> loadFontScale()
{
    co_await FontScaleNotifier::instance()->load();
}
QCoro::Task<> loadThemeMode()
{
    co_await ThemeModeNotifier::instance()->load();
}
QCoro::Task<> initLocalNotifications()
{
    co_await LocalNotificationService::init();
}
QCoro::Task<> applyAskZuvoDefaults()
{
    _AskZuvoDevDefaults::applyTo();
    co_return;
}
QCoro::Task<> installAskTelemetryStep()
{
    installAskTelemetry(ApiClient::instance().callable());
    co_return;
}
QCoro::Task<> loadFreeFormAi()
{
    co_await FreeFormAi::instance()->load();
}

// The name serves only the log line written when the step fails.
struct NamedStep
{
    const char *name;
    QCoro::Task<> (*run)();
};
// In order; one step's failure must not stop the ones after it.
constexpr NamedStep kRemainingSteps[] = {
    {"AuthService.init", &initAuth},
    {"FontScaleNotifier.load", &loadFontScale},
    {"ThemeModeNotifier.load", &loadThemeMode},
    {"LocalNotificationService.init", &initLocalNotifications},
    {"_AskZuvoDevDefaults.applyTo", &applyAskZuvoDefaults},
    {"installAskTelemetry", &installAskTelemetryStep},
    {"FreeFormAi.load", &loadFreeFormAi},
};
} // namespace

AppStartup::AppStartup(QObject *parent) : QObject(parent) {}

AppStartup *AppStartup::instance()
{
    static auto *startup = new AppStartup;
    return startup;
}

AppStartup *AppStartup::create(QQmlEngine *engine, QJSEngine *)
{
    // The instance is a process-wide static that C++ also uses, so the engine must not delete it.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    installUiErrorHook(engine);
    return instance();
}

void AppStartup::installUiErrorHook(QQmlEngine *engine)
{
    // The mark is a property on the engine itself, so each engine is hooked once and a second call
    // does not print every error twice.
    if (!engine || engine->property("zuvoUiErrorHook").toBool())
        return;
    engine->setProperty("zuvoUiErrorHook", true);
    // Every error the UI engine reports reaches the console, whatever the engine's own settings.
    engine->setOutputWarningsToStandardError(false);
    // The engine's own printing was switched off above, so a warning appears once. With the engine
    // as context, the connection ends together with it.
    QObject::connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors)
            qWarning().noquote() << "UI error:" << error.toString();
    });
}

AppStartup::Steps AppStartup::defaultSteps()
{
    // Filled by position, so the order must match the members of Steps. The first four share one
    // type, and swapping two of them would still compile.
    return Steps{
        [] { return AppConfig::load(); },
        [] { return AppDateRange::restore(); },
        [] { return SyncLogger::initFile(); },
        [] {
            // The Tally pre-flight in front of every automatic sync reads the selected company's row:
            // without a reader no company counted as selected and every tick was skipped.
            TallySyncPreflightService::instance().setSelectedCompanyReader(
                [] { return DatabaseHelper::instance().getSelectedCompanyByGuid(); });
            return AutoIncrementalSyncService::instance().initialize();
        },
        [] { return verifyDatabase(); },
    };
}

void AppStartup::setStepsForTest(std::optional<Steps> steps)
{
    PortsOverride<Steps>::install(std::move(steps));
}

void AppStartup::start()
{
    if (m_started)
        return;
    m_started = true;
    // Before the first step writes a file: stores, caches and settings are the user's alone.
    PrivateFiles::keepToOwner();
    // Not awaited: start returns at the first suspension, and guardedBody deals with the errors
    // itself.
    guardedBody();
}

QCoro::Task<> AppStartup::guardedBody()
{
    m_bodyRunning = true;
    try {
        co_await body();
        m_bodyRunning = false;
    } catch (...) {
        // Cleared before zoneError is called; with the flag still set, zoneError would only log
        // and the phase would stay at Starting.
        m_bodyRunning = false;
        zoneError(std::current_exception());
    }
}

QCoro::Task<> AppStartup::body()
{
    // A copy held in the coroutine frame, so the steps stay alive and unchanged across every
    // suspension below.
    const Steps steps = PortsOverride<Steps>::current(&defaultSteps);
    co_await steps.loadConfig();
    co_await steps.restoreDateRange();
    unawaited(steps.initSyncLog);
    // The automatic sync asks the backend for the membership through these.
    installDefaultSyncPorts();
    installOnbHomePorts(HomeUspPorts::instance());
    // Started after the sync ports are installed, because a QCoro task runs at once up to its
    // first suspension.
    unawaited(steps.initAutoSync);
    const bool readable = co_await steps.verifyDatabase();
    if (!readable) {
        setPhase(Recovery);
        // The remaining steps are left out here; resetBody runs them after the reset.
        co_return;
    }
    co_await runRemainingSteps();
    startRoot();
}

// The step is taken by value, so the callable lives in this coroutine's frame until it finishes,
// even after the caller has moved on.
QCoro::Task<> AppStartup::unawaited(std::function<QCoro::Task<>()> step)
{
    try {
        co_await step();
    } catch (...) {
        zoneError(std::current_exception());
    }
}

// If the sync log fails while the database check is pending, the error is only logged and the body
// goes on to choose the phase. If loadConfig throws, the body has ended and the phase is still
// Starting, so the root starts without the remaining steps.
void AppStartup::zoneError(std::exception_ptr error)
{
    qCritical().noquote() << "Uncaught zone error" << UserMessages::errorText(error);
    // Whatever escapes still ends in a usable application; but while the body runs it decides
    // itself, and the recovery screen is never left without a reset: starting the root over an
    // unreadable database would only fail later.
    if (s_rootStarted || m_bodyRunning || m_phase == Recovery)
        return;
    startRoot();
}

QCoro::Task<bool> AppStartup::verifyDatabase()
{
    try {
        auto db = co_await DatabaseHelper::instance().database();
        // Only an exception counts as failure, so an empty companies table passes.
        co_await db->query(QStringLiteral("SELECT 1 FROM companies LIMIT 1"));
        co_return true;
    } catch (...) {
        const QString error = UserMessages::errorText(std::current_exception());
        qWarning().noquote() << "Local database unavailable: " + error;
        qWarning().noquote() << "Database verification" << error;
        // Answers false instead of rethrowing, so the body shows recovery; an exception would
        // reach zoneError and start the root.
        co_return false;
    }
}

QCoro::Task<> AppStartup::runRemainingSteps()
{
    for (const NamedStep &step : kRemainingSteps) {
        try {
            // Awaited inside the loop, so a step begins only when the one before it has finished
            // or failed.
            co_await step.run();
        } catch (...) {
            qWarning().noquote() << "Start-up step" << step.name
                                 << "failed:" << UserMessages::errorText(std::current_exception());
        }
    }
}

void AppStartup::reset()
{
    // Acts only on the recovery screen and only once, so a second tap cannot start another reset
    // beside the running one.
    if (m_resetting || m_phase != Recovery)
        return;
    m_resetting = true;
    emit resettingChanged();
    resetBody();
}

QCoro::Task<> AppStartup::resetBody()
{
    // A failed reset is only logged; the remaining steps and the root follow either way.
    try {
        // Closes the handle the failed check may hold before the files go.
        co_await DatabaseHelper::instance().resetLocalData();
    } catch (...) {
        qWarning().noquote() << "Local database reset failed: " +
                                    UserMessages::errorText(std::current_exception());
    }
    co_await runRemainingSteps();
    if (!s_rootStarted)
        startRoot();
}

void AppStartup::startRoot()
{
    // Set before the phase changes, so handlers of phaseChanged already see rootStarted() as true.
    s_rootStarted = true;
    setPhase(Root);
}

void AppStartup::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    emit phaseChanged();
}

// Assigns the phase directly and emits both signals even if nothing changed. Steps installed by
// setStepsForTest are left in place.
void AppStartup::resetForTest()
{
    m_started = false;
    m_resetting = false;
    m_bodyRunning = false;
    s_rootStarted = false;
    m_phase = Starting;
    emit phaseChanged();
    emit resettingChanged();
}

} // namespace zuvo
