#include "screens/main/app_startup.h"

#include "config/app_config.h"
#include "database/database_helper.h"
#include "screens/theme/font_scale_notifier.h"
#include "screens/theme/theme_mode_notifier.h"
#include "services/auth/auth_service.h"
#include "services/notifications/local_notification_service.h"
#include "utils/user_messages.h"

#include <QDebug>
#include <QJSEngine>
#include <exception>

namespace zuvo {

namespace {
// One start-up step whose failure must not stop the ones after it.
template <typename Step> QCoro::Task<> ignoringErrors(const char *name, Step step)
{
    try {
        co_await step();
    } catch (...) {
        qWarning().noquote() << "Start-up step" << name
                             << "failed:" << UserMessages::errorText(std::current_exception());
    }
}
} // namespace

AppStartup::AppStartup(QObject *parent) : QObject(parent) {}

AppStartup *AppStartup::instance()
{
    static auto *startup = new AppStartup;
    return startup;
}

AppStartup *AppStartup::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void AppStartup::start()
{
    if (m_started)
        return;
    m_started = true;
    guardedBody();
}

QCoro::Task<> AppStartup::guardedBody()
{
    try {
        co_await body();
    } catch (...) {
        // Whatever escapes the body still ends in a usable application.
        qCritical().noquote() << "Uncaught zone error" << UserMessages::errorText(std::current_exception());
        if (!s_rootStarted)
            startRoot();
    }
}

QCoro::Task<> AppStartup::body()
{
    co_await AppConfig::load();
    // The global date range, the sync log and the automatic sync join here once they are built.
    const bool readable = co_await verifyDatabase();
    if (!readable) {
        setPhase(Recovery);
        co_return;
    }
    co_await runRemainingSteps();
    startRoot();
}

QCoro::Task<bool> AppStartup::verifyDatabase()
{
    try {
        auto db = co_await DatabaseHelper::instance().database();
        co_await db->query(QStringLiteral("SELECT 1 FROM companies LIMIT 1"));
        co_return true;
    } catch (...) {
        const QString error = UserMessages::errorText(std::current_exception());
        qWarning().noquote() << "Local database unavailable: " + error;
        qWarning().noquote() << "Database verification" << error;
        co_return false;
    }
}

QCoro::Task<> AppStartup::runRemainingSteps()
{
    co_await ignoringErrors("AuthService.init", []() -> QCoro::Task<> {
        AuthService::init();
        co_return;
    });
    co_await ignoringErrors("FontScaleNotifier.load", [] { return FontScaleNotifier::instance()->load(); });
    co_await ignoringErrors("ThemeModeNotifier.load", [] { return ThemeModeNotifier::instance()->load(); });
    co_await ignoringErrors("LocalNotificationService.init", [] { return LocalNotificationService::init(); });
}

void AppStartup::reset()
{
    if (m_resetting || m_phase != Recovery)
        return;
    m_resetting = true;
    emit resettingChanged();
    resetBody();
}

QCoro::Task<> AppStartup::resetBody()
{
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

void AppStartup::resetForTest()
{
    m_started = false;
    m_resetting = false;
    s_rootStarted = false;
    m_phase = Starting;
    emit phaseChanged();
    emit resettingChanged();
}

} // namespace zuvo
