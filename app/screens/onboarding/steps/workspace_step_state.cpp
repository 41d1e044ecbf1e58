/*
 * Ties the workspace choice to the wizard: receiving a flow starts the first load, and opening the
 * marked workspace moves the flow on. Creating and continuing share the base's busy flag, so
 * neither starts while the other, or an answer to an invitation, is running.
 */
#include "screens/onboarding/steps/workspace_step_state.h"

#include "utils/screen_task.h"

using namespace Qt::StringLiterals;

namespace zuvo {

WorkspaceStepState::WorkspaceStepState(QObject *parent) : WorkspaceChoiceState(parent) {}

void WorkspaceStepState::setFlow(OnboardingFlowState *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    emit flowChanged();
    // Clearing the flow loads nothing, and a second flow does not load again.
    if (m_flow)
        loadOnFirstShowing();
}

// Only exactly 1 takes the singular; 0 gives "0 PENDING INVITATIONS".
QString WorkspaceStepState::invitationCaption() const
{
    if (invitationCount() == 1)
        return u"1 PENDING INVITATION"_s;
    return QString::number(invitationCount()) + u" PENDING INVITATIONS"_s;
}

void WorkspaceStepState::createWorkspace(const QString &dialogResult)
{
    const QString name = dialogResult.trimmed();
    if (name.isEmpty() || busy())
        return;
    startBusy(true);
    runScreenTask<WorkspaceStepState, std::optional<AccountMembership>>(
        this, &WorkspaceStepState::setBusy, m_ports.createAccount(name),
        [](WorkspaceStepState &s, std::optional<AccountMembership> created) {
            // With no membership returned, the reload falls back to the service's selection or the
            // first row.
            s.reload(created ? std::optional<QString>(created->accountId) : std::nullopt);
        },
        [](WorkspaceStepState &s, ScreenTaskError e) { s.fail(e, u"create the workspace"_s); });
}

void WorkspaceStepState::continueStep()
{
    const std::optional<AccountMembership> chosen = selected();
    if (!chosen || busy())
        return;
    startBusy(true);
    runScreenTask<WorkspaceStepState>(
        this, &WorkspaceStepState::setBusy, openWorkspace(m_ports, *chosen),
        [](WorkspaceStepState &s) {
            // The flow may have been destroyed while the workspace was opening; the QPointer is
            // then null.
            if (s.m_flow)
                s.m_flow->goTo(OnbStep::connectTally);
        },
        [](WorkspaceStepState &s, ScreenTaskError e) { s.fail(e, u"open this workspace"_s); });
}

void WorkspaceStepState::back()
{
    if (!busy() && m_flow)
        m_flow->back();
}

} // namespace zuvo
