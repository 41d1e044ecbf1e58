#include "screens/onboarding/steps/sign_up_form_state.h"

#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/json.h"
#include "utils/screen_task.h"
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
    const char *shortLabel;
    bool (*holds)(const QString &);
};

bool anyOf(const QString &text, bool (*test)(QChar))
{
    return std::any_of(text.begin(), text.end(), test);
}

const std::array<PasswordRule, 4> &passwordRules()
{
    static const std::array<PasswordRule, 4> rules{{
        {"At least 8 characters", "8+ characters", [](const QString &p) { return p.size() >= 8; }},
        {"One uppercase letter", "Uppercase",
         [](const QString &p) { return anyOf(p, [](QChar c) { return c >= u'A' && c <= u'Z'; }); }},
        {"One lowercase letter", "Lowercase",
         [](const QString &p) { return anyOf(p, [](QChar c) { return c >= u'a' && c <= u'z'; }); }},
        {"One number", "Number",
         [](const QString &p) { return anyOf(p, [](QChar c) { return c >= u'0' && c <= u'9'; }); }},
    }};
    return rules;
}

} // namespace

SignUpFormState::SignUpFormState(RuleLabels labels, QObject *parent) : QObject(parent), m_labels(labels) {}

void SignUpFormState::prefill(const std::optional<QString> &pendingEmail)
{
    if (m_prefilled)
        return;
    m_prefilled = true;
    if (pendingEmail && !pendingEmail->isEmpty())
        setEmail(*pendingEmail);
}

void SignUpFormState::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit fieldsChanged();
}

void SignUpFormState::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    m_password = password;
    emit fieldsChanged();
}

QVariantList SignUpFormState::rules() const
{
    QVariantList rows;
    for (const PasswordRule &rule : passwordRules())
        rows.append(QVariantMap{
            {u"label"_s, QString::fromLatin1(m_labels == RuleLabels::full ? rule.label : rule.shortLabel)},
            {u"met"_s, rule.holds(m_password)}});
    return rows;
}

void SignUpFormState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit changed();
}

void SignUpFormState::togglePasswordHidden()
{
    m_passwordHidden = !m_passwordHidden;
    emit changed();
}

void SignUpFormState::toggleConfirmationHidden()
{
    m_confirmationHidden = !m_confirmationHidden;
    emit changed();
}

bool SignUpFormState::validate()
{
    m_nameError = Validators::validateName(m_fullName).value_or(QString());
    m_emailError =
        Validators::validateEmail(checksTrimmedEmail() ? m_email.trimmed() : m_email).value_or(QString());
    m_phoneError = Validators::validatePhone(m_phone).value_or(QString());
    m_passwordError = Validators::validatePassword(m_password).value_or(QString());
    m_confirmationError = Validators::validateConfirmPassword(m_confirmation, m_password).value_or(QString());
    emit changed();
    return m_nameError.isEmpty() && m_emailError.isEmpty() && m_phoneError.isEmpty() &&
           m_passwordError.isEmpty() && m_confirmationError.isEmpty();
}

QString SignUpFormState::refusalText(const QString &message)
{
    QString text = message.isEmpty() ? u"Could not create account"_s : message;
    const QString lower = text.toLower();
    if (lower.contains(u"already"_s) || lower.contains(u"exists"_s))
        text += u"  You can sign in with this email instead."_s;
    return text;
}

void SignUpFormState::submit()
{
    if (m_busy || !validate())
        return;
    const QString email = SecureStorage::normalizeUserIdentifier(m_email);
    const QString phone = m_phone.trimmed();
    m_error.reset();
    setBusy(true);
    emit changed();
    runScreenTask<SignUpFormState, Json>(
        this, &SignUpFormState::setBusy,
        AuthService::signup(email, m_fullName.trimmed(), m_password,
                            phone.isEmpty() ? std::nullopt : std::optional<QString>(phone)),
        [email](SignUpFormState &state, Json reply) {
            if (json::flag(reply, "success"))
                state.signedUp(email);
            else
                state.refused(email, reply);
        },
        [](SignUpFormState &state, ScreenTaskError e) { state.failed(e); });
}

void SignUpFormState::refused(const QString &, const Json &reply)
{
    m_error = refusalText(json::text(reply, "message"));
    emit changed();
}

void SignUpFormState::failed(std::exception_ptr error)
{
    m_error = UserMessages::friendly(error, u"create your account"_s);
    emit changed();
}

} // namespace zuvo
