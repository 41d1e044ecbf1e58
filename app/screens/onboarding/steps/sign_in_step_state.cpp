#include "screens/onboarding/steps/sign_in_step_state.h"

#include "screens/main/app_state_init.h"
#include "screens/screen_task.h"
#include "services/api/account_service.h"
#include "services/auth/auth_service.h"
#include "services/session/onboarding_state.h"
#include "services/session/secure_storage.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/user_messages.h"

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

// A member that is a string, else none: user records of the sign-in paths differ in shape.
std::optional<QString> signInText(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return json::qstr(it->get<std::string>());
}

bool speaksOfVerification(const QString &message)
{
    const QString lower = message.toLower();
    return lower.contains(u"not verified"_s) || lower.contains(u"verify your email"_s);
}

} // namespace

SignInStepState::SignInStepState(QObject *parent) : QObject(parent) {}

void SignInStepState::setFlow(OnboardingFlowState *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    emit flowChanged();
    if (m_flow && !m_prefilled) {
        m_prefilled = true;
        prefill();
    }
}

void SignInStepState::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
}

void SignInStepState::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    m_password = password;
    emit passwordChanged();
}

void SignInStepState::setFlag(bool &flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    emit changed();
}

void SignInStepState::prefill()
{
    if (m_flow->pendingEmail && !m_flow->pendingEmail->isEmpty()) {
        setEmail(*m_flow->pendingEmail);
        return;
    }
    runScreenTask<SignInStepState, std::optional<Json>>(
        this, nullptr, SecureStorage::getRememberedProfile(),
        [](SignInStepState &state, std::optional<Json> profile) {
            if (profile)
                state.setEmail(SecureStorage::normalizeUserIdentifier(
                    signInText(*profile, "email").value_or(QString())));
        },
        // The field then starts empty; the user types the address.
        [](SignInStepState &, ScreenTaskError e) {
            log::line(u"[ONBOARDING] Remembered profile not read: "_s + log::errorText(e));
        });
}

std::optional<QString> SignInStepState::checkEmail(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return u"Enter your work email"_s;
    if (!trimmed.contains(u'@') || !trimmed.contains(u'.'))
        return u"Enter a valid email address"_s;
    return std::nullopt;
}

std::optional<QString> SignInStepState::checkPassword(const QString &text)
{
    if (text.isEmpty())
        return u"Enter your password"_s;
    return std::nullopt;
}

bool SignInStepState::isConfirmed(const Json &user)
{
    const auto it = user.find("is_verified");
    return it != user.end() && it->is_boolean() && it->get<bool>();
}

void SignInStepState::signIn()
{
    if (m_busy)
        return;
    m_emailError = checkEmail(m_email).value_or(QString());
    m_passwordError = checkPassword(m_password).value_or(QString());
    emit changed();
    if (!m_emailError.isEmpty() || !m_passwordError.isEmpty())
        return;
    const QString email = SecureStorage::normalizeUserIdentifier(m_email);
    m_message.reset();
    m_verifyAddress.reset();
    setBusy(true);
    emit changed();
    runScreenTask<SignInStepState, Outcome>(
        this, nullptr, run(email, m_password, m_keepSignedIn),
        [](SignInStepState &state, Outcome outcome) { state.signedIn(outcome); },
        [](SignInStepState &state, ScreenTaskError e) {
            state.m_message = UserMessages::friendly(e, u"sign in"_s);
            state.setBusy(false);
            emit state.changed();
        });
}

QCoro::Task<SignInStepState::Outcome> SignInStepState::run(QString email, QString password, bool keepSignedIn)
{
    Outcome outcome;
    co_await AccountService::instance().clearSelectedAccount();
    const Json reply = co_await AuthService::login(email, password);
    if (!json::flag(reply, "success")) {
        QString message = json::text(reply, "message");
        if (message.isEmpty())
            message = u"Sign in failed"_s;
        if (speaksOfVerification(message))
            outcome.verifyAddress = email;
        outcome.message = message;
        co_return outcome;
    }
    const auto userIt = reply.find("user");
    if (userIt == reply.end() || !userIt->is_object()) {
        outcome.message = u"Signed in, but the user profile did not come through. Please try again."_s;
        co_return outcome;
    }
    const Json user = *userIt;
    const std::optional<QString> token = co_await AuthService::getAccessToken();
    if (token && !token->isEmpty()) {
        const QString value = *token;
        co_await SecureStorage::saveToken(value);
    }
    const QString userJson = QString::fromUtf8(json::dump(user));
    co_await SecureStorage::saveUser(userJson);
    if (keepSignedIn) {
        std::optional<QString> name = signInText(user, "name");
        if (!name)
            name = signInText(user, "full_name");
        if (!name)
            name = signInText(user, "username");
        const QString profileEmail = signInText(user, "email").value_or(email);
        co_await SecureStorage::saveRememberedProfile(profileEmail, name, u"cognito"_s);
    } else {
        co_await SecureStorage::clearRememberedProfile();
    }
    if (!isConfirmed(user)) {
        outcome.message = u"This email is not verified yet. Enter the 6-digit code we emailed you to finish "
                          u"setting up the account."_s;
        outcome.verifyAddress = email;
        co_return outcome;
    }
    Outcome next = co_await pickWorkspace(email);
    co_return next;
}

QCoro::Task<SignInStepState::Outcome> SignInStepState::pickWorkspace(QString email)
{
    Outcome outcome;
    AccountService &accounts = AccountService::instance();
    QList<AccountMembership> memberships;
    try {
        memberships = co_await accounts.loadAccounts();
    } catch (...) {
        outcome.message = UserMessages::friendly(std::current_exception(), u"load accounts"_s);
        co_return outcome;
    }
    if (!accounts.selectedAccount() && memberships.size() == 1) {
        std::exception_ptr failed;
        try {
            co_await accounts.selectAccount(memberships.first());
        } catch (...) {
            failed = std::current_exception();
        }
        if (failed) {
            outcome.message = UserMessages::friendly(failed, u"open your workspace"_s);
            co_return outcome;
        }
    }
    if (accounts.selectedAccount())
        co_await initializeAppStateForSelectedAccount();
    const bool complete = co_await OnboardingState::isComplete(email);
    outcome.finish = complete;
    outcome.toWorkspace = !complete;
    outcome.keepBusy = complete;
    co_return outcome;
}

void SignInStepState::signedIn(const Outcome &outcome)
{
    m_message = outcome.message;
    m_verifyAddress = outcome.verifyAddress;
    setBusy(outcome.keepBusy);
    emit changed();
    if (!m_flow)
        return;
    if (outcome.toWorkspace) {
        m_flow->goTo(OnbStep::workspace);
        return;
    }
    if (outcome.finish) {
        // Busy lasts until the shell replaces the wizard; a failing completion mark leaves it so.
        runScreenTask<SignInStepState>(
            this, nullptr, m_flow->finish(), [](SignInStepState &) {},
            [](SignInStepState &, ScreenTaskError e) {
                log::line(u"[ONBOARDING] The wizard did not finish: "_s + log::errorText(e));
            });
    }
}

void SignInStepState::forgotPassword()
{
    if (m_busy || !m_flow)
        return;
    emit m_flow->pushRequested(u"forgotPassword"_s,
                               {{u"email"_s, SecureStorage::normalizeUserIdentifier(m_email)}});
}

void SignInStepState::createAccount()
{
    if (m_busy || !m_flow)
        return;
    const QString email = SecureStorage::normalizeUserIdentifier(m_email);
    if (!email.isEmpty())
        m_flow->pendingEmail = email;
    m_flow->goTo(OnbStep::createAccount);
}

void SignInStepState::verifyNow()
{
    if (!m_flow || !m_verifyAddress)
        return;
    m_flow->pendingEmail = *m_verifyAddress;
    m_flow->goTo(OnbStep::verifyEmail);
}

} // namespace zuvo
