#include "screens/auth/otp_verification_screen_state.h"

#include "platform/preferences_store.h"
#include "screens/auth/auth_task.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/json.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"

#include <QPointer>

namespace zuvo {

namespace {
const char *const kTroubleLines[] = {
    "The code is 6 digits, no spaces.",
    "Check the spam / promotions folder.",
    "Codes expire after a few minutes \u2014 request a fresh one.",
    "Make sure the email you signed up with is correct.",
};
} // namespace

OtpVerificationScreenState::OtpVerificationScreenState(QObject *parent) : QObject(parent) {}

void OtpVerificationScreenState::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
}

void OtpVerificationScreenState::setReturnToLogin(bool value)
{
    if (m_returnToLogin == value)
        return;
    m_returnToLogin = value;
    emit returnToLoginChanged();
}

void OtpVerificationScreenState::setCode(const QString &code)
{
    if (m_code == code)
        return;
    m_code = code;
    emit codeChanged();
}

QString OtpVerificationScreenState::body() const
{
    return QStringLiteral("We sent a 6-digit code to ") + m_email +
           QStringLiteral(". It is good for a few minutes.");
}

QString OtpVerificationScreenState::attemptsText(const QString &message, int failedAttempts)
{
    const int left = kAttemptsBeforeHint - failedAttempts;
    return (message.isEmpty() ? QStringLiteral("Invalid OTP") : message) + QStringLiteral(" (") +
           QString::number(left) + (left == 1 ? QStringLiteral(" attempt") : QStringLiteral(" attempts")) +
           QStringLiteral(" before hint)");
}

QStringList OtpVerificationScreenState::troubleLines()
{
    QStringList lines;
    for (const char *line : kTroubleLines)
        lines << QString::fromUtf8(line);
    return lines;
}

QString OtpVerificationScreenState::hintText()
{
    QString text = QStringLiteral("A few things to check:\n");
    for (const QString &line : troubleLines())
        text += QStringLiteral("\n\u2022 ") + line;
    return text;
}

void OtpVerificationScreenState::start(QCoro::Task<> task,
                                       void (OtpVerificationScreenState::*finish)(std::exception_ptr))
{
    runAuthTask(QPointer<OtpVerificationScreenState>(this), std::move(task), finish);
}

void OtpVerificationScreenState::finishVerify(std::exception_ptr error)
{
    m_verifying = false;
    emit changed();
    if (error)
        UserMessages::showError(error, QStringLiteral("verify the email"));
}

void OtpVerificationScreenState::finishResend(std::exception_ptr error)
{
    m_resending = false;
    emit changed();
    if (error)
        UserMessages::showError(error, QStringLiteral("send a new code"));
}

void OtpVerificationScreenState::verify()
{
    if (m_verifying)
        return;
    const QString code = m_code.trimmed();
    if (code.size() != 6) {
        MessageHelper::showError(QStringLiteral("Please enter a valid 6-digit OTP"));
        return;
    }
    m_verifying = true;
    emit changed();
    start(runVerify(m_email, code, m_returnToLogin), &OtpVerificationScreenState::finishVerify);
}

QCoro::Task<> OtpVerificationScreenState::runVerify(QString email, QString code, bool returnToLogin)
{
    QPointer<OtpVerificationScreenState> self(this);
    const Json reply = co_await AuthService::verifyOtp(email, code);
    if (self) {
        m_verifying = false;
        emit changed();
    }
    if (json::flag(reply, "success")) {
        PreferencesStore::instance().setValue(QLatin1String(keys::kOnboardingCompleted), false);
        if (!self)
            co_return;
        if (returnToLogin) {
            MessageHelper::showSuccess(QStringLiteral("Email verified! Please log in."));
            emit verifiedToLogin(email);
        } else {
            MessageHelper::showSuccess(QStringLiteral("Email verified!"));
            emit verifiedClose();
        }
        co_return;
    }
    if (!self)
        co_return;
    ++m_failedAttempts;
    emit changed();
    if (m_failedAttempts < kAttemptsBeforeHint)
        MessageHelper::showError(attemptsText(json::text(reply, "message"), m_failedAttempts));
    else
        emit hintPrompt(hintText());
    setCode(QString());
}

void OtpVerificationScreenState::resend()
{
    if (m_resending)
        return;
    m_resending = true;
    emit changed();
    start(runResend(m_email), &OtpVerificationScreenState::finishResend);
}

void OtpVerificationScreenState::resendFromHint()
{
    resend();
    m_failedAttempts = 0;
    emit changed();
}

QCoro::Task<> OtpVerificationScreenState::runResend(QString email)
{
    const Json reply = co_await AuthService::sendOtp(email);
    if (json::flag(reply, "success")) {
        MessageHelper::showSuccess(QStringLiteral("New OTP sent to your email!"));
        co_return;
    }
    const QString message = json::text(reply, "message");
    MessageHelper::showError(message.isEmpty() ? QStringLiteral("Failed to send OTP") : message);
}

} // namespace zuvo
