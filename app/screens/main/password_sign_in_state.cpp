#include "screens/main/password_sign_in_state.h"

#include "screens/main/app_state_init.h"
#include "screens/main/ports_override.h"
#include "screens/screen_task.h"
#include "services/api/account_service.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/user_messages.h"
#include "utils/validators.h"

using namespace Qt::StringLiterals;

namespace zuvo {

PasswordSignInState::Ports PasswordSignInState::defaultPorts()
{
    return Ports{
        [](QString email, QString password) { return AuthService::login(email, password); },
        [] { return AuthService::getAccessToken(); },
        [] { return AccountService::instance().loadAccounts(); },
        [] { return AccountService::instance().selectedAccount().has_value(); },
        [] { return initializeAppStateForSelectedAccount(); },
    };
}

void PasswordSignInState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

PasswordSignInState::PasswordSignInState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
}

void PasswordSignInState::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
}

void PasswordSignInState::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    m_password = password;
    emit passwordChanged();
}

void PasswordSignInState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

void PasswordSignInState::signIn()
{
    if (m_loading)
        return;
    const QString email = m_email.trimmed();
    std::optional<QString> invalid = Validators::validateEmail(email);
    if (!invalid && m_password.isEmpty())
        invalid = u"Password is required"_s;
    if (invalid)
        return fail(*invalid);
    m_error.clear();
    setLoading(true);
    runScreenTask(
        this, run(m_ports, email, m_password),
        [](PasswordSignInState &state, Outcome outcome) {
            if (outcome.refusal)
                return state.fail(*outcome.refusal);
            state.enter(std::move(outcome.entry));
        },
        [](PasswordSignInState &state, ScreenTaskError e) {
            state.fail(UserMessages::friendly(e, u"sign in"_s));
        });
}

void PasswordSignInState::fail(const QString &error)
{
    m_loading = false;
    m_error = error;
    emit changed();
}

void PasswordSignInState::enter(WorkspaceEntry entry)
{
    m_password.clear();
    emit passwordChanged();
    m_message = entry.message;
    m_memberships = entry.membershipList();
    emit changed();
    emit decided(entry.selectionNeeded ? SplashScreenState::AccountSelection : SplashScreenState::Shell);
}

QCoro::Task<PasswordSignInState::Outcome> PasswordSignInState::run(Ports ports, QString email,
                                                                   QString password)
{
    Outcome outcome;
    const Json result = co_await ports.login(email, password);
    if (!json::flag(result, "success")) {
        const QString reason = json::text(result, "message");
        outcome.refusal = reason.isEmpty() ? u"Login failed. Please try again."_s : reason;
        co_return outcome;
    }
    // The backend takes the user pool's access token as the bearer.
    const std::optional<QString> token = co_await ports.accessToken();
    if (!token || token->isEmpty()) {
        outcome.refusal = u"Login failed. Please try again."_s;
        co_return outcome;
    }
    // A keyring that refuses the session throws here; the form shows it instead of spinning.
    co_await SecureStorage::saveToken(*token);
    const QString user = QString::fromUtf8(json::dump(json::object(result, "user")));
    co_await SecureStorage::saveUser(user);
    outcome.entry =
        co_await WorkspaceEntry::enter(ports.loadAccounts, ports.hasSelectedAccount, ports.initAppState);
    co_return outcome;
}

} // namespace zuvo
