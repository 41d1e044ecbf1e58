#include "screens/auth/otp_verification_screen_state.h"

#include "platform/preferences_store.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/json.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"

using namespace Qt::StringLiterals;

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

void OtpVerificationScreenState::setVerifying(bool verifying)
{
    if (m_verifying == verifying)
        return;
    m_verifying = verifying;
    emit changed();
}

void OtpVerificationScreenState::setResending(bool resending)
{
    if (m_resending == resending)
        return;
    m_resending = resending;
    emit changed();
}

void OtpVerificationScreenState::verify()
{
    if (m_verifying)
        return;
    const QString code = m_code.trimmed();
    if (code.size() != 6) {
        MessageHelper::showError(u"Please enter a valid 6-digit OTP"_s);
        return;
    }
    setVerifying(true);
    runScreenTask<OtpVerificationScreenState, Json>(
        this, &OtpVerificationScreenState::setVerifying, verifyCode(m_email, code),
        [](OtpVerificationScreenState &state, Json reply) { state.verified(reply); },
        [](OtpVerificationScreenState &, ScreenTaskError e) {
            UserMessages::showError(e, u"verify the email"_s);
        });
}

QCoro::Task<Json> OtpVerificationScreenState::verifyCode(QString email, QString code)
{
    const Json reply = co_await AuthService::verifyOtp(email, code);
    // Whoever opened the screen, a verified address goes through onboarding again.
    if (json::flag(reply, "success"))
        PreferencesStore::instance().setValue(QLatin1String(keys::kOnboardingCompleted), false);
    co_return reply;
}

void OtpVerificationScreenState::verified(const Json &reply)
{
    if (json::flag(reply, "success")) {
        if (m_returnToLogin) {
            MessageHelper::showSuccess(u"Email verified! Please log in."_s);
            emit verifiedToLogin(m_email);
        } else {
            MessageHelper::showSuccess(u"Email verified!"_s);
            emit verifiedClose();
        }
        return;
    }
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
    setResending(true);
    runScreenTask(
        this, &OtpVerificationScreenState::setResending, requestCode(m_email),
        [](OtpVerificationScreenState &) {},
        [](OtpVerificationScreenState &, ScreenTaskError e) {
            UserMessages::showError(e, u"send a new code"_s);
        });
}

void OtpVerificationScreenState::resendFromHint()
{
    resend();
    m_failedAttempts = 0;
    emit changed();
}

// The reply's snack shows whether or not the screen is still there.
QCoro::Task<> OtpVerificationScreenState::requestCode(QString email)
{
    const Json reply = co_await AuthService::sendOtp(email);
    if (json::flag(reply, "success")) {
        MessageHelper::showSuccess(u"New OTP sent to your email!"_s);
        co_return;
    }
    const QString message = json::text(reply, "message");
    MessageHelper::showError(message.isEmpty() ? u"Failed to send OTP"_s : message);
}

} // namespace zuvo
