#include "screens/main/splash_screen_state.h"

#include "screens/main/app_state_init.h"
#include "screens/main/ports_override.h"
#include "screens/main/workspace_entry.h"
#include "services/api/account_service.h"
#include "services/auth/auth_service.h"
#include "utils/clock.h"
#include "services/session/secure_storage.h"

#include <QPointer>
#include <optional>

namespace zuvo {

SplashScreenState::Ports SplashScreenState::defaultPorts()
{
    return Ports{
        [] { return SecureStorage::isLoggedIn(); },
        [] { return AuthService::isLoggedIn(); },
        [] { return AccountService::instance().loadAccounts(); },
        [] { return AccountService::instance().selectedAccount().has_value(); },
        [] { return initializeAppStateForSelectedAccount(); },
    };
}

void SplashScreenState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

SplashScreenState::SplashScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
}

QVariantList SplashScreenState::membershipList() const
{
    return WorkspaceEntry::membershipList(m_memberships);
}

void SplashScreenState::start()
{
    if (m_loading)
        return;
    m_loading = true;
    emit changed();
    checkLoginStatus();
}

QCoro::Task<> SplashScreenState::checkLoginStatus()
{
    // A splash closed while it waits must not be resumed.
    QPointer<SplashScreenState> self(this);
    const Ports ports = m_ports;
    co_await Clock::instance().sleep(std::chrono::seconds(2));
    if (!self)
        co_return;

    // Both are asked every time: the second also settles the sign-in service's own state.
    const bool stored = co_await ports.storedLogin();
    const bool current = co_await ports.sessionCurrent();
    if (!self)
        co_return;
    m_signedIn = stored && current;

    if (m_signedIn) {
        WorkspaceEntry entry =
            co_await WorkspaceEntry::enter(ports.loadAccounts, ports.hasSelectedAccount, ports.initAppState);
        if (!self)
            co_return;
        m_memberships = std::move(entry.memberships);
        m_selectionNeeded = entry.selectionNeeded;
        m_message = entry.message;
    }

    m_loading = false;
    emit changed();
    emit decided(!m_signedIn ? Login : m_selectionNeeded ? AccountSelection : Shell);
}

} // namespace zuvo
