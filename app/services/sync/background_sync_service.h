#pragma once
// Runs a full sync in the background of the UI thread and publishes its state; one run at a time.

#include "services/sync/background_sync_status.h"
#include "services/sync/sync_service.h"
#include "utils/value_notifier.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <functional>
#include <memory>

namespace zuvo {

class BackgroundSyncService
{
public:
    static BackgroundSyncService &instance();
    BackgroundSyncService();

    // Completes when the run ends and never raises; a start while one runs joins that run. The run
    // works on `companyGuid` (an empty GUID: on the selected company).
    QCoro::Task<> startFullSync(QString companyGuid, QString companyName);
    bool isRunning() const { return m_status.value().running; }
    // Whether a run on the company finished without a fault since the program started.
    bool hasSynced(const QString &companyGuid) const { return m_synced.contains(companyGuid); }
    void acknowledge();

    ValueNotifier<BackgroundSyncStatus> &status() { return m_status; }
    // Calls `done` each time a run that `context` saw running completes without a fault: a screen
    // that read the books while the run was filling them reads them again.
    static QMetaObject::Connection onEachCompletedRun(QObject *context, std::function<void()> done);

    // The sentences of a run that could not start.
    static inline const QString kBusyMessage =
        QStringLiteral("Another sync is already running. Try again when it "
                       "finishes.");
    static inline const QString kNoCompanyMessage = QStringLiteral("No active company selected");
    static inline const QString kSampleCompanyMessage =
        QStringLiteral("Sample books come with Zuvo and are not synced from Tally.");

private:
    QCoro::Task<> _run(QString companyGuid);

    ValueNotifier<BackgroundSyncStatus> m_status;
    SyncService m_sync;
    std::shared_ptr<struct BackgroundRun> m_current;
    qint64 m_startedAtMs = 0;
    QSet<QString> m_synced;
};

} // namespace zuvo
