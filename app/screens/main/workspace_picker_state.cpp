/*
 * Lets the user pick a workspace or sign out. choose and signInAgain follow the same path: leave
 * if busy, clear the old error, set loading, then run a screen task whose outcome is a signal on
 * success or showError on failure. The shared loading flag keeps the two from overlapping.
 */
#include "screens/main/workspace_picker_state.h"

#include "screens/main/app_state_init.h"
#include "screens/main/ports_override.h"
#include "screens/screen_task.h"
#include "services/api/account_service.h"
#include "services/auth/auth_service.h"
#include "utils/json.h"
#include "utils/user_messages.h"

using namespace Qt::StringLiterals;

namespace zuvo {

WorkspacePickerState::Ports WorkspacePickerState::defaultPorts()
{
    return Ports{
        [](AccountMembership membership) { return AccountService::instance().selectAccount(membership); },
        [] { return initializeAppStateForSelectedAccount(); },
        [] { return AuthService::logout(); },
    };
}

void WorkspacePickerState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

WorkspacePickerState::WorkspacePickerState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
}

void WorkspacePickerState::setMemberships(const QVariantList &memberships)
{
    if (m_memberships == memberships)
        return;
    m_memberships = memberships;
    emit membershipsChanged();
}

void WorkspacePickerState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

// Sets only the text; loading is ended by the screen-task helper.
void WorkspacePickerState::showError(std::exception_ptr error, const QString &whileDoing)
{
    m_error = UserMessages::friendly(error, whileDoing);
    emit changed();
}

void WorkspacePickerState::choose(int index)
{
    // With two memberships only 0 and 1 pass; -1, the usual index for no selection in QML, is
    // ignored, as is a click while a task runs.
    if (m_loading || index < 0 || index >= m_memberships.size())
        return;
    const QVariant record = m_memberships.at(index).toMap().value(u"membership"_s);
    // Needs no signal of its own: loading is false here, so setLoading(true) emits changed, which
    // covers the error too.
    m_error.clear();
    setLoading(true);
    runScreenTask(
        this, chooseWorkspace(m_ports, AccountMembership::fromJson(json::fromVariant(record))),
        [](WorkspacePickerState &state) { emit state.chosen(); },
        [](WorkspacePickerState &state, ScreenTaskError e) {
            state.showError(e, u"select the workspace"_s);
        });
}

QCoro::Task<> WorkspacePickerState::chooseWorkspace(Ports ports, AccountMembership membership)
{
    // Selection comes first because the application state is filled for the selected account. If
    // it throws, the state is not filled and choose shows the error.
    co_await ports.selectAccount(membership);
    co_await ports.initAppState();
}

void WorkspacePickerState::signInAgain()
{
    if (m_loading)
        return;
    m_error.clear();
    setLoading(true);
    // A failed sign-out emits no signedOut, so the picker stays with the error text.
    runScreenTask(
        this, m_ports.logout(), [](WorkspacePickerState &state) { emit state.signedOut(); },
        [](WorkspacePickerState &state, ScreenTaskError e) { state.showError(e, u"sign out"_s); });
}

} // namespace zuvo
