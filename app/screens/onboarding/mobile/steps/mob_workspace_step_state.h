#pragma once
// The phone's workspace step: the user's workspaces (or the name of a first one), pending
// invitations, and who uploads the Tally data. Continue creates or selects the workspace, loads
// the application state for it, records its name in the flow and moves on to the invite-team or
// the install-connector step.

#include "screens/onboarding/mobile/mobile_onboarding_flow_state.h"
#include "screens/onboarding/steps/workspace_choice_state.h"

#include <QPointer>
#include <qqmlintegration.h>

namespace zuvo {

class MobWorkspaceStepState : public WorkspaceChoiceState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::MobileOnboardingFlowState *flow READ flow WRITE setFlow NOTIFY flowChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(int uploader READ uploaderIndex WRITE setUploaderIndex NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString continueLabel READ continueLabel NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)

public:
    // Who installs the connector and uploads the Tally data.
    enum Uploader
    {
        Me,
        Teammate,
    };
    Q_ENUM(Uploader)

    explicit MobWorkspaceStepState(QObject *parent = nullptr);

    MobileOnboardingFlowState *flow() const { return m_flow; }
    void setFlow(MobileOnboardingFlowState *flow);
    QString name() const { return m_name; }
    void setName(const QString &name);
    Uploader uploader() const { return m_uploader; }
    int uploaderIndex() const { return m_uploader; }
    void setUploaderIndex(int uploader);
    QString title() const;
    QString continueLabel() const;
    bool canContinue() const;

    Q_INVOKABLE void continueStep();
    Q_INVOKABLE void back();

signals:
    void flowChanged();

private:
    struct Opened
    {
        std::optional<AccountMembership> chosen;
        bool created = false;
        std::exception_ptr error;
    };
    static QCoro::Task<Opened> open(Ports ports, std::optional<AccountMembership> chosen, QString name);
    void opened(Opened result);

    QPointer<MobileOnboardingFlowState> m_flow;
    QString m_name = QStringLiteral("Main workspace");
    Uploader m_uploader = Me;
};

} // namespace zuvo
