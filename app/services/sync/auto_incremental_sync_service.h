#pragma once
// Keeps the selected company current: a periodic timer runs the incremental sync when it is
// switched on and everything it needs is in place; every tick that does not sync says why.

#include "services/sync/auto_sync_config.h"
#include "services/sync/sync_service.h"
#include "utils/clock.h"
#include "utils/value_notifier.h"

#include <QCoroTask>
#include <QObject>
#include <memory>

namespace zuvo {

class AutoIncrementalSyncService
{
public:
    static AutoIncrementalSyncService &instance();
    AutoIncrementalSyncService();

    QCoro::Task<> initialize();
    void _scheduleTimer();
    QCoro::Task<> _runTick();
    void _onCompanyChanged();

    ValueNotifier<AutoSyncConfig> &config() { return m_config; }
    bool hasTimer() const { return m_timer != nullptr; }
    bool isTickRunning() const { return m_busy; }

private:
    QCoro::Task<bool> roleCanSync();

    SyncService m_sync;
    ValueNotifier<AutoSyncConfig> m_config;
    std::unique_ptr<RepeatingTimer> m_timer;
    QObject m_listenerContext;
    bool m_initialised = false;
    bool m_busy = false;
    bool m_roleCanSync = false; // as confirmed when the timer was armed
};

} // namespace zuvo
