#include "screens/auth/reset_password_screen_state.h"

#include "services/auth/auth_service.h"
#include "utils/json.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "utils/validators.h"
#include "widgets/message_helper.h"

using namespace Qt::StringLiterals;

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

void ResetPasswordScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

void ResetPasswordScreenState::setResending(bool resending)
{
    if (m_resending == resending)
        return;
    m_resending = resending;
    emit changed();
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
    setLoading(true);
    runScreenTask<ResetPasswordScreenState, bool>(
        this, savePassword(m_newPassword, m_code.trimmed()),
        [](ResetPasswordScreenState &state, bool saved) {
            if (saved)
                emit state.passwordReset();
        },
        [](ResetPasswordScreenState &, ScreenTaskError e) {
            UserMessages::showError(e, u"reset the password"_s);
        });
}

QCoro::Task<bool> ResetPasswordScreenState::savePassword(QString newPassword, QString code)
{
    const Json reply = co_await AuthService::resetPassword(newPassword, code);
    if (!json::flag(reply, "success")) {
        const QString message = json::text(reply, "message");
        MessageHelper::showError(message.isEmpty() ? u"Reset failed"_s : message);
        co_return false;
    }
    MessageHelper::showSuccess(u"Password reset successful!"_s);
    co_return true;
}

void ResetPasswordScreenState::resendCode()
{
    if (m_email.isEmpty() || m_resending)
        return;
    setResending(true);
    const QString email = m_email;
    runScreenTask<ResetPasswordScreenState, Json>(
        this, &ResetPasswordScreenState::setResending, AuthService::forgotPassword(email),
        [email](ResetPasswordScreenState &, Json reply) {
            if (json::flag(reply, "success")) {
                MessageHelper::showSuccess(u"New code sent to "_s + email);
                return;
            }
            const QString message = json::text(reply, "message");
            MessageHelper::showError(message.isEmpty() ? u"Could not send a new code"_s : message);
        },
        [](ResetPasswordScreenState &, ScreenTaskError e) {
            UserMessages::showError(e, u"send a new code"_s);
        });
}

} // namespace zuvo
