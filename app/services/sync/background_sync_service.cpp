#include "services/sync/background_sync_service.h"

#include "utils/clock.h"
#include "utils/user_messages.h"

#include <QCoroSignal>
#include <QObject>

namespace zuvo {

// The run under way: callers that join it wait for `finished`.
struct BackgroundRun : QObject
{
    Q_OBJECT
public:
    bool done = false;
signals:
    void finished();
};

QMetaObject::Connection BackgroundSyncService::onEachCompletedRun(QObject *context,
                                                                  std::function<void()> done)
{
    auto &status = instance().status();
    auto seenRunning = std::make_shared<bool>(status.value().running);
    return QObject::connect(&status, &ValueNotifierBase::changed, context,
                            [seenRunning, done = std::move(done)] {
                                const BackgroundSyncStatus now = instance().status().value();
                                if (now.running) {
                                    *seenRunning = true;
                                } else if (*seenRunning) {
                                    *seenRunning = false;
                                    if (now.completed && !now.error)
                                        done();
                                }
                            });
}

BackgroundSyncService &BackgroundSyncService::instance()
{
    static BackgroundSyncService service;
    return service;
}

BackgroundSyncService::BackgroundSyncService() = default;

QCoro::Task<> BackgroundSyncService::startFullSync(QString companyGuid, QString companyName)
{
    if (m_current) {
        const std::shared_ptr<BackgroundRun> run = m_current;
        if (!run->done)
            co_await qCoro(run.get(), &BackgroundRun::finished);
        co_return;
    }
    m_startedAtMs = Clock::instance().nowMs();
    BackgroundSyncStatus fresh;
    fresh.running = true;
    fresh.companyName = companyName;
    fresh.companyGuid = companyGuid;
    m_status.publish(fresh);
    const auto run = std::make_shared<BackgroundRun>();
    m_current = run;
    co_await _run(companyGuid);
    run->done = true;
    if (m_current == run)
        m_current.reset();
    emit run->finished();
}

QCoro::Task<> BackgroundSyncService::_run(QString companyGuid)
{
    const SyncProgressCallback progress = [this](double fraction, const QString &) {
        m_status.publish(m_status.value().copyWith(std::nullopt, std::clamp(fraction, 0.0, 1.0)));
    };
    std::exception_ptr failure;
    try {
        std::optional<QString> guid;
        if (!companyGuid.isEmpty())
            guid = companyGuid;
        co_await m_sync.syncAllData(progress, guid);
    } catch (...) {
        // The run has logged its failure with its text; the status below hands it to the screen.
        failure = std::current_exception();
    }
    if (failure) {
        m_status.publish(m_status.value().copyWith(false, std::nullopt, false,
                                                   UserMessages::friendly(failure, "sync your data")));
        co_return;
    }
    // A run that could not start is not a completed sync: the status says why.
    const SyncRunOutcome outcome = m_sync.lastOutcome();
    if (outcome == SyncRunOutcome::busy || outcome == SyncRunOutcome::noCompany ||
        outcome == SyncRunOutcome::sampleCompany) {
        const QString why = outcome == SyncRunOutcome::busy        ? kBusyMessage
                            : outcome == SyncRunOutcome::noCompany ? kNoCompanyMessage
                                                                   : kSampleCompanyMessage;
        m_status.publish(m_status.value().copyWith(false, std::nullopt, false, why));
        co_return;
    }
    if (!companyGuid.isEmpty())
        m_synced.insert(companyGuid);
    m_status.publish(m_status.value().copyWith(false, 1.0, true, std::nullopt, SyncTotals{}, true));
}

void BackgroundSyncService::acknowledge()
{
    if (!m_status.value().running)
        m_status.publish(BackgroundSyncStatus{});
}

} // namespace zuvo

#include "background_sync_service.moc"
