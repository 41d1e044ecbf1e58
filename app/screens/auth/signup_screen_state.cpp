#include "screens/auth/signup_screen_state.h"

#include "screens/auth/auth_task.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/user_messages.h"
#include "utils/validators.h"
#include "widgets/message_helper.h"

#include <QPointer>
#include <chrono>

namespace zuvo {

namespace {
constexpr std::chrono::milliseconds kAfterSuccessSnack{500};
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

void SignupScreenState::signUp()
{
    if (m_loading || !validate())
        return;
    m_loading = true;
    emit changed();
    const QString phone = m_phone.trimmed();
    start(runSignUp(SecureStorage::normalizeUserIdentifier(m_email), m_fullName.trimmed(), m_password,
                    phone.isEmpty() ? std::nullopt : std::optional<QString>(phone)));
}

void SignupScreenState::start(QCoro::Task<> task)
{
    runAuthTask(QPointer<SignupScreenState>(this), std::move(task), &SignupScreenState::finish);
}

void SignupScreenState::finish(std::exception_ptr error)
{
    m_loading = false;
    emit changed();
    if (error)
        UserMessages::showError(error, QStringLiteral("create the account"));
}

QCoro::Task<> SignupScreenState::runSignUp(QString email, QString name, QString password,
                                           std::optional<QString> phone)
{
    QPointer<SignupScreenState> self(this);
    const Json reply = co_await AuthService::signup(email, name, password, phone);
    if (!self)
        co_return;
    m_loading = false;
    emit changed();
    if (json::flag(reply, "success")) {
        MessageHelper::showSuccess(QStringLiteral("Account created! Enter the code we emailed you."));
        co_await Clock::instance().sleep(kAfterSuccessSnack);
        if (self)
            emit openVerification(email);
        co_return;
    }
    const QString message = json::text(reply, "message");
    if (isExistingAccount(json::text(reply, "code"), message)) {
        emit existingAccountPrompt(email, existingAccountText(email));
        co_return;
    }
    MessageHelper::showError(message.isEmpty() ? QStringLiteral("Signup failed") : message);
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
