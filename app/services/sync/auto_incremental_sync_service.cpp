#include "services/sync/auto_incremental_sync_service.h"

#include "services/cloud/aws_sync_service.h"
#include "services/session/secure_storage.h"
#include "services/sync/sync_exception.h"
#include "services/sync/sync_ports.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "utils/log.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

AutoIncrementalSyncService &AutoIncrementalSyncService::instance()
{
    static AutoIncrementalSyncService service;
    return service;
}

AutoIncrementalSyncService::AutoIncrementalSyncService() = default;

QCoro::Task<bool> AutoIncrementalSyncService::roleCanSync()
{
    auto &confirm = SyncPorts::instance().confirmedMembership;
    if (!confirm)
        co_return false;
    try {
        const std::optional<AccountMembership> membership = co_await confirm();
        co_return membership && membership->canSyncData();
    } catch (...) {
        // Said apart, so an unreachable backend is not read as a missing right.
        log::line(log::kAutoSync, QStringLiteral("role not confirmed with the backend: ") +
                                      log::redact(log::errorText(std::current_exception())));
    }
    co_return false;
}

QCoro::Task<> AutoIncrementalSyncService::initialize()
{
    if (m_initialised)
        co_return;
    m_initialised = true;
    AutoSyncConfig config;
    config.enabled = co_await SecureStorage::isAutoSyncEnabled();
    config.intervalMinutes = std::clamp(co_await SecureStorage::getAutoSyncIntervalMinutes(), 1, 1440);
    m_config.publish(config);
    QObject::connect(&SecureStorage::selectedCompanyGuidNotifier(), &ValueNotifierBase::changed,
                     &m_listenerContext, [this] { _onCompanyChanged(); });
    if (config.enabled) {
        m_roleCanSync = co_await roleCanSync();
        _scheduleTimer();
        log::line(log::kAutoSync, QStringLiteral("restored interval=") +
                                      QString::number(config.intervalMinutes) + QStringLiteral("m"));
    }
}

void AutoIncrementalSyncService::_scheduleTimer()
{
    m_timer.reset();
    if (!m_config.value().enabled)
        return;
    if (!m_roleCanSync) {
        log::line(log::kAutoSync, QStringLiteral("skipped: current role cannot sync data"));
        return;
    }
    m_timer = Clock::instance().every(std::chrono::minutes(m_config.value().intervalMinutes), [this] {
        [](AutoIncrementalSyncService *self) -> QCoro::Task<> { co_await self->_runTick(); }(this);
    });
}

void AutoIncrementalSyncService::_onCompanyChanged()
{
    log::line(log::kAutoSync,
              QStringLiteral("selected company changed; enabled=") +
                  (m_config.value().enabled ? QStringLiteral("true") : QStringLiteral("false")));
}

QCoro::Task<> AutoIncrementalSyncService::_runTick()
{
    log::line(log::kAutoSync, QStringLiteral("tick"));
    const auto skip = [](const QString &why) {
        log::line(log::kAutoSync, QStringLiteral("skipped: ") + why);
    };
    if (!m_config.value().enabled)
        co_return skip(QStringLiteral("disabled"));
    // The role is confirmed with the backend at every tick, not taken from a cached copy.
    if (!co_await roleCanSync())
        co_return skip(QStringLiteral("current role cannot sync data"));
    if (m_busy || SyncService::isSyncRunning())
        co_return skip(QStringLiteral("sync already running"));
    const std::optional<QString> guid = co_await SecureStorage::getSelectedCompanyGuid();
    if (!guid || guid->isEmpty())
        co_return skip(QStringLiteral("no selected company"));
    if (auto &isDemo = SyncPorts::instance().isDemoGuid; isDemo && isDemo(*guid))
        co_return skip(QStringLiteral("sample company selected"));
    if (!co_await SecureStorage::isLoggedIn())
        co_return skip(QStringLiteral("user not logged in"));
    QString process;
    try {
        auto &read = SyncPorts::instance().getCompanySyncProcess;
        if (!read)
            throw SyncException(SyncException::Kind::syncStateUnavailable,
                                QStringLiteral("the cloud sync state is not available"));
        process = co_await read(*guid);
    } catch (const std::exception &e) {
        log::line(log::kAutoSync,
                  QStringLiteral("failed: could not read sync_process: ") + QString::fromUtf8(e.what()));
        co_return;
    }
    if (process != QLatin1String("complete"))
        co_return skip(QStringLiteral("full sync not completed"));
    const TallySyncPreflightStatus status =
        co_await TallySyncPreflightService::instance().checkSelectedCompany();
    if (!status.allowsSync())
        co_return skip(status.title);
    if (m_busy || SyncService::isSyncRunning())
        co_return skip(QStringLiteral("sync already running"));

    m_busy = true;
    log::line(log::kAutoSync, QStringLiteral("running incremental sync"));
    const SyncProgressCallback progress = [](double fraction, const QString &message) {
        log::line(log::kAutoSync, QStringLiteral("progress ") +
                                      QString::number(std::llround(fraction * 100.0)) + QStringLiteral("% ") +
                                      message);
    };
    try {
        co_await m_sync.syncIncrementalData(progress);
        log::line(log::kAutoSync, QStringLiteral("completed"));
    } catch (...) {
        log::line(log::kAutoSync, QStringLiteral("failed: ") + log::errorText(std::current_exception()));
    }
    m_busy = false;
}

} // namespace zuvo
