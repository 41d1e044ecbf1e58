/*
 * Checks the e-mail, asks the auth service for a reset code and emits codeSent once the service
 * accepts. A refusal by the service is shown by requestCode itself, while an exception goes to
 * send()'s error handler, so each failure gives one message.
 */
#include "screens/auth/forgot_password_screen_state.h"

#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/json.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "utils/validators.h"
#include "widgets/message_helper.h"

using namespace Qt::StringLiterals;

namespace zuvo {

ForgotPasswordScreenState::ForgotPasswordScreenState(QObject *parent) : QObject(parent) {}

void ForgotPasswordScreenState::setInitialEmail(const QString &email)
{
    if (m_initialEmail == email)
        return;
    m_initialEmail = email;
    emit initialEmailChanged();
    // Goes through setEmail, so a new opener's e-mail replaces what the field holds.
    if (!email.trimmed().isEmpty())
        setEmail(SecureStorage::normalizeUserIdentifier(email));
}

void ForgotPasswordScreenState::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
}

void ForgotPasswordScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

void ForgotPasswordScreenState::send()
{
    // A second tap while a request runs would ask for another code.
    if (m_loading)
        return;
    m_emailError = Validators::validateEmail(m_email).value_or(QString());
    // Emitted before the return, so that a new error appears and an earlier one disappears.
    emit changed();
    if (!m_emailError.isEmpty())
        return;
    setLoading(true);
    // Captured once, so codeSent names the address that was asked for even if the field is edited
    // meanwhile.
    const QString email = SecureStorage::normalizeUserIdentifier(m_email);
    runScreenTask<ForgotPasswordScreenState, bool>(
        this, requestCode(email),
        [email](ForgotPasswordScreenState &state, bool sent) {
            if (sent)
                emit state.codeSent(email);
        },
        [](ForgotPasswordScreenState &, ScreenTaskError e) {
            UserMessages::showError(e, u"send the reset code"_s);
        });
}

// Static and given the e-mail by value: the coroutine uses no member and keeps its own copy, so it
// does not depend on the screen while it waits.
QCoro::Task<bool> ForgotPasswordScreenState::requestCode(QString email)
{
    const Json reply = co_await AuthService::forgotPassword(email);
    const QString message = json::text(reply, "message");
    // Success is the reply's flag, not the mere arrival of a reply; false ends the task normally
    // and codeSent is not emitted.
    if (!json::flag(reply, "success")) {
        MessageHelper::showError(message.isEmpty() ? u"Request failed"_s : message);
        co_return false;
    }
    MessageHelper::showSuccess(message.isEmpty() ? u"Reset link sent to email"_s : message);
    co_return true;
}

} // namespace zuvo
