#include "screens/onboarding/onboarding_flow_state.h"

#include "services/session/onboarding_state.h"

#include <QPointer>
#include <array>

namespace zuvo {

QString onbStepText(OnbStep step)
{
    static const std::array<const char *, 8> names = {"signIn",    "createAccount",  "verifyEmail",
                                                      "workspace", "connectTally",   "chooseCompany",
                                                      "startWith", "sampleDashboard"};
    return QStringLiteral("OnbStep.") + QString::fromLatin1(names.at(static_cast<size_t>(step)));
}

int onbRailRow(OnbStep step)
{
    switch (step) {
    case OnbStep::signIn:
    case OnbStep::createAccount:
    case OnbStep::verifyEmail:
        return 0;
    case OnbStep::workspace:
        return 1;
    case OnbStep::connectTally:
        return 2;
    case OnbStep::chooseCompany:
        return 3;
    case OnbStep::startWith:
    case OnbStep::sampleDashboard:
        return 4;
    }
    return 0;
}

OnboardingFlowState::OnboardingFlowState(QObject *parent) : QObject(parent) {}

void OnboardingFlowState::setInitialStep(int step)
{
    if (step < 0 || step > static_cast<int>(OnbStep::sampleDashboard))
        return;
    m_initial = static_cast<OnbStep>(step);
    // The start step is only taken before the wizard has moved.
    if (!m_started && m_history.isEmpty())
        show(m_initial);
}

bool OnboardingFlowState::bannerShown() const
{
    return m_step == OnbStep::sampleDashboard && m_demoCompany.has_value();
}

QString OnboardingFlowState::bannerText() const
{
    if (!m_demoCompany)
        return {};
    return m_demoCompany->name + QStringLiteral("  ·  sample data — not a real client's books");
}

void OnboardingFlowState::setDemoCompany(std::optional<DemoCompany> company)
{
    m_demoCompany = std::move(company);
    emit changed();
}

void OnboardingFlowState::show(OnbStep step)
{
    m_step = step;
    ++m_pageVersion;
    emit stepChanged();
    emit changed();
}

void OnboardingFlowState::goTo(OnbStep step)
{
    if (m_gone)
        return;
    m_started = true;
    m_history.append(m_step);
    show(step);
}

void OnboardingFlowState::back()
{
    if (m_gone || m_history.isEmpty())
        return;
    m_started = true;
    show(m_history.takeLast());
}

QCoro::Task<> OnboardingFlowState::finish()
{
    QPointer<OnboardingFlowState> self(this);
    co_await OnboardingState::markComplete();
    if (!self || self->m_gone)
        co_return;
    self->m_gone = true;
    emit self->finished();
}

void OnboardingFlowState::leave()
{
    m_gone = true;
}

} // namespace zuvo
