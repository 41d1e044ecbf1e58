#include "screens/onboarding/steps/create_account_step_state.h"

#include "screens/screen_task.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/json.h"
#include "utils/user_messages.h"
#include "utils/validators.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

struct PasswordRule
{
    const char *label;
    bool (*holds)(const QString &);
};

bool anyOf(const QString &text, bool (*test)(QChar))
{
    return std::any_of(text.begin(), text.end(), test);
}

const std::array<PasswordRule, 4> &passwordRules()
{
    static const std::array<PasswordRule, 4> rules{{
        {"At least 8 characters", [](const QString &p) { return p.size() >= 8; }},
        {"One uppercase letter",
         [](const QString &p) { return anyOf(p, [](QChar c) { return c >= u'A' && c <= u'Z'; }); }},
        {"One lowercase letter",
         [](const QString &p) { return anyOf(p, [](QChar c) { return c >= u'a' && c <= u'z'; }); }},
        {"One number",
         [](const QString &p) { return anyOf(p, [](QChar c) { return c >= u'0' && c <= u'9'; }); }},
    }};
    return rules;
}

} // namespace

CreateAccountStepState::CreateAccountStepState(QObject *parent) : QObject(parent) {}

void CreateAccountStepState::setFlow(OnboardingFlowState *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    emit flowChanged();
    if (m_flow && !m_prefilled) {
        m_prefilled = true;
        if (m_flow->pendingEmail && !m_flow->pendingEmail->isEmpty())
            setEmail(*m_flow->pendingEmail);
    }
}

void CreateAccountStepState::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit fieldsChanged();
}

void CreateAccountStepState::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    m_password = password;
    emit fieldsChanged();
}

QVariantList CreateAccountStepState::rules() const
{
    QVariantList rows;
    for (const PasswordRule &rule : passwordRules())
        rows.append(
            QVariantMap{{u"label"_s, QString::fromLatin1(rule.label)}, {u"met"_s, rule.holds(m_password)}});
    return rows;
}

void CreateAccountStepState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit changed();
}

void CreateAccountStepState::togglePasswordHidden()
{
    m_passwordHidden = !m_passwordHidden;
    emit changed();
}

void CreateAccountStepState::toggleConfirmationHidden()
{
    m_confirmationHidden = !m_confirmationHidden;
    emit changed();
}

bool CreateAccountStepState::validate()
{
    m_nameError = Validators::validateName(m_fullName).value_or(QString());
    // Blanks around a typed address are dropped before it is checked and sent.
    m_emailError = Validators::validateEmail(m_email.trimmed()).value_or(QString());
    m_phoneError = Validators::validatePhone(m_phone).value_or(QString());
    m_passwordError = Validators::validatePassword(m_password).value_or(QString());
    m_confirmationError = Validators::validateConfirmPassword(m_confirmation, m_password).value_or(QString());
    emit changed();
    return m_nameError.isEmpty() && m_emailError.isEmpty() && m_phoneError.isEmpty() &&
           m_passwordError.isEmpty() && m_confirmationError.isEmpty();
}

QString CreateAccountStepState::refusalText(const QString &message)
{
    QString text = message.isEmpty() ? u"Could not create account"_s : message;
    const QString lower = text.toLower();
    if (lower.contains(u"already"_s) || lower.contains(u"exists"_s))
        text += u"  You can sign in with this email instead."_s;
    return text;
}

void CreateAccountStepState::submit()
{
    if (m_busy || !validate())
        return;
    const QString email = SecureStorage::normalizeUserIdentifier(m_email);
    const QString phone = m_phone.trimmed();
    m_error.reset();
    setBusy(true);
    emit changed();
    runScreenTask<CreateAccountStepState, Json>(
        this, &CreateAccountStepState::setBusy,
        AuthService::signup(email, m_fullName.trimmed(), m_password,
                            phone.isEmpty() ? std::nullopt : std::optional<QString>(phone)),
        [email](CreateAccountStepState &state, Json reply) {
            if (json::flag(reply, "success")) {
                if (!state.m_flow)
                    return;
                state.m_flow->pendingEmail = email;
                state.m_flow->goTo(OnbStep::verifyEmail);
                return;
            }
            state.m_error = refusalText(json::text(reply, "message"));
            emit state.changed();
        },
        [](CreateAccountStepState &state, ScreenTaskError e) {
            state.m_error = UserMessages::friendly(e, u"create your account"_s);
            emit state.changed();
        });
}

void CreateAccountStepState::backToSignIn()
{
    if (m_busy || !m_flow)
        return;
    m_flow->goTo(OnbStep::signIn);
}

} // namespace zuvo
