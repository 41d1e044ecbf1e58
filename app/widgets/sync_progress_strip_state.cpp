/*
 * Turns the background sync's status and the selected company into what the strip draws: a look, a
 * line of text and its colours. A change in either source runs follow, which copies both values
 * and emits one signal, so the bound properties are read again. The text and colour getters here
 * work the look out afresh through lookFor from those two copies, so they agree with each other.
 * close and retry alter nothing here; they only call the service.
 */
#include "widgets/sync_progress_strip_state.h"

#include "services/sync/background_sync_service.h"
#include "state/app_state.h"

using namespace Qt::StringLiterals;

namespace zuvo {

SyncProgressStripState::SyncProgressStripState(QObject *parent) : QObject(parent)
{
    // Both values are read once by hand because the signals report later changes only; a strip
    // made in the middle of a run would otherwise miss it until the next change.
    m_status = BackgroundSyncService::instance().status().value();
    m_selected = AppState::selectedCompany();
    connect(&BackgroundSyncService::instance().status(), &ValueNotifierBase::changed, this,
            &SyncProgressStripState::follow);
    connect(&AppState::selectedCompanyNotifier(), &ValueNotifierBase::changed, this,
            &SyncProgressStripState::follow);
}

void SyncProgressStripState::follow()
{
    m_status = BackgroundSyncService::instance().status().value();
    m_selected = AppState::selectedCompany();
    emit changed();
}

SyncProgressStripState::Look SyncProgressStripState::lookOf(const BackgroundSyncStatus &status)
{
    // The error is tested first, so it wins whatever running and completed say.
    if (status.error)
        return Error;
    if (!status.running && !status.completed)
        return Hidden;
    if (status.completed && !status.running)
        return Finished;
    return Running;
}

SyncProgressStripState::Look SyncProgressStripState::lookFor(const BackgroundSyncStatus &status,
                                                             const std::optional<Company> &selected)
{
    const Look look = lookOf(status);
    if (look == Running || !selected)
        return look;
    // An empty GUID is a run on whichever company was selected when it started.
    const QString guid = status.companyGuid.value_or(QString());
    // With company A's finished run in the status, selecting B gives Hidden; selecting A again
    // brings Finished back, since only the selection changed.
    return guid.isEmpty() || guid == selected->company_guid ? look : Hidden;
}

// Takes a fraction, not a percentage. Each upper bound belongs to the next phase: 0.15 already
// reads as bringing data across, and 1.0 falls through to the last text.
QString SyncProgressStripState::phaseOf(double p)
{
    if (p < 0.15)
        return u"Getting your books ready…"_s;
    if (p < 0.45)
        return u"Bringing your data across…"_s;
    if (p < 0.75)
        return u"Organising the records…"_s;
    if (p < 0.95)
        return u"Almost there…"_s;
    return u"Finishing up…"_s;
}

QString SyncProgressStripState::_line(const BackgroundSyncStatus &status, bool failed, bool done)
{
    const QString name = status.companyName.trimmed();
    if (failed) {
        const QString error = status.error.value_or(QString());
        return name.isEmpty() ? u"Sync stopped — "_s + error
                              : u"Sync stopped for "_s + name + u" — "_s + error;
    }
    if (done)
        return name.isEmpty() ? u"Sync finished"_s : name + u" is up to date"_s;
    const QString phase = phaseOf(status.percent);
    return name.isEmpty() ? u"Syncing — "_s + phase : u"Syncing "_s + name + u" — "_s + phase;
}

QString SyncProgressStripState::line() const
{
    const Look l = lookFor(m_status, m_selected);
    // The two flags come from the look, so at most one is set; a running sync passes both as false
    // and gets the phase text.
    return l == Hidden ? QString() : _line(m_status, l == Error, l == Finished);
}

QColor SyncProgressStripState::accent() const
{
    switch (lookFor(m_status, m_selected)) {
    case Error:
        return QColor(0xEF, 0x44, 0x44);
    case Finished:
        return QColor(0x16, 0xA3, 0x4A);
    case Running:
    case Hidden:
        break;
    }
    // Running and Hidden share this blue.
    return QColor(0x1A, 0x6F, 0xD8);
}

QColor SyncProgressStripState::background() const
{
    switch (lookFor(m_status, m_selected)) {
    case Error:
        return QColor(0xFE, 0xF2, 0xF2);
    case Finished:
        return QColor(0xE7, 0xF7, 0xEE);
    case Running:
    case Hidden:
        break;
    }
    return QColor(0xE8, 0xF1, 0xFD);
}

QColor SyncProgressStripState::lineColor() const
{
    return lookFor(m_status, m_selected) == Error ? QColor(0xEF, 0x44, 0x44) : QColor(0x0E, 0x3F, 0x86);
}

void SyncProgressStripState::close()
{
    BackgroundSyncService::instance().acknowledge();
}

void SyncProgressStripState::retry()
{
    // The look is checked again at the call, so a stopped run of another company, which is hidden,
    // is not restarted from here.
    if (lookFor(m_status, m_selected) != Error)
        return;
    // The run reports through the status this strip follows; nothing waits for it here.
    BackgroundSyncService::instance().startFullSync(m_status.companyGuid.value_or(QString()),
                                                    m_status.companyName);
}

} // namespace zuvo
