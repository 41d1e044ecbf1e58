#include "screens/onboarding/steps/verify_email_step_state.h"

#include "screens/screen_task.h"
#include "services/auth/auth_service.h"
#include "utils/json.h"
#include "utils/user_messages.h"

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {
constexpr int kVerifyCodeLength = 6;
constexpr int kCodeAttempts = 3;
} // namespace

VerifyEmailStepState::VerifyEmailStepState(QObject *parent) : QObject(parent) {}

void VerifyEmailStepState::setFlow(OnboardingFlowState *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    emit flowChanged();
}

QString VerifyEmailStepState::email() const
{
    return m_flow && m_flow->pendingEmail ? *m_flow->pendingEmail : QString();
}

QString VerifyEmailStepState::shownEmail() const
{
    const QString address = email();
    return address.isEmpty() ? u"your email"_s : address;
}

void VerifyEmailStepState::setCode(const QString &code)
{
    if (m_code == code)
        return;
    m_code = code;
    emit codeChanged();
    emit changed();
    if (m_code.size() == kVerifyCodeLength && !m_verifying)
        verify();
}

void VerifyEmailStepState::setVerifying(bool verifying)
{
    if (m_verifying == verifying)
        return;
    m_verifying = verifying;
    emit changed();
}

void VerifyEmailStepState::setResending(bool resending)
{
    if (m_resending == resending)
        return;
    m_resending = resending;
    emit changed();
}

void VerifyEmailStepState::clearNotices()
{
    m_error.reset();
    m_info.reset();
    emit changed();
}

QString VerifyEmailStepState::refusalText(const QString &message, int failedAttempts)
{
    const QString text = message.isEmpty() ? u"That code did not match"_s : message;
    const int left = kCodeAttempts - failedAttempts;
    if (left <= 0)
        return text + u" Check the spam folder, or send yourself a fresh code."_s;
    return text + u" — "_s + QString::number(left) + (left == 1 ? u" attempt left."_s : u" attempts left."_s);
}

void VerifyEmailStepState::verify()
{
    const QString code = m_code.trimmed();
    const QString address = email();
    if (m_verifying || code.size() != kVerifyCodeLength || address.isEmpty())
        return;
    setVerifying(true);
    clearNotices();
    runScreenTask<VerifyEmailStepState, Json>(
        this, &VerifyEmailStepState::setVerifying, AuthService::verifyOtp(address, code),
        [](VerifyEmailStepState &state, Json reply) {
            if (json::flag(reply, "success")) {
                if (!state.m_flow)
                    return;
                state.m_flow->justVerified = true;
                state.m_flow->goTo(OnbStep::signIn);
                return;
            }
            ++state.m_failedAttempts;
            state.m_error = refusalText(json::text(reply, "message"), state.m_failedAttempts);
            state.m_code.clear();
            emit state.codeChanged();
            emit state.changed();
            emit state.focusRequested();
        },
        [](VerifyEmailStepState &state, ScreenTaskError e) {
            state.m_error = UserMessages::friendly(e, u"verify the code"_s);
            emit state.changed();
        });
}

void VerifyEmailStepState::resend()
{
    const QString address = email();
    if (m_resending || m_verifying || address.isEmpty())
        return;
    setResending(true);
    clearNotices();
    runScreenTask<VerifyEmailStepState, Json>(
        this, &VerifyEmailStepState::setResending, AuthService::sendOtp(address),
        [address](VerifyEmailStepState &state, Json reply) {
            state.m_failedAttempts = 0;
            if (json::flag(reply, "success")) {
                state.m_info = u"A fresh code is on its way to "_s + address + u"."_s;
            } else {
                const QString message = json::text(reply, "message");
                state.m_error = message.isEmpty() ? u"Could not send a new code"_s : message;
            }
            emit state.changed();
            emit state.focusRequested();
        },
        [](VerifyEmailStepState &state, ScreenTaskError e) {
            state.m_error = UserMessages::friendly(e, u"send a new code"_s);
            emit state.changed();
        });
}

void VerifyEmailStepState::changeEmail()
{
    if (m_verifying || !m_flow)
        return;
    m_flow->goTo(OnbStep::createAccount);
}

} // namespace zuvo
