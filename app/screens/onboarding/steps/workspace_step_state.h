#pragma once
// The wizard's workspace step: the user's workspaces and pending invitations, accepting, declining
// and creating one, and Continue, which selects the chosen workspace, loads the application state
// for it and moves on to connecting Tally.

#include "screens/onboarding/onboarding_flow_state.h"
#include "screens/onboarding/steps/workspace_choice_state.h"

#include <QPointer>
#include <qqmlintegration.h>

namespace zuvo {

class WorkspaceStepState : public WorkspaceChoiceState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::OnboardingFlowState *flow READ flow WRITE setFlow NOTIFY flowChanged)
    Q_PROPERTY(QString invitationCaption READ invitationCaption NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)

public:
    explicit WorkspaceStepState(QObject *parent = nullptr);

    OnboardingFlowState *flow() const { return m_flow; }
    void setFlow(OnboardingFlowState *flow);
    QString invitationCaption() const;
    bool canContinue() const { return !busy() && selected().has_value(); }

    // The dialog's rules: whether the name can be sent, and what is sent.
    Q_INVOKABLE static bool canSubmitName(const QString &name) { return !name.trimmed().isEmpty(); }

    // What the create dialog closed with; nothing happens for no name or a blank one.
    Q_INVOKABLE void createWorkspace(const QString &dialogResult);
    Q_INVOKABLE void continueStep();
    Q_INVOKABLE void back();

signals:
    void flowChanged();

private:
    QPointer<OnboardingFlowState> m_flow;
};

} // namespace zuvo
