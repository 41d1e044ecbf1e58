#include "screens/onboarding/steps/workspace_step_state.h"

#include "screens/main/app_state_init.h"
#include "screens/main/ports_override.h"
#include "screens/screen_task.h"
#include "services/api/account_service.h"
#include "utils/user_messages.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

QString shownName(const AccountMembership &m)
{
    return m.accountName.isEmpty() ? u"Workspace"_s : m.accountName;
}

} // namespace

WorkspaceStepState::Ports WorkspaceStepState::defaultPorts()
{
    return Ports{
        [] { return AccountService::instance().loadAccounts(); },
        [] { return AccountService::instance().listInvitations(); },
        [](QString id) { return AccountService::instance().acceptInvitation(std::move(id)); },
        [](QString id) { return AccountService::instance().declineInvitation(std::move(id)); },
        [](QString name) { return AccountService::instance().createAccount(std::move(name)); },
        [](AccountMembership m) { return AccountService::instance().selectAccount(std::move(m)); },
        [] { return AccountService::instance().selectedAccount(); },
        [] { return initializeAppStateForSelectedAccount(); },
    };
}

void WorkspaceStepState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

WorkspaceStepState::WorkspaceStepState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
}

void WorkspaceStepState::setFlow(OnboardingFlowState *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    emit flowChanged();
    // The page's first showing starts the load.
    if (m_flow && !m_loaded) {
        m_loaded = true;
        load();
    }
}

void WorkspaceStepState::setFlag(bool &flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    emit changed();
}

QVariantList WorkspaceStepState::memberships() const
{
    QVariantList rows;
    for (const AccountMembership &m : m_memberships)
        rows.append(QVariantMap{{u"accountId"_s, m.accountId},
                                {u"name"_s, shownName(m)},
                                {u"roleLabel"_s, m.roleLabel()},
                                {u"accessLine"_s, m.simpleAccessLine()}});
    return rows;
}

QVariantList WorkspaceStepState::invitations() const
{
    QVariantList rows;
    for (const AccountMembership &m : m_invitations)
        rows.append(QVariantMap{{u"accountId"_s, m.accountId},
                                {u"name"_s, shownName(m)},
                                {u"roleLine"_s, m.roleLabel() + u" access"_s},
                                {u"summary"_s, m.roleSummary()}});
    return rows;
}

QString WorkspaceStepState::invitationCaption() const
{
    if (m_invitations.size() == 1)
        return u"1 PENDING INVITATION"_s;
    return QString::number(m_invitations.size()) + u" PENDING INVITATIONS"_s;
}

std::optional<AccountMembership> WorkspaceStepState::selected() const
{
    if (!m_selectedId)
        return std::nullopt;
    for (const AccountMembership &m : m_memberships)
        if (m.accountId == *m_selectedId)
            return m;
    return std::nullopt;
}

QCoro::Task<WorkspaceStepState::Lists> WorkspaceStepState::fetch(Ports ports)
{
    Lists lists;
    lists.memberships = co_await ports.loadAccounts();
    try {
        lists.invitations = co_await ports.listInvitations();
    } catch (...) {
        // Invitations are a side offer: without them the step still works, so nothing is shown.
        log::line(u"[ONBOARDING] Invitations not listed: "_s + log::errorText(std::current_exception()));
    }
    if (const std::optional<AccountMembership> chosen = ports.selectedAccount())
        lists.serviceSelection = chosen->accountId;
    co_return lists;
}

void WorkspaceStepState::load()
{
    reload(std::nullopt);
}

void WorkspaceStepState::reload(std::optional<QString> thenSelect)
{
    m_loading = true;
    m_error.reset();
    emit changed();
    runScreenTask<WorkspaceStepState, Lists>(
        this, &WorkspaceStepState::setLoading, fetch(m_ports),
        [thenSelect](WorkspaceStepState &s, Lists lists) {
            s.m_memberships = std::move(lists.memberships);
            s.m_invitations = std::move(lists.invitations);
            // A selection kept from another login, or from a workspace left since, marks no row here.
            const auto listed = [&](const std::optional<QString> &id) {
                return id && std::any_of(s.m_memberships.cbegin(), s.m_memberships.cend(),
                                         [&](const AccountMembership &m) { return m.accountId == *id; });
            };
            if (listed(lists.serviceSelection))
                s.m_selectedId = lists.serviceSelection;
            else if (!s.m_memberships.isEmpty())
                s.m_selectedId = s.m_memberships.first().accountId;
            else
                s.m_selectedId.reset();
            if (thenSelect)
                s.m_selectedId = thenSelect;
            emit s.changed();
        },
        [](WorkspaceStepState &s, ScreenTaskError e) {
            s.m_error = UserMessages::friendly(e, u"load your workspaces"_s);
            emit s.changed();
        });
}

void WorkspaceStepState::select(const QString &accountId)
{
    if (m_busy || m_selectedId == accountId)
        return;
    m_selectedId = accountId;
    emit changed();
}

void WorkspaceStepState::startBusy(bool clearError)
{
    m_busy = true;
    if (clearError)
        m_error.reset();
    emit changed();
}

void WorkspaceStepState::fail(std::exception_ptr error, const QString &whileDoing)
{
    m_error = UserMessages::friendly(error, whileDoing);
    emit changed();
}

void WorkspaceStepState::acceptInvitation(const QString &accountId)
{
    if (m_busy)
        return;
    startBusy(true);
    runScreenTask<WorkspaceStepState, std::optional<AccountMembership>>(
        this, &WorkspaceStepState::setBusy, m_ports.acceptInvitation(accountId),
        [accountId](WorkspaceStepState &s, std::optional<AccountMembership> joined) {
            s.reload(joined ? joined->accountId : accountId);
        },
        [](WorkspaceStepState &s, ScreenTaskError e) { s.fail(e, u"accept the invitation"_s); });
}

void WorkspaceStepState::declineInvitation(const QString &accountId)
{
    if (m_busy)
        return;
    startBusy(false);
    runScreenTask<WorkspaceStepState>(
        this, &WorkspaceStepState::setBusy, m_ports.declineInvitation(accountId),
        [](WorkspaceStepState &s) { s.reload(std::nullopt); },
        [](WorkspaceStepState &s, ScreenTaskError e) { s.fail(e, u"decline the invitation"_s); });
}

void WorkspaceStepState::createWorkspace(const QString &dialogResult)
{
    const QString name = dialogResult.trimmed();
    if (name.isEmpty() || m_busy)
        return;
    startBusy(true);
    runScreenTask<WorkspaceStepState, std::optional<AccountMembership>>(
        this, &WorkspaceStepState::setBusy, m_ports.createAccount(name),
        [](WorkspaceStepState &s, std::optional<AccountMembership> created) {
            s.reload(created ? std::optional<QString>(created->accountId) : std::nullopt);
        },
        [](WorkspaceStepState &s, ScreenTaskError e) { s.fail(e, u"create the workspace"_s); });
}

QCoro::Task<> WorkspaceStepState::openWorkspace(Ports ports, AccountMembership chosen)
{
    const std::optional<AccountMembership> current = ports.selectedAccount();
    if (!current || current->accountId != chosen.accountId)
        co_await ports.selectAccount(chosen);
    co_await ports.initAppState();
}

void WorkspaceStepState::continueStep()
{
    const std::optional<AccountMembership> chosen = selected();
    if (!chosen || m_busy)
        return;
    startBusy(true);
    runScreenTask<WorkspaceStepState>(
        this, &WorkspaceStepState::setBusy, openWorkspace(m_ports, *chosen),
        [](WorkspaceStepState &s) {
            if (s.m_flow)
                s.m_flow->goTo(OnbStep::connectTally);
        },
        [](WorkspaceStepState &s, ScreenTaskError e) { s.fail(e, u"open this workspace"_s); });
}

void WorkspaceStepState::back()
{
    if (!m_busy && m_flow)
        m_flow->back();
}

} // namespace zuvo
