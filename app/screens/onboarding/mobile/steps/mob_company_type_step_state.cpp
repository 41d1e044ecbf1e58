/*
 * Drives the sample-company page from one readiness status, which decides what the rows, banner
 * and button show and whether a company can be opened. The first flow set starts loadStatus, which
 * asks for seeding if needed and hands over to a repeating poll until the books are ready or a
 * read fails. Opening runs enterSample and then finishFlow, while skipping goes to finishFlow
 * directly. m_busy spans that whole chain and blocks selecting, skipping, going back and opening
 * again.
 */
#include "screens/onboarding/mobile/steps/mob_company_type_step_state.h"

#include "services/api/account_service.h"
#include "services/api/demo_api.h"
#include "services/session/demo_mode.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"

using namespace Qt::StringLiterals;

namespace zuvo {

MobCompanyTypeStepState::Ports MobCompanyTypeStepState::defaultPorts()
{
    return Ports{
        [] { return DemoApi::instance().status(); },
        [] { return DemoApi::instance().requestSeed(); },
        [] { return AccountService::instance().selectedAccount(); },
        [] { return AccountService::instance().loadAccounts(); },
        [](AccountMembership m) { return AccountService::instance().selectAccount(std::move(m)); },
        [](DemoCompany company) { return DemoMode::enter(std::move(company)); },
        [](const QString &message) { MessageHelper::showError(message); },
    };
}

void MobCompanyTypeStepState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

// The ports are stored at construction, so a test override has to be installed before the object
// is made. value(0) yields a default-built company when the list is empty, where at(0) would be
// out of range.
MobCompanyTypeStepState::MobCompanyTypeStepState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts)),
      m_selected(DemoMode::companies().value(0))
{
}

void MobCompanyTypeStepState::setFlow(MobileOnboardingFlowState *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    emit changed();
    if (!m_flow || m_opened)
        return;
    // Set once and not cleared, so swapping the flow, or clearing and setting it again, does not
    // start a second status read.
    m_opened = true;
    // A choice kept by an earlier openWithDemo wins over the first company, for instance after a
    // detour to the workspace step.
    if (m_flow->demoCompany)
        m_selected = *m_flow->demoCompany;
    emit changed();
    loadStatus();
}

void MobCompanyTypeStepState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit changed();
}

QVariantList MobCompanyTypeStepState::rows() const
{
    const QList<DemoCompany> &all = DemoMode::companies();
    // With 8 companies the collapsed list shows min(5, 8) = 5 and hiddenCount gives 3; with 3
    // companies it shows 3 and hides 0. The explicit qsizetype is needed because kCollapsedRows is
    // an int and std::min wants one type.
    const qsizetype shown = m_expanded ? all.size() : std::min<qsizetype>(kCollapsedRows, all.size());
    QVariantList out;
    for (qsizetype i = 0; i < shown; ++i) {
        const DemoCompany &c = all.at(i);
        out.append(QVariantMap{{u"key"_s, c.key},
                               {u"label"_s, c.businessType},
                               {u"ready"_s, m_status.isReady(c.companyGuid)},
                               {u"selected"_s, c.key == m_selected.key}});
    }
    return out;
}

int MobCompanyTypeStepState::hiddenCount() const
{
    const int all = int(DemoMode::companies().size());
    return m_expanded ? 0 : std::max(0, all - kCollapsedRows);
}

QString MobCompanyTypeStepState::bannerText() const
{
    // Empty until the first status has arrived, so no count is shown before it is known. With 2 of
    // 8 ready the text then holds "(2 of 8 ready)".
    if (m_statusLoading || m_status.allReady())
        return {};
    return u"Preparing sample books on the server ("_s + QString::number(m_status.readyCount) + u" of "_s +
           QString::number(m_status.totalCount) + u" ready). This runs once."_s;
}

QString MobCompanyTypeStepState::buttonLabel() const
{
    return m_status.isReady(m_selected.companyGuid) ? u"Load these books and open Zuvo"_s
                                                    : u"Preparing on the server…"_s;
}

bool MobCompanyTypeStepState::canOpen() const
{
    // Readiness is tested here as well as in select, because the first company and one restored
    // from the flow become selected without passing through select.
    return !m_statusLoading && !m_busy && m_status.isReady(m_selected.companyGuid);
}

void MobCompanyTypeStepState::select(const QString &key)
{
    if (m_busy)
        return;
    const std::optional<DemoCompany> company = DemoMode::byKey(key);
    // An unknown key, a row whose books are not ready and the row already selected all leave the
    // selection alone and emit nothing.
    if (!company || !m_status.isReady(company->companyGuid) || company->key == m_selected.key)
        return;
    m_selected = *company;
    emit changed();
}

void MobCompanyTypeStepState::expand()
{
    if (m_expanded)
        return;
    m_expanded = true;
    emit changed();
}

// Static, with the ports taken by value: the coroutine frame holds its own copy, so a suspended
// call needs nothing from the object that started it.
QCoro::Task<> MobCompanyTypeStepState::seed(Ports ports)
{
    // Its answer changes nothing: the poll looks at the books either way.
    co_await ports.requestSeed();
}

void MobCompanyTypeStepState::loadStatus()
{
    runScreenTask<MobCompanyTypeStepState, DemoStatus>(
        this, m_ports.status(),
        [](MobCompanyTypeStepState &s, DemoStatus status) {
            s.m_status = std::move(status);
            s.m_statusLoading = false;
            emit s.changed();
            if (s.m_status.allReady()) {
                s.m_poll.reset();
                return;
            }
            // Seeding is requested only when none of the books are ready; if some already are,
            // polling begins straight away.
            if (!s.m_status.noneReady() || s.m_seedRequested) {
                s.startPolling();
                return;
            }
            // Set before the request starts, so it records the attempt and not its success.
            s.m_seedRequested = true;
            runScreenTask<MobCompanyTypeStepState>(
                &s, seed(s.m_ports), [](MobCompanyTypeStepState &t) { t.startPolling(); },
                [](MobCompanyTypeStepState &t, ScreenTaskError e) {
                    log::line(log::kDemoMode, u"sample books not requested: "_s + log::errorText(e));
                    t.startPolling();
                });
        },
        [](MobCompanyTypeStepState &s, ScreenTaskError e) {
            // Read as no sample companies to wait for: every row opens.
            log::line(log::kDemoMode, u"readiness not read: "_s + log::errorText(e));
            s.m_status = DemoStatus{};
            s.m_statusLoading = false;
            emit s.changed();
        });
}

void MobCompanyTypeStepState::startPolling()
{
    // A live timer is kept, so a repeated call does not add a second one.
    if (m_poll)
        return;
    QPointer<MobCompanyTypeStepState> self(this);
    // The 6 seconds become 6000 ms here. m_poll owns the timer, and resetting it is how polling
    // stops and how polling() turns false.
    m_poll = Clock::instance().every(std::chrono::milliseconds(kPollInterval), [self] {
        if (self)
            self->pollOnce();
    });
}

// Refreshes the status only: it neither requests seeding nor touches m_statusLoading. A failed
// read ends the polling instead of trying again on the next tick.
void MobCompanyTypeStepState::pollOnce()
{
    runScreenTask<MobCompanyTypeStepState, DemoStatus>(
        this, m_ports.status(),
        [](MobCompanyTypeStepState &s, DemoStatus status) {
            s.m_status = std::move(status);
            // The timer is dropped before the signal, so a listener that reads polling() already
            // sees false.
            if (s.m_status.allReady())
                s.m_poll.reset();
            emit s.changed();
        },
        [](MobCompanyTypeStepState &s, ScreenTaskError e) {
            log::line(log::kDemoMode, u"readiness not read: "_s + log::errorText(e));
            s.m_status = DemoStatus{};
            s.m_poll.reset();
            emit s.changed();
        });
}

// Makes sure an account is selected before the sample is entered. With one selected it goes
// straight to enterDemo; with none and an empty account list it returns needsWorkspace and never
// enters the sample. An exception from an awaited port ends the coroutine and travels out through
// its task.
QCoro::Task<MobCompanyTypeStepState::Opened> MobCompanyTypeStepState::enterSample(Ports ports,
                                                                                  DemoCompany sample)
{
    if (!ports.selectedAccount()) {
        // Loading selects the saved workspace, or the only one.
        const QList<AccountMembership> accounts = co_await ports.loadAccounts();
        if (accounts.isEmpty())
            co_return Opened::needsWorkspace;
        // Asked again because loading may have made the selection itself. If it did not, as with
        // three accounts and no saved one, the first in the list is taken.
        if (!ports.selectedAccount())
            co_await ports.selectAccount(accounts.first());
    }
    co_await ports.enterDemo(std::move(sample));
    co_return Opened::ready;
}

void MobCompanyTypeStepState::failed(std::exception_ptr error, const QString &whileDoing)
{
    m_ports.showError(UserMessages::friendly(error, whileDoing));
}

void MobCompanyTypeStepState::openWithDemo()
{
    if (!canOpen() || !m_flow)
        return;
    // Goes up before the task starts, so a second tap fails canOpen and cannot launch another run.
    setBusy(true);
    // Kept by the flow even when what follows fails.
    m_flow->demoCompany = m_selected;
    runScreenTask<MobCompanyTypeStepState, Opened>(
        this, enterSample(m_ports, m_selected),
        [](MobCompanyTypeStepState &s, Opened opened) {
            // The flow is held by a QPointer and may have been destroyed during the await. Both
            // cases here must lower busy, since finishFlow will not run to take it over.
            if (opened == Opened::needsWorkspace || !s.m_flow) {
                s.setBusy(false);
                if (s.m_flow)
                    s.m_flow->goTo(MobStep::workspace);
                return;
            }
            s.finishFlow(u"open the sample books"_s);
        },
        [](MobCompanyTypeStepState &s, ScreenTaskError e) {
            s.setBusy(false);
            s.failed(e, u"open the sample books"_s);
        });
}

// Expects the caller to have set busy already. On success nothing is left to do here, because the
// flow's own finished signal carries on from there.
void MobCompanyTypeStepState::finishFlow(const QString &whileDoing)
{
    if (!m_flow) {
        setBusy(false);
        return;
    }
    // Busy lasts until the shell replaces the flow, or the completion mark fails.
    runScreenTask<MobCompanyTypeStepState>(
        this, &MobCompanyTypeStepState::setBusy, m_flow->finish(), [](MobCompanyTypeStepState &) {},
        [whileDoing](MobCompanyTypeStepState &s, ScreenTaskError e) { s.failed(e, whileDoing); });
}

// Enters no sample and leaves a demoCompany already kept by the flow as it is.
void MobCompanyTypeStepState::skip()
{
    if (m_busy || !m_flow)
        return;
    setBusy(true);
    finishFlow(u"open Zuvo"_s);
}

void MobCompanyTypeStepState::back()
{
    if (!m_busy && m_flow)
        m_flow->back();
}

} // namespace zuvo
