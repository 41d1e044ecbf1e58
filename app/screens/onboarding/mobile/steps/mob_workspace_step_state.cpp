#include "screens/onboarding/mobile/steps/mob_workspace_step_state.h"

#include "utils/screen_task.h"
#include "utils/user_messages.h"

using namespace Qt::StringLiterals;

namespace zuvo {

MobWorkspaceStepState::MobWorkspaceStepState(QObject *parent) : WorkspaceChoiceState(parent) {}

void MobWorkspaceStepState::setFlow(MobileOnboardingFlowState *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    emit flowChanged();
    if (m_flow)
        loadOnFirstShowing();
}

void MobWorkspaceStepState::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit changed();
}

void MobWorkspaceStepState::setUploaderIndex(int uploader)
{
    if (busy() || (uploader != Me && uploader != Teammate) || uploader == m_uploader)
        return;
    m_uploader = static_cast<Uploader>(uploader);
    emit changed();
}

QString MobWorkspaceStepState::title() const
{
    return hasMemberships() ? u"Which workspace\nare you working in?"_s : u"Let's set up\nyour workspace."_s;
}

QString MobWorkspaceStepState::continueLabel() const
{
    return m_uploader == Teammate ? u"Continue — add the team member"_s : u"Continue"_s;
}

bool MobWorkspaceStepState::canContinue() const
{
    if (busy() || loading())
        return false;
    return hasMemberships() ? selected().has_value() : !m_name.trimmed().isEmpty();
}

QCoro::Task<MobWorkspaceStepState::Opened>
MobWorkspaceStepState::open(Ports ports, std::optional<AccountMembership> chosen, QString name)
{
    Opened result{std::move(chosen), false, {}};
    try {
        if (!result.chosen) {
            // The service makes the new workspace the selected one.
            std::optional<AccountMembership> created = co_await ports.createAccount(name);
            if (!created)
                co_return result;
            result.chosen = std::move(created);
            result.created = true;
        }
        co_await openWorkspace(ports, *result.chosen);
    } catch (...) {
        result.error = std::current_exception();
    }
    co_return result;
}

void MobWorkspaceStepState::continueStep()
{
    if (!canContinue())
        return;
    startBusy(true);
    std::optional<AccountMembership> chosen = hasMemberships() ? selected() : std::nullopt;
    runScreenTask<MobWorkspaceStepState, Opened>(
        this, &MobWorkspaceStepState::setBusy, open(m_ports, std::move(chosen), m_name.trimmed()),
        [](MobWorkspaceStepState &s, Opened result) { s.opened(std::move(result)); },
        [](MobWorkspaceStepState &s, ScreenTaskError e) { s.fail(e, u"open this workspace"_s); });
}

void MobWorkspaceStepState::opened(Opened result)
{
    if (result.error) {
        // The workspace exists now: a second Continue opens it instead of making another.
        if (result.created)
            addCreated(*result.chosen);
        fail(result.error, u"open this workspace"_s);
        return;
    }
    if (!result.chosen) {
        setError(u"The workspace was not created. Please try again."_s);
        return;
    }
    if (!m_flow)
        return;
    const QString chosenName = result.chosen->accountName.trimmed();
    m_flow->setWorkspaceName(chosenName.isEmpty() ? u"Main workspace"_s : chosenName);
    m_flow->goTo(m_uploader == Teammate ? MobStep::inviteTeam : MobStep::installConnector);
}

void MobWorkspaceStepState::back()
{
    if (!busy() && m_flow)
        m_flow->back();
}

} // namespace zuvo
