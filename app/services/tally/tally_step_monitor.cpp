/*
 * Probes Tally straight away and then on every timer tick, and publishes the combined status when
 * it differs from the last one published. start() arms the timer, and runPass() launches the
 * coroutine check(), which reaches the monitor through a QPointer. Overlapping passes share
 * m_last, which they read and write after their last await. stop() only drops the timer, so a pass
 * under way can still publish; dispose() ends publishing for good.
 */
#include "services/tally/tally_step_monitor.h"

#include "config/app_config.h"
#include "services/tally/preflight/tally_company_preflight_service.h"
#include "services/tally/tally_interaction_bot.h"

#include <QPointer>
#include <QUrl>

namespace zuvo {

quint16 TallyStepMonitor::configuredPort()
{
    return quint16(QUrl(AppConfig::tallyUrl()).port(TallyInteractionBot::kTallyPort));
}

TallyStepMonitor::Probes TallyStepMonitor::defaultProbes(quint16 port)
{
    // The lambdas share ownership, so the probes copied into a running pass keep both helpers
    // alive after the monitor is gone.
    auto bot = std::make_shared<TallyInteractionBot>(port);
    auto preflight = std::make_shared<TallyCompanyPreflightService>(AppConfig::tallyUrl(),
                                                                    TallyCompanyPreflightService::kTimeout);
    return {
        [bot] { return bot->isTallyProcessRunning(); },
        [bot] { return bot->isTallyPortOpen(); },
        [preflight] { return preflight->check({}); },
        [bot] { return bot->getTallyWindowTitle(); },
    };
}

TallyStepMonitor::TallyStepMonitor(QObject *parent) : TallyStepMonitor(defaultProbes(), parent) {}

TallyStepMonitor::TallyStepMonitor(Probes probes, QObject *parent)
    : QObject(parent), m_probes(std::move(probes))
{
}

TallyStepMonitor::~TallyStepMonitor() = default;

void TallyStepMonitor::start()
{
    stop();
    runPass();
    m_timer = Clock::instance().every(kInterval, [this] { runPass(); });
}

void TallyStepMonitor::stop()
{
    m_timer.reset();
}

void TallyStepMonitor::dispose()
{
    stop();
    if (m_disposed)
        return;
    m_disposed = true;
    emit streamClosed();
}

void TallyStepMonitor::runPass()
{
    if (!m_disposed)
        check(QPointer<TallyStepMonitor>(this), m_probes); // not awaited; passes may overlap
}

// The probes are copied into the pass, so a pass still running when the monitor goes away only finds
// nobody to publish to.
QCoro::Task<> TallyStepMonitor::check(QPointer<TallyStepMonitor> self, Probes probes)
{
    try {
        // All four probes are started before the first await, so their waits overlap instead of
        // adding up.
        auto process = probes.processRunning();
        auto port = probes.portOpen();
        auto companies = probes.companies();
        auto title = probes.windowTitle();
        TallySetupStatus status;
        status.processRunning = co_await std::move(process);
        status.portOpen = co_await std::move(port);
        const PreflightResult check = co_await std::move(companies);
        status.windowTitle = co_await std::move(title);
        status.xmlReachable = check.tallyReachable;
        // A Tally that answers is running, where the process list cannot be read (no PowerShell).
        status.processRunning = status.processRunning || status.xmlReachable;
        status.openCompanies = check.tallyCompanies;
        status.companyOpen = !status.openCompanies.empty();
        status.checkedAt = Clock::instance().now();
        // The monitor may have been destroyed or disposed during the awaits. m_last starts as a
        // default status, so a first pass that finds nothing running, open or loaded publishes
        // nothing.
        if (!self || self->m_disposed || status == self->m_last)
            co_return;
        // Stored before the signal, so a slot that calls lastStatus() already sees the new
        // picture.
        self->m_last = status;
        emit self->statusStream(status);
    } catch (...) {
        // a failed pass publishes nothing
    }
}

} // namespace zuvo
