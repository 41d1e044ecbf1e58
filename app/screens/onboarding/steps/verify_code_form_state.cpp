#include "screens/onboarding/steps/verify_code_form_state.h"

#include "services/auth/auth_service.h"
#include "utils/json.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {
constexpr int kVerifyCodeLength = 6;
constexpr int kCodeAttempts = 3;
} // namespace

VerifyCodeFormState::VerifyCodeFormState(Texts texts, QObject *parent)
    : QObject(parent), m_texts(std::move(texts))
{
}

QString VerifyCodeFormState::shownEmail() const
{
    const QString address = email();
    return address.isEmpty() ? u"your email"_s : address;
}

void VerifyCodeFormState::setCode(const QString &code)
{
    if (m_code == code)
        return;
    m_code = code;
    emit codeChanged();
    emit changed();
    if (m_code.size() == kVerifyCodeLength && !m_verifying)
        verify();
}

void VerifyCodeFormState::setVerifying(bool verifying)
{
    if (m_verifying == verifying)
        return;
    m_verifying = verifying;
    emit changed();
}

void VerifyCodeFormState::setResending(bool resending)
{
    if (m_resending == resending)
        return;
    m_resending = resending;
    emit changed();
}

void VerifyCodeFormState::clearNotices()
{
    m_error.reset();
    m_info.reset();
    emit changed();
}

QString VerifyCodeFormState::refusalText(const QString &message, int failedAttempts) const
{
    const QString text = message.isEmpty() ? u"That code did not match"_s : message;
    const int left = kCodeAttempts - failedAttempts;
    if (left <= 0)
        return text + m_texts.noAttemptsLeft;
    return text + u" — "_s + QString::number(left) + (left == 1 ? u" attempt left."_s : u" attempts left."_s);
}

void VerifyCodeFormState::verify()
{
    const QString code = m_code.trimmed();
    const QString address = email();
    if (m_verifying || code.size() != kVerifyCodeLength || address.isEmpty())
        return;
    setVerifying(true);
    clearNotices();
    runScreenTask<VerifyCodeFormState, Json>(
        this, &VerifyCodeFormState::setVerifying, AuthService::verifyOtp(address, code),
        [](VerifyCodeFormState &state, Json reply) {
            if (json::flag(reply, "success")) {
                state.confirmed();
                return;
            }
            ++state.m_failedAttempts;
            state.m_error = state.refusalText(json::text(reply, "message"), state.m_failedAttempts);
            state.m_code.clear();
            emit state.codeChanged();
            emit state.changed();
            emit state.focusRequested();
        },
        [](VerifyCodeFormState &state, ScreenTaskError e) {
            state.m_error = UserMessages::friendly(e, u"verify the code"_s);
            emit state.changed();
        });
}

void VerifyCodeFormState::resend()
{
    const QString address = email();
    if (m_resending || m_verifying || address.isEmpty())
        return;
    setResending(true);
    clearNotices();
    runScreenTask<VerifyCodeFormState, Json>(
        this, &VerifyCodeFormState::setResending, AuthService::sendOtp(address),
        [address](VerifyCodeFormState &state, Json reply) {
            state.m_failedAttempts = 0;
            if (json::flag(reply, "success")) {
                state.m_info = state.m_texts.withAddress ? state.m_texts.freshCode + address + u"."_s
                                                         : state.m_texts.freshCode;
            } else {
                const QString message = json::text(reply, "message");
                state.m_error = message.isEmpty() ? u"Could not send a new code"_s : message;
            }
            emit state.changed();
            emit state.focusRequested();
        },
        [](VerifyCodeFormState &state, ScreenTaskError e) {
            state.m_error = UserMessages::friendly(e, u"send a new code"_s);
            emit state.changed();
        });
}

} // namespace zuvo
