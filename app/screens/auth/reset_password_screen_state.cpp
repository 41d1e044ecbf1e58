#include "screens/auth/reset_password_screen_state.h"

#include "screens/auth/auth_task.h"
#include "services/auth/auth_service.h"
#include "utils/json.h"
#include "utils/user_messages.h"
#include "utils/validators.h"
#include "widgets/message_helper.h"

#include <QPointer>

namespace zuvo {

ResetPasswordScreenState::ResetPasswordScreenState(QObject *parent) : QObject(parent) {}

void ResetPasswordScreenState::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
}

QString ResetPasswordScreenState::body() const
{
    if (m_email.isEmpty())
        return QStringLiteral("Enter the 6-digit code we emailed you.");
    return QStringLiteral("Enter the 6-digit code we emailed to ") + m_email + QLatin1Char('.');
}

void ResetPasswordScreenState::setField(QString &field, const QString &value)
{
    if (field == value)
        return;
    field = value;
    emit fieldsChanged();
}

void ResetPasswordScreenState::toggleNewPasswordHidden()
{
    m_newPasswordHidden = !m_newPasswordHidden;
    emit changed();
}

void ResetPasswordScreenState::toggleConfirmationHidden()
{
    m_confirmationHidden = !m_confirmationHidden;
    emit changed();
}

QString ResetPasswordScreenState::validateCode(const QString &code)
{
    if (code.isEmpty())
        return QStringLiteral("Reset code is required");
    if (code.trimmed().size() < 4)
        return QStringLiteral("Code looks too short \u2014 should be 6 digits");
    return {};
}

void ResetPasswordScreenState::start(QCoro::Task<> task,
                                     void (ResetPasswordScreenState::*finish)(std::exception_ptr))
{
    runAuthTask(QPointer<ResetPasswordScreenState>(this), std::move(task), finish);
}

void ResetPasswordScreenState::finishSave(std::exception_ptr error)
{
    m_loading = false;
    emit changed();
    if (error)
        UserMessages::showError(error, QStringLiteral("reset the password"));
}

void ResetPasswordScreenState::finishResend(std::exception_ptr error)
{
    m_resending = false;
    emit changed();
    if (error)
        UserMessages::showError(error, QStringLiteral("send a new code"));
}

void ResetPasswordScreenState::save()
{
    if (m_loading)
        return;
    m_codeError = validateCode(m_code);
    m_newPasswordError = Validators::validatePassword(m_newPassword).value_or(QString());
    m_confirmationError =
        Validators::validateConfirmPassword(m_confirmation, m_newPassword).value_or(QString());
    emit changed();
    if (!m_codeError.isEmpty() || !m_newPasswordError.isEmpty() || !m_confirmationError.isEmpty())
        return;
    m_loading = true;
    emit changed();
    start(runSave(m_newPassword, m_code.trimmed()), &ResetPasswordScreenState::finishSave);
}

QCoro::Task<> ResetPasswordScreenState::runSave(QString newPassword, QString code)
{
    QPointer<ResetPasswordScreenState> self(this);
    const Json reply = co_await AuthService::resetPassword(newPassword, code);
    if (self) {
        m_loading = false;
        emit changed();
    }
    if (!json::flag(reply, "success")) {
        const QString message = json::text(reply, "message");
        MessageHelper::showError(message.isEmpty() ? QStringLiteral("Reset failed") : message);
        co_return;
    }
    MessageHelper::showSuccess(QStringLiteral("Password reset successful!"));
    if (self)
        emit passwordReset();
}

void ResetPasswordScreenState::resendCode()
{
    if (m_email.isEmpty() || m_resending)
        return;
    m_resending = true;
    emit changed();
    start(runResend(m_email), &ResetPasswordScreenState::finishResend);
}

QCoro::Task<> ResetPasswordScreenState::runResend(QString email)
{
    QPointer<ResetPasswordScreenState> self(this);
    const Json reply = co_await AuthService::forgotPassword(email);
    if (!self)
        co_return;
    m_resending = false;
    emit changed();
    if (json::flag(reply, "success")) {
        MessageHelper::showSuccess(QStringLiteral("New code sent to ") + email);
        co_return;
    }
    const QString message = json::text(reply, "message");
    MessageHelper::showError(message.isEmpty() ? QStringLiteral("Could not send a new code") : message);
}

} // namespace zuvo
