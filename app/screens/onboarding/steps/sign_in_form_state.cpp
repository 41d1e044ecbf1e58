#include "screens/onboarding/steps/sign_in_form_state.h"

#include "services/api/account_service.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/log.h"
#include "utils/screen_task.h"

using namespace Qt::StringLiterals;

namespace zuvo {

SignInFormState::SignInFormState(QObject *parent) : QObject(parent) {}

void SignInFormState::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
}

void SignInFormState::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    m_password = password;
    emit passwordChanged();
}

void SignInFormState::setFlag(bool &flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    emit changed();
}

void SignInFormState::show(std::optional<QString> message, std::optional<QString> verifyAddress)
{
    m_message = std::move(message);
    m_verifyAddress = std::move(verifyAddress);
    emit changed();
}

void SignInFormState::prefill(const std::optional<QString> &pendingEmail)
{
    if (pendingEmail && !pendingEmail->isEmpty()) {
        setEmail(*pendingEmail);
        return;
    }
    runScreenTask<SignInFormState, std::optional<Json>>(
        this, nullptr, SecureStorage::getRememberedProfile(),
        [](SignInFormState &state, std::optional<Json> profile) {
            if (profile)
                state.setEmail(
                    SecureStorage::normalizeUserIdentifier(textOf(*profile, "email").value_or(QString())));
        },
        // The field then starts empty; the user types the address.
        [](SignInFormState &, ScreenTaskError e) {
            log::line(u"[ONBOARDING] Remembered profile not read: "_s + log::errorText(e));
        });
}

std::optional<QString> SignInFormState::checkEmail(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return u"Enter your work email"_s;
    if (!trimmed.contains(u'@') || !trimmed.contains(u'.'))
        return u"Enter a valid email address"_s;
    return std::nullopt;
}

std::optional<QString> SignInFormState::checkPassword(const QString &text)
{
    if (text.isEmpty())
        return u"Enter your password"_s;
    return std::nullopt;
}

bool SignInFormState::validate()
{
    m_emailError = emailProblem(m_email).value_or(QString());
    m_passwordError = passwordProblem(m_password).value_or(QString());
    emit changed();
    return m_emailError.isEmpty() && m_passwordError.isEmpty();
}

bool SignInFormState::isConfirmed(const Json &user)
{
    const auto it = user.find("is_verified");
    return it != user.end() && it->is_boolean() && it->get<bool>();
}

std::optional<QString> SignInFormState::textOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return json::qstr(it->get<std::string>());
}

QCoro::Task<SignInFormState::PasswordSignIn> SignInFormState::passwordSignIn(QString email, QString password,
                                                                             bool rememberProfile,
                                                                             QString fallbackRefusal)
{
    PasswordSignIn result;
    co_await AccountService::instance().clearSelectedAccount();
    const Json reply = co_await AuthService::login(email, password);
    if (!json::flag(reply, "success")) {
        result.refusal = json::text(reply, "message");
        if (result.refusal.isEmpty())
            result.refusal = fallbackRefusal;
        const QString lower = result.refusal.toLower();
        result.unconfirmed = lower.contains(u"not verified"_s) || lower.contains(u"verify your email"_s);
        co_return result;
    }
    const auto userIt = reply.find("user");
    if (userIt == reply.end() || !userIt->is_object()) {
        result.kind = PasswordSignIn::noUser;
        co_return result;
    }
    result.kind = PasswordSignIn::signedIn;
    result.user = *userIt;
    const std::optional<QString> token = co_await AuthService::getAccessToken();
    if (token && !token->isEmpty()) {
        const QString value = *token;
        co_await SecureStorage::saveToken(value);
    }
    const QString userJson = QString::fromUtf8(json::dump(result.user));
    co_await SecureStorage::saveUser(userJson);
    if (rememberProfile) {
        std::optional<QString> name = textOf(result.user, "name");
        if (!name)
            name = textOf(result.user, "full_name");
        if (!name)
            name = textOf(result.user, "username");
        const QString profileEmail = textOf(result.user, "email").value_or(email);
        co_await SecureStorage::saveRememberedProfile(profileEmail, name, u"cognito"_s);
    } else {
        co_await SecureStorage::clearRememberedProfile();
    }
    co_return result;
}

} // namespace zuvo
