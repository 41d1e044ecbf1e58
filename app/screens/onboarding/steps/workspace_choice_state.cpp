/*
 * Loads workspaces and invitations through a replaceable set of functions, keeps one workspace
 * marked, and turns both lists into rows for QML. Slow calls are coroutines run by
 * runScreenTask(): m_loading or m_busy is raised by hand before the call, and the setter passed
 * along lowers it. Accepting or declining ends in reload(), which replaces both lists and works
 * out the mark again. The properties share one changed() signal, so each emission makes QML read
 * them all again.
 */
#include "screens/onboarding/steps/workspace_choice_state.h"

#include "screens/main/app_state_init.h"
#include "services/api/account_service.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

// Used for both lists, so a workspace without a name looks the same as an invitation to one.
QString shownWorkspaceName(const AccountMembership &m)
{
    return m.accountName.isEmpty() ? u"Workspace"_s : m.accountName;
}

} // namespace

WorkspaceChoiceState::Ports WorkspaceChoiceState::defaultPorts()
{
    // Filled by position, so the order must match the fields of Ports. Swapping loadAccounts with
    // listInvitations, or acceptInvitation with createAccount, would still compile, as their types
    // are equal.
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

void WorkspaceChoiceState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

// The ports are taken once, here: an override has to be installed before the object is made.
WorkspaceChoiceState::WorkspaceChoiceState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
}

void WorkspaceChoiceState::loadOnFirstShowing()
{
    if (m_loaded)
        return;
    // Set before the outcome is known, so a failed first load is not repeated by a later showing;
    // load() can still be called directly.
    m_loaded = true;
    load();
}

void WorkspaceChoiceState::setFlag(bool &flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    emit changed();
}

QVariantList WorkspaceChoiceState::memberships() const
{
    QVariantList rows;
    for (const AccountMembership &m : m_memberships)
        rows.append(QVariantMap{{u"accountId"_s, m.accountId},
                                {u"name"_s, shownWorkspaceName(m)},
                                {u"roleLabel"_s, m.roleLabel()},
                                {u"accessLine"_s, m.simpleAccessLine()}});
    return rows;
}

QVariantList WorkspaceChoiceState::invitations() const
{
    QVariantList rows;
    for (const AccountMembership &m : m_invitations)
        rows.append(QVariantMap{{u"accountId"_s, m.accountId},
                                {u"name"_s, shownWorkspaceName(m)},
                                {u"roleLine"_s, m.roleLabel() + u" access"_s},
                                {u"summary"_s, m.roleSummary()}});
    return rows;
}

// Empty when nothing is marked, and also when the marked id has no row in m_memberships, even
// though selectedId() still returns that id.
std::optional<AccountMembership> WorkspaceChoiceState::selected() const
{
    if (!m_selectedId)
        return std::nullopt;
    for (const AccountMembership &m : m_memberships)
        if (m.accountId == *m_selectedId)
            return m;
    return std::nullopt;
}

// The ports come by value, so the coroutine keeps its own copy across every co_await and needs
// nothing from the object that started it.
QCoro::Task<WorkspaceChoiceState::Lists> WorkspaceChoiceState::fetch(Ports ports)
{
    Lists lists;
    // Outside the try: a failure here fails the whole load, since the step has nothing to offer
    // without the workspaces.
    lists.memberships = co_await ports.loadAccounts();
    try {
        lists.invitations = co_await ports.listInvitations();
    } catch (...) {
        // Invitations are a side offer: without them the step still works, so nothing is shown.
        log::line(u"[ONBOARDING] Invitations not listed: "_s + log::errorText(std::current_exception()));
    }
    // Read after the awaits, so it is the selection as it stands once the workspaces have been
    // loaded.
    if (const std::optional<AccountMembership> chosen = ports.selectedAccount())
        lists.serviceSelection = chosen->accountId;
    co_return lists;
}

void WorkspaceChoiceState::load()
{
    reload(std::nullopt);
}

void WorkspaceChoiceState::reload(std::optional<QString> thenSelect)
{
    // Written directly and not through setLoading(), so that one changed() covers both the flag
    // and the cleared error, even when m_loading is already true, as it is at the start.
    m_loading = true;
    m_error.reset();
    emit changed();
    runScreenTask<WorkspaceChoiceState, Lists>(
        this, &WorkspaceChoiceState::setLoading, fetch(m_ports),
        [thenSelect](WorkspaceChoiceState &s, Lists lists) {
            s.m_memberships = std::move(lists.memberships);
            s.m_invitations = std::move(lists.invitations);
            // A selection kept from another login, or from a workspace left since, marks no row here.
            const auto listed = [&](const std::optional<QString> &id) {
                return id && std::any_of(s.m_memberships.cbegin(), s.m_memberships.cend(),
                                         [&](const AccountMembership &m) { return m.accountId == *id; });
            };
            // The service's selection wins if it has a row, then the first row, then nothing. With
            // rows A and B and a service selection of C, A is marked.
            if (listed(lists.serviceSelection))
                s.m_selectedId = lists.serviceSelection;
            else if (!s.m_memberships.isEmpty())
                s.m_selectedId = s.m_memberships.first().accountId;
            else
                s.m_selectedId.reset();
            // Not checked against the rows: an id missing from the new list stays marked, and
            // selected() is then empty.
            if (thenSelect)
                s.m_selectedId = thenSelect;
            emit s.changed();
        },
        [](WorkspaceChoiceState &s, ScreenTaskError e) { s.fail(e, u"load your workspaces"_s); });
}

void WorkspaceChoiceState::select(const QString &accountId)
{
    // An unset m_selectedId differs from every id, even an empty one, so the first choice always
    // goes through. The id itself is not looked up in the list.
    if (m_busy || m_selectedId == accountId)
        return;
    m_selectedId = accountId;
    emit changed();
}

void WorkspaceChoiceState::startBusy(bool clearError)
{
    m_busy = true;
    if (clearError)
        m_error.reset();
    emit changed();
}

void WorkspaceChoiceState::fail(std::exception_ptr error, const QString &whileDoing)
{
    setError(UserMessages::friendly(error, whileDoing));
}

void WorkspaceChoiceState::setError(const QString &message)
{
    m_error = message;
    emit changed();
}

// Changes only the local list; the next reload() replaces it with what the service returns and
// chooses the mark anew.
void WorkspaceChoiceState::addCreated(const AccountMembership &created)
{
    m_memberships.append(created);
    m_selectedId = created.accountId;
    emit changed();
}

void WorkspaceChoiceState::acceptInvitation(const QString &accountId)
{
    if (m_busy)
        return;
    startBusy(true);
    runScreenTask<WorkspaceChoiceState, std::optional<AccountMembership>>(
        this, &WorkspaceChoiceState::setBusy, m_ports.acceptInvitation(accountId),
        [accountId](WorkspaceChoiceState &s, std::optional<AccountMembership> joined) {
            // The id of the returned membership is preferred; the invitation's own id stands in
            // when none came back.
            s.reload(joined ? joined->accountId : accountId);
        },
        [](WorkspaceChoiceState &s, ScreenTaskError e) { s.fail(e, u"accept the invitation"_s); });
}

void WorkspaceChoiceState::declineInvitation(const QString &accountId)
{
    if (m_busy)
        return;
    // An earlier error stays visible while this runs. Success clears it in reload(), failure
    // replaces it.
    startBusy(false);
    runScreenTask<WorkspaceChoiceState>(
        this, &WorkspaceChoiceState::setBusy, m_ports.declineInvitation(accountId),
        [](WorkspaceChoiceState &s) { s.reload(std::nullopt); },
        [](WorkspaceChoiceState &s, ScreenTaskError e) { s.fail(e, u"decline the invitation"_s); });
}

// Takes copies for the same reason as fetch(): a later change of the mark does not alter which
// workspace is opened.
QCoro::Task<> WorkspaceChoiceState::openWorkspace(Ports ports, AccountMembership chosen)
{
    const std::optional<AccountMembership> current = ports.selectedAccount();
    // Selecting is skipped when the service already has this workspace, but the application state
    // is loaded either way. It has to come second, as it loads for the selected account, and a
    // failed selection throws before reaching it.
    if (!current || current->accountId != chosen.accountId)
        co_await ports.selectAccount(chosen);
    co_await ports.initAppState();
}

} // namespace zuvo
