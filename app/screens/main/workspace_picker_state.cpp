#include "screens/main/workspace_picker_state.h"

#include "screens/main/app_state_init.h"
#include "screens/main/ports_override.h"
#include "services/api/account_service.h"
#include "services/auth/auth_service.h"
#include "utils/json.h"
#include "utils/user_messages.h"

#include <QPointer>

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
    m_loading = loading;
    emit changed();
}

void WorkspacePickerState::choose(int index)
{
    if (m_loading || index < 0 || index >= m_memberships.size())
        return;
    const QVariant record = m_memberships.at(index).toMap().value(QStringLiteral("membership"));
    m_error.clear();
    setLoading(true);
    runChoose(AccountMembership::fromJson(json::fromVariant(record)));
}

QCoro::Task<> WorkspacePickerState::runChoose(AccountMembership membership)
{
    QPointer<WorkspacePickerState> self(this);
    const Ports ports = m_ports;
    try {
        co_await ports.selectAccount(membership);
    } catch (...) {
        if (!self)
            co_return;
        m_error = UserMessages::friendly(std::current_exception(), QStringLiteral("select the workspace"));
        setLoading(false);
        co_return;
    }
    co_await ports.initAppState();
    if (!self)
        co_return;
    setLoading(false);
    emit chosen();
}

void WorkspacePickerState::signInAgain()
{
    if (m_loading)
        return;
    setLoading(true);
    runSignOut();
}

QCoro::Task<> WorkspacePickerState::runSignOut()
{
    QPointer<WorkspacePickerState> self(this);
    const Ports ports = m_ports;
    co_await ports.logout();
    if (!self)
        co_return;
    setLoading(false);
    emit signedOut();
}

} // namespace zuvo
