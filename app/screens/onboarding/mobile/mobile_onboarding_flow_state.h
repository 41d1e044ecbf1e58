#pragma once
// The phone's onboarding flow: the step shown, the back stack, and the values the steps hand to
// one another (the address to verify, the workspace's name, who was invited, the sample company).
// Its finish is the one road into the phone shell.

#include "models/demo_company.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

enum class MobStep
{
    tour,
    signIn,
    createAccount,
    verifyEmail,
    workspace,
    inviteTeam,
    installConnector,
    companyType,
};

// "MobStep." and the value's name.
QString mobStepText(MobStep step);

class MobileOnboardingFlowState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int initialStep READ initialStep WRITE setInitialStep NOTIFY stepChanged)
    Q_PROPERTY(int step READ stepIndex NOTIFY stepChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY stepChanged)
    Q_PROPERTY(QString workspaceName READ workspaceName NOTIFY changed)

public:
    // The steps as QML names them (the order of MobStep).
    enum Step
    {
        Tour,
        SignIn,
        CreateAccount,
        VerifyEmail,
        Workspace,
        InviteTeam,
        InstallConnector,
        CompanyType,
    };
    Q_ENUM(Step)

    explicit MobileOnboardingFlowState(QObject *parent = nullptr);

    int initialStep() const { return static_cast<int>(m_initial); }
    void setInitialStep(int step);
    MobStep step() const { return m_step; }
    int stepIndex() const { return static_cast<int>(m_step); }
    const QList<MobStep> &history() const { return m_history; }
    bool canGoBack() const { return !m_gone && !m_history.isEmpty(); }

    // Shared values.
    std::optional<QString> pendingEmail;
    bool justVerified = false;
    QString workspaceName() const { return m_workspaceName; }
    void setWorkspaceName(const QString &name);
    QStringList invitedEmails;
    std::optional<DemoCompany> demoCompany;

    void goTo(MobStep step);
    Q_INVOKABLE void goTo(int step) { goTo(static_cast<MobStep>(step)); }
    Q_INVOKABLE void back();
    // The system's back gesture: a step back while there is one, else nothing; never closes.
    Q_INVOKABLE void backGesture() { back(); }
    // Marks onboarding complete for the signed-in user, then asks for the phone shell as the only
    // route (`finished`). A failing mark reaches the caller and nothing opens.
    QCoro::Task<> finish();

    // The screen has gone: later moves change nothing.
    Q_INVOKABLE void leave() { m_gone = true; }

signals:
    void stepChanged();
    void changed();
    void finished();

private:
    void show(MobStep step);

    MobStep m_initial = MobStep::tour;
    MobStep m_step = MobStep::tour;
    QList<MobStep> m_history;
    QString m_workspaceName = QStringLiteral("Main workspace");
    bool m_started = false;
    bool m_gone = false;
};

} // namespace zuvo
