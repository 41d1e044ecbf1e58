/*
 * Decides which screen replaces the splash. start runs checkLoginStatus as a screen task; that
 * static coroutine works on its own copy of the ports and gathers its answers in a Decision,
 * without touching the object's fields. decide then copies the Decision into the fields and emits
 * changed before decided, so the next screen can read them.
 */
#include "screens/main/splash_screen_state.h"

#include "screens/main/app_navigator.h"
#include "screens/main/app_state_init.h"
#include "screens/onboarding/mobile/mobile_onboarding_entry.h"
#include "screens/onboarding/onboarding_entry.h"
#include "services/api/account_service.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/clock.h"
#include "utils/log.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace zuvo {

SplashScreenState::Ports SplashScreenState::defaultPorts()
{
    // Filled by position, in the order of the fields in Ports. On the phone face resolveOnboarding
    // is emptied afterwards, and checkLoginStatus tests for an empty function before it calls one.
    Ports ports{
        [] { return SecureStorage::isLoggedIn(); },
        [] { return AuthService::isLoggedIn(); },
        [] { return AccountService::instance().loadAccounts(); },
        [] { return AccountService::instance().selectedAccount().has_value(); },
        [] { return initializeAppStateForSelectedAccount(); },
        [] { return resolveOnboardingEntry(); },
        [] { return resolveMobileOnboardingEntry(); },
    };
    // The connector's set-up wizard belongs to the desktop face.
    if (AppNavigator::instance()->phoneFace())
        ports.resolveOnboarding = nullptr;
    return ports;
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

void SplashScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

void SplashScreenState::start()
{
    // A second start during the check is ignored, so one check leads to one decided.
    if (m_loading)
        return;
    setLoading(true);
    runScreenTask(
        this, checkLoginStatus(m_ports, this),
        [](SplashScreenState &state, Decision decision) { state.decide(std::move(decision)); },
        // A session store that cannot be read counts as no session: the login screen follows.
        [](SplashScreenState &state, ScreenTaskError e) {
            log::line(u"Session check failed: "_s + log::errorText(e));
            // A default Decision has no onboarding step and signedIn false, which decide turns
            // into Login.
            state.decide(Decision{});
        });
}

QCoro::Task<SplashScreenState::Decision> SplashScreenState::checkLoginStatus(Ports ports,
                                                                             QPointer<const QObject> screen)
{
    Decision decision;
    co_await Clock::instance().sleep(std::chrono::seconds(2));
    if (!screen)
        co_return decision; // closed during the wait: nothing more is asked
    // Both are asked every time: the second also settles the sign-in service's own state.
    const bool stored = co_await ports.storedLogin();
    const bool current = co_await ports.sessionCurrent();
    // Combined only after both waits: joining the awaits themselves with && would skip the second
    // when the first says no. A stored login whose session is not current counts as signed out.
    decision.signedIn = stored && current;
    // When signed out, entry keeps its defaults, with no memberships and selectionNeeded false;
    // decide looks at signedIn first, so that false does not lead to the shell.
    if (decision.signedIn)
        decision.entry =
            co_await WorkspaceEntry::enter(ports.loadAccounts, ports.hasSelectedAccount, ports.initAppState);
    if (!screen)
        co_return decision;
    // Asked whether or not a user is signed in.
    if (ports.resolveOnboarding)
        decision.onboarding = co_await ports.resolveOnboarding();
    if (decision.onboarding || !screen)
        co_return decision;
    // The phone's flow is not built: what its resolver names opens nothing yet.
    if (ports.resolveMobileOnboarding)
        co_await ports.resolveMobileOnboarding();
    co_return decision;
}

void SplashScreenState::decide(Decision decision)
{
    m_signedIn = decision.signedIn;
    m_memberships = std::move(decision.entry.memberships);
    m_selectionNeeded = decision.entry.selectionNeeded;
    m_message = decision.entry.message;
    m_onboardingStep = decision.onboarding;
    emit changed();
    // A set-up step outranks the sign-in result: with a step named, the route is Onboarding even
    // when signedIn is false.
    if (m_onboardingStep) {
        emit decided(Onboarding);
        return;
    }
    // Signed out gives Login whatever the other flag says; signed in with selectionNeeded true
    // gives AccountSelection, with false Shell.
    emit decided(!m_signedIn ? Login : m_selectionNeeded ? AccountSelection : Shell);
}

} // namespace zuvo
