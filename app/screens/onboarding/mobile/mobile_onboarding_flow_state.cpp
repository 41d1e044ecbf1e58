/*
 * Moves the flow between steps with a current step and a stack of the steps left behind: goTo
 * pushes, back pops, and both go through show, which signals QML. Once m_gone is set, by leave or
 * by a finish whose mark succeeded, neither moves again.
 */
#include "screens/onboarding/mobile/mobile_onboarding_flow_state.h"

#include "services/session/onboarding_state.h"

#include <QPointer>
#include <array>

namespace zuvo {

QString mobStepText(MobStep step)
{
    // In MobStep's order, since the value is the index: verifyEmail is 3 and gives
    // "MobStep.verifyEmail". at() throws for a value past 7.
    static const std::array<const char *, 8> names = {
        "tour",      "signIn",     "createAccount",    "verifyEmail",
        "workspace", "inviteTeam", "installConnector", "companyType"};
    return QStringLiteral("MobStep.") + QString::fromLatin1(names.at(static_cast<size_t>(step)));
}

MobileOnboardingFlowState::MobileOnboardingFlowState(QObject *parent) : QObject(parent) {}

void MobileOnboardingFlowState::setInitialStep(int step)
{
    if (step < 0 || step > static_cast<int>(MobStep::companyType))
        return;
    m_initial = static_cast<MobStep>(step);
    // The start step is only taken before the flow has moved.
    if (!m_started && m_history.isEmpty())
        show(m_initial);
}

void MobileOnboardingFlowState::setWorkspaceName(const QString &name)
{
    if (m_workspaceName == name)
        return;
    m_workspaceName = name;
    emit changed();
}

void MobileOnboardingFlowState::show(MobStep step)
{
    m_step = step;
    emit stepChanged();
}

void MobileOnboardingFlowState::goTo(MobStep step)
{
    if (m_gone)
        return;
    // Stays true after back has emptied the history, so a late setInitialStep cannot change the
    // step shown.
    m_started = true;
    m_history.append(m_step);
    show(step);
}

void MobileOnboardingFlowState::back()
{
    if (m_gone || m_history.isEmpty())
        return;
    m_started = true;
    show(m_history.takeLast());
}

QCoro::Task<> MobileOnboardingFlowState::finish()
{
    // This object may be destroyed during the await, so afterwards members are reached only
    // through self.
    QPointer<MobileOnboardingFlowState> self(this);
    co_await OnboardingState::markComplete();
    if (!self || self->m_gone)
        co_return;
    self->m_gone = true;
    emit self->finished();
}

} // namespace zuvo
