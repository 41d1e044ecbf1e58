#include "screens/auth/forgot_password_screen_state.h"

#include "screens/auth/auth_task.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/json.h"
#include "utils/user_messages.h"
#include "utils/validators.h"
#include "widgets/message_helper.h"

#include <QPointer>

namespace zuvo {

ForgotPasswordScreenState::ForgotPasswordScreenState(QObject *parent) : QObject(parent) {}

void ForgotPasswordScreenState::setInitialEmail(const QString &email)
{
    if (m_initialEmail == email)
        return;
    m_initialEmail = email;
    emit initialEmailChanged();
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

void ForgotPasswordScreenState::send()
{
    if (m_loading)
        return;
    m_emailError = Validators::validateEmail(m_email).value_or(QString());
    emit changed();
    if (!m_emailError.isEmpty())
        return;
    m_loading = true;
    emit changed();
    start(runSend(SecureStorage::normalizeUserIdentifier(m_email)));
}

void ForgotPasswordScreenState::start(QCoro::Task<> task)
{
    runAuthTask(QPointer<ForgotPasswordScreenState>(this), std::move(task),
                &ForgotPasswordScreenState::finish);
}

void ForgotPasswordScreenState::finish(std::exception_ptr error)
{
    m_loading = false;
    emit changed();
    if (error)
        UserMessages::showError(error, QStringLiteral("send the reset code"));
}

QCoro::Task<> ForgotPasswordScreenState::runSend(QString email)
{
    QPointer<ForgotPasswordScreenState> self(this);
    const Json reply = co_await AuthService::forgotPassword(email);
    if (self) {
        m_loading = false;
        emit changed();
    }
    const QString message = json::text(reply, "message");
    if (!json::flag(reply, "success")) {
        MessageHelper::showError(message.isEmpty() ? QStringLiteral("Request failed") : message);
        co_return;
    }
    MessageHelper::showSuccess(message.isEmpty() ? QStringLiteral("Reset link sent to email") : message);
    if (self)
        emit codeSent(email);
}

} // namespace zuvo
