#include "screens/auth/signup_screen_state.h"

#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "utils/validators.h"
#include "widgets/message_helper.h"

#include <chrono>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {
constexpr std::chrono::milliseconds kAfterSignUpSnack{500};
}

SignupScreenState::SignupScreenState(QObject *parent) : QObject(parent) {}

void SignupScreenState::setField(QString &field, const QString &value)
{
    if (field == value)
        return;
    field = value;
    emit fieldsChanged();
}

void SignupScreenState::togglePasswordHidden()
{
    m_passwordHidden = !m_passwordHidden;
    emit changed();
}

void SignupScreenState::toggleConfirmationHidden()
{
    m_confirmationHidden = !m_confirmationHidden;
    emit changed();
}

bool SignupScreenState::validate()
{
    m_nameError = Validators::validateName(m_fullName).value_or(QString());
    m_phoneError = Validators::validatePhone(m_phone).value_or(QString());
    m_emailError = Validators::validateEmail(m_email).value_or(QString());
    m_passwordError = Validators::validatePassword(m_password).value_or(QString());
    m_confirmationError = Validators::validateConfirmPassword(m_confirmation, m_password).value_or(QString());
    emit changed();
    return m_nameError.isEmpty() && m_phoneError.isEmpty() && m_emailError.isEmpty() &&
           m_passwordError.isEmpty() && m_confirmationError.isEmpty();
}

void SignupScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

void SignupScreenState::signUp()
{
    if (m_loading || !validate())
        return;
    setLoading(true);
    const QString email = SecureStorage::normalizeUserIdentifier(m_email);
    const QString phone = m_phone.trimmed();
    runScreenTask<SignupScreenState, Json>(
        this,
        AuthService::signup(email, m_fullName.trimmed(), m_password,
                            phone.isEmpty() ? std::nullopt : std::optional<QString>(phone)),
        [email](SignupScreenState &state, Json reply) { state.signedUp(email, reply); },
        [](SignupScreenState &, ScreenTaskError e) { UserMessages::showError(e, u"create the account"_s); });
}

void SignupScreenState::signedUp(const QString &email, const Json &reply)
{
    if (json::flag(reply, "success")) {
        MessageHelper::showSuccess(u"Account created! Enter the code we emailed you."_s);
        // The snack stays a moment before the code screen takes this one's place.
        runScreenTask(
            this, nullptr, Clock::instance().sleep(kAfterSignUpSnack),
            [email](SignupScreenState &state) { emit state.openVerification(email); },
            [](SignupScreenState &, ScreenTaskError e) {
                UserMessages::showError(e, u"create the account"_s);
            });
        return;
    }
    const QString message = json::text(reply, "message");
    if (isExistingAccount(json::text(reply, "code"), message)) {
        emit existingAccountPrompt(email, existingAccountText(email));
        return;
    }
    MessageHelper::showError(message.isEmpty() ? u"Signup failed"_s : message);
}

bool SignupScreenState::isExistingAccount(const QString &code, const QString &message)
{
    return code == QLatin1String("UsernameExistsException") ||
           message.toLower().contains(QLatin1String("already exists"));
}

QString SignupScreenState::existingAccountText(const QString &email)
{
    return email + QStringLiteral(
                       " already has a login account.\n\nIf someone added this email to a team, login with "
                       "this same email. The shared workspace will appear after login.\n\nIf you do not "
                       "know the password, reset it.");
}

QVariantMap SignupScreenState::signInResult() const
{
    return {{QStringLiteral("email"), SecureStorage::normalizeUserIdentifier(m_email)}};
}

} // namespace zuvo
