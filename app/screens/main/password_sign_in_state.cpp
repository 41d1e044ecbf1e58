/*
 * Signs a user in as one chain: signIn checks the fields and starts run, which logs in, reads the
 * access token, stores the session, loads the workspaces and emits decided. A refusal along the
 * way goes through fail, which ends loading and puts the text on the form. The object may be
 * destroyed while run is suspended, so run tests a QPointer after each wait, before it touches a
 * member.
 */
#include "screens/main/password_sign_in_state.h"

#include "screens/main/app_state_init.h"
#include "screens/main/ports_override.h"
#include "screens/main/workspace_entry.h"
#include "services/api/account_service.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/user_messages.h"
#include "utils/validators.h"

#include <QPointer>

namespace zuvo {

PasswordSignInState::Ports PasswordSignInState::defaultPorts()
{
    // Filled by position: the lambdas must stand in the order of the fields in Ports.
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

// The ports are taken once here, so a later setPortsForTest does not reach a form that already
// exists.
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

void PasswordSignInState::signIn()
{
    if (m_loading)
        return;
    // The trimmed copy is both checked and sent, while the field keeps what was typed. The
    // password is not trimmed: one made of spaces counts as given.
    const QString email = m_email.trimmed();
    std::optional<QString> invalid = Validators::validateEmail(email);
    if (!invalid && m_password.isEmpty())
        invalid = QStringLiteral("Password is required");
    if (invalid)
        return fail(*invalid);
    // Set before run starts, because a QCoro task runs at once up to its first suspension; set
    // afterwards, it could overwrite the result of a login that finished immediately.
    m_loading = true;
    m_error.clear();
    emit changed();
    run(email, m_password);
}

void PasswordSignInState::fail(const QString &error)
{
    m_loading = false;
    m_error = error;
    emit changed();
}

QCoro::Task<> PasswordSignInState::run(QString email, QString password)
{
    QPointer<PasswordSignInState> self(this);
    // A local copy lives in the coroutine's frame, so the functions outlast the form if it closes
    // during a wait.
    const Ports ports = m_ports;
    const Json result = co_await ports.login(email, password);
    if (!self)
        co_return;
    if (!json::flag(result, "success")) {
        const QString reason = json::text(result, "message");
        co_return fail(reason.isEmpty() ? QStringLiteral("Login failed. Please try again.") : reason);
    }
    // The backend takes the user pool's access token as the bearer.
    const std::optional<QString> token = co_await ports.accessToken();
    if (!self)
        co_return;
    if (!token || token->isEmpty())
        co_return fail(QStringLiteral("Login failed. Please try again."));
    // A keyring that refuses the token must not leave the form spinning.
    std::exception_ptr storing;
    try {
        co_await SecureStorage::saveToken(*token);
        const Json user = json::object(result, "user");
        co_await SecureStorage::saveUser(QString::fromUtf8(json::dump(user)));
    } catch (...) {
        // Kept rather than handled here: fail touches members, so the check that the form still
        // exists has to come first.
        storing = std::current_exception();
    }
    if (!self)
        co_return;
    if (storing)
        co_return fail(UserMessages::friendly(storing, QStringLiteral("sign in")));

    WorkspaceEntry entry =
        co_await WorkspaceEntry::enter(ports.loadAccounts, ports.hasSelectedAccount, ports.initAppState);
    if (!self)
        co_return;
    // Dropped once the sign-in is through; after a refusal it stays in the form for another try.
    m_password.clear();
    emit passwordChanged();
    m_loading = false;
    m_message = entry.message;
    m_memberships = entry.membershipList();
    emit changed();
    // Emitted last, so that a handler already finds the message and the memberships for the
    // workspace picker.
    emit decided(entry.selectionNeeded ? SplashScreenState::AccountSelection : SplashScreenState::Shell);
}

} // namespace zuvo
