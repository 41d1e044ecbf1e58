#include "screens/onboarding/steps/sign_in_step_state.h"

#include "screens/main/app_state_init.h"
#include "services/api/account_service.h"
#include "services/session/onboarding_state.h"
#include "services/session/secure_storage.h"
#include "utils/log.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

using namespace Qt::StringLiterals;

namespace zuvo {

SignInStepState::SignInStepState(QObject *parent) : SignInFormState(parent) {}

void SignInStepState::setFlow(OnboardingFlowState *flow)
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

void SignInStepState::signIn()
{
    if (busy() || !validate())
        return;
    const QString email = SecureStorage::normalizeUserIdentifier(this->email());
    show(std::nullopt);
    setBusy(true);
    runScreenTask<SignInStepState, Outcome>(
        this, nullptr, run(email, password(), m_keepSignedIn),
        [](SignInStepState &state, Outcome outcome) { state.signedIn(outcome); },
        [](SignInStepState &state, ScreenTaskError e) {
            state.setBusy(false);
            state.show(UserMessages::friendly(e, u"sign in"_s));
        });
}

QCoro::Task<SignInStepState::Outcome> SignInStepState::run(QString email, QString password, bool keepSignedIn)
{
    Outcome outcome;
    const PasswordSignIn signIn = co_await passwordSignIn(email, password, keepSignedIn);
    if (signIn.kind == PasswordSignIn::refused) {
        outcome.message = signIn.refusal;
        if (signIn.unconfirmed)
            outcome.verifyAddress = email;
        co_return outcome;
    }
    if (signIn.kind == PasswordSignIn::noUser) {
        outcome.message = u"Signed in, but the user profile did not come through. Please try again."_s;
        co_return outcome;
    }
    if (!isConfirmed(signIn.user)) {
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
    setBusy(outcome.keepBusy);
    show(outcome.message, outcome.verifyAddress);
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
    if (busy() || !m_flow)
        return;
    emit m_flow->pushRequested(u"forgotPassword"_s,
                               {{u"email"_s, SecureStorage::normalizeUserIdentifier(email())}});
}

void SignInStepState::createAccount()
{
    if (busy() || !m_flow)
        return;
    const QString email = SecureStorage::normalizeUserIdentifier(this->email());
    if (!email.isEmpty())
        m_flow->pendingEmail = email;
    m_flow->goTo(OnbStep::createAccount);
}

void SignInStepState::verifyNow()
{
    if (!m_flow || verifyAddress().isEmpty())
        return;
    m_flow->pendingEmail = verifyAddress();
    m_flow->goTo(OnbStep::verifyEmail);
}

} // namespace zuvo
