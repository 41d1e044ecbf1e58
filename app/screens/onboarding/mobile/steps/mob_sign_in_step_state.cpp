#include "screens/onboarding/mobile/steps/mob_sign_in_step_state.h"

#include "database/database_helper.h"
#include "screens/main/app_state_init.h"
#include "services/api/account_service.h"
#include "services/api/companies_api.h"
#include "services/auth/auth_service.h"
#include "services/session/company_selection.h"
#include "services/session/onboarding_state.h"
#include "services/session/secure_storage.h"
#include "utils/log.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

using namespace Qt::StringLiterals;

namespace zuvo {

MobSignInStepState::MobSignInStepState(QObject *parent) : SignInFormState(parent) {}

void MobSignInStepState::setFlow(MobileOnboardingFlowState *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    emit flowChanged();
    if (m_flow && !m_prefilled) {
        m_prefilled = true;
        prefill(m_flow->pendingEmail);
    }
}

void MobSignInStepState::setProviderDone(bool running)
{
    if (running || !m_provider)
        return;
    m_provider.reset();
    emit changed();
}

void MobSignInStepState::signIn()
{
    if (locked() || !validate())
        return;
    const QString email = SecureStorage::normalizeUserIdentifier(this->email());
    show(std::nullopt);
    setBusy(true);
    runScreenTask<MobSignInStepState, Outcome>(
        this, nullptr, run(email, password()),
        [email](MobSignInStepState &state, Outcome outcome) { state.settle(outcome, email); },
        [](MobSignInStepState &state, ScreenTaskError e) {
            state.setBusy(false);
            state.show(UserMessages::friendly(e, u"sign in"_s));
        });
}

QCoro::Task<MobSignInStepState::Outcome> MobSignInStepState::run(QString email, QString password)
{
    Outcome outcome;
    // The phone always remembers who signed in; it has no keep-me-signed-in switch.
    const PasswordSignIn signIn = co_await passwordSignIn(email, password, true);
    if (signIn.kind == PasswordSignIn::refused) {
        outcome.message = signIn.refusal;
        if (signIn.unconfirmed)
            outcome.verifyAddress = email;
        co_return outcome;
    }
    if (signIn.kind == PasswordSignIn::noUser) {
        outcome.message = u"Signed in, but the profile did not come through."_s;
        co_return outcome;
    }
    if (!isConfirmed(signIn.user)) {
        outcome.toVerify = true;
        co_return outcome;
    }
    Outcome next = co_await afterSignedIn(email);
    co_return next;
}

void MobSignInStepState::signInWith(const QString &provider)
{
    if (locked())
        return;
    m_provider = provider;
    show(std::nullopt);
    runScreenTask<MobSignInStepState, Outcome>(
        this, &MobSignInStepState::setProviderDone, runProvider(provider),
        [](MobSignInStepState &state, Outcome outcome) { state.settle(outcome, QString()); },
        [provider](MobSignInStepState &state, ScreenTaskError e) {
            state.show(UserMessages::friendly(e, u"sign in with "_s + provider));
        });
}

QCoro::Task<MobSignInStepState::Outcome> MobSignInStepState::runProvider(QString provider)
{
    Outcome outcome;
    Json reply;
    if (provider == u"google"_s)
        reply = co_await AuthService::signInWithGoogle();
    else
        reply = co_await AuthService::signInWithApple();
    if (json::flag(reply, "success")) {
        Outcome next = co_await afterFederatedSignIn(reply, provider);
        co_return next;
    }
    if (json::flag(reply, "cancelled"))
        co_return outcome;
    QString message = json::text(reply, "message");
    if (message.isEmpty())
        message = u"Sign-in with "_s + provider + u" failed"_s;
    outcome.message = message;
    co_return outcome;
}

QCoro::Task<MobSignInStepState::Outcome> MobSignInStepState::afterFederatedSignIn(Json reply,
                                                                                  QString provider)
{
    Outcome outcome;
    const auto userIt = reply.find("user");
    if (userIt == reply.end() || !userIt->is_object()) {
        outcome.message = u"No account details came back from "_s + provider + u"."_s;
        co_return outcome;
    }
    Json user = *userIt;
    const QString email = SecureStorage::normalizeUserIdentifier(textOf(user, "email").value_or(QString()));
    if (email.isEmpty()) {
        outcome.message = u"No login ID came back from "_s + provider + u"."_s;
        co_return outcome;
    }
    user["email"] = json::str(email);
    co_await AccountService::instance().clearSelectedAccount();
    const QString token = textOf(reply, "access_token").value_or(QString());
    if (!token.isEmpty())
        co_await SecureStorage::saveToken(token);
    const QString userJson = QString::fromUtf8(json::dump(user));
    co_await SecureStorage::saveUser(userJson);
    const std::optional<QString> name = textOf(user, "name");
    const std::optional<QString> avatar = textOf(user, "avatar_url");
    co_await SecureStorage::saveRememberedProfile(email, name, provider, avatar);
    Outcome next = co_await afterSignedIn(email);
    co_return next;
}

QCoro::Task<MobSignInStepState::Outcome> MobSignInStepState::afterSignedIn(QString email)
{
    Outcome outcome;
    AccountService &accounts = AccountService::instance();
    QList<AccountMembership> memberships;
    try {
        memberships = co_await accounts.loadAccounts();
    } catch (...) {
        outcome.message = UserMessages::friendly(std::current_exception(), u"load your workspaces"_s);
        co_return outcome;
    }
    // Unlike the wizard, the phone opens the first of several workspaces.
    if (!accounts.selectedAccount() && !memberships.isEmpty()) {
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
    if (accounts.selectedAccount()) {
        const bool hasCompanies = co_await takeCloudCompanies();
        co_await initializeAppStateForSelectedAccount();
        if (hasCompanies) {
            outcome.finish = true;
            co_return outcome;
        }
    }
    const bool complete = co_await OnboardingState::isComplete(email);
    outcome.finish = complete;
    outcome.toWorkspace = !complete;
    co_return outcome;
}

QCoro::Task<bool> MobSignInStepState::takeCloudCompanies()
{
    std::exception_ptr failure;
    bool any = false;
    try {
        const Json cloud = co_await CompaniesApi::instance().listMyCompanies();
        any = cloud.is_array() && !cloud.empty();
        if (any) {
            const QStringList gone =
                co_await DatabaseHelper::instance().replaceCompaniesForSelectedAccountFromCloud(cloud);
            for (const QString &guid : gone)
                co_await purgeCompanyLocally(guid);
            SecureStorage::bumpCompaniesListVersion();
        }
    } catch (...) {
        failure = std::current_exception(); // counts as no companies: the workspace step follows
    }
    if (!failure)
        co_return any;
    log::line(u"[ONBOARDING] The workspace's companies were not fetched: "_s + log::errorText(failure));
    co_return false;
}

void MobSignInStepState::settle(const Outcome &outcome, const QString &email)
{
    if (!outcome.finish)
        setBusy(false);
    show(outcome.message, outcome.verifyAddress);
    if (!m_flow)
        return;
    if (outcome.toVerify) {
        m_flow->pendingEmail = email;
        m_flow->goTo(MobStep::verifyEmail);
        return;
    }
    if (outcome.toWorkspace) {
        m_flow->goTo(MobStep::workspace);
        return;
    }
    if (!outcome.finish)
        return;
    // Locked until the phone shell replaces the flow; a failing completion mark unlocks the page.
    setBusy(true);
    runScreenTask<MobSignInStepState>(
        this, nullptr, m_flow->finish(), [](MobSignInStepState &) {},
        [](MobSignInStepState &state, ScreenTaskError e) {
            state.setBusy(false);
            state.setProviderDone(false);
            state.show(UserMessages::friendly(e, u"sign in"_s));
        });
}

void MobSignInStepState::forgotPassword()
{
    if (locked())
        return;
    emit forgotPasswordRequested(SecureStorage::normalizeUserIdentifier(email()));
}

void MobSignInStepState::createAccount()
{
    if (locked() || !m_flow)
        return;
    m_flow->goTo(MobStep::createAccount);
}

void MobSignInStepState::verify()
{
    if (locked() || !m_flow || verifyAddress().isEmpty())
        return;
    m_flow->pendingEmail = verifyAddress();
    m_flow->goTo(MobStep::verifyEmail);
}

void MobSignInStepState::back()
{
    if (locked() || !m_flow)
        return;
    m_flow->back();
}

} // namespace zuvo
