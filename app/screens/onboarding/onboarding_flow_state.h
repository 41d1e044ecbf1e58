#pragma once
// The set-up wizard's live state: the step shown, the back stack, and the values the steps hand to
// one another. Every step page is built with this object alone and moves the wizard only through
// goTo, back and finish.

#include "models/company_type.h"
#include "models/demo_company.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

enum class OnbStep
{
    signIn,
    createAccount,
    verifyEmail,
    workspace,
    connectTally,
    chooseCompany,
    startWith,
    sampleDashboard,
};

// "OnbStep." and the value's name.
QString onbStepText(OnbStep step);
// The side rail's row of a step, 0-4.
int onbRailRow(OnbStep step);

class OnboardingFlowState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int initialStep READ initialStep WRITE setInitialStep NOTIFY stepChanged)
    Q_PROPERTY(int step READ stepIndex NOTIFY stepChanged)
    Q_PROPERTY(int railRow READ railRow NOTIFY stepChanged)
    // Grows by one whenever the page is to be built anew.
    Q_PROPERTY(int pageVersion READ pageVersion NOTIFY stepChanged)
    Q_PROPERTY(bool bannerShown READ bannerShown NOTIFY changed)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)

public:
    // The steps as QML names them (the order of OnbStep).
    enum Step
    {
        SignIn,
        CreateAccount,
        VerifyEmail,
        Workspace,
        ConnectTally,
        ChooseCompany,
        StartWith,
        SampleDashboard,
    };
    Q_ENUM(Step)

    explicit OnboardingFlowState(QObject *parent = nullptr);

    int initialStep() const { return static_cast<int>(m_initial); }
    void setInitialStep(int step);
    OnbStep step() const { return m_step; }
    int stepIndex() const { return static_cast<int>(m_step); }
    int railRow() const { return onbRailRow(m_step); }
    int pageVersion() const { return m_pageVersion; }
    const QList<OnbStep> &history() const { return m_history; }

    bool bannerShown() const;
    QString bannerText() const;

    // Shared values.
    std::optional<QString> pendingEmail;
    bool justVerified = false;
    std::optional<QVariantMap> selectedCompany;
    std::optional<CompanyType> companyType;
    const std::optional<DemoCompany> &demoCompany() const { return m_demoCompany; }
    void setDemoCompany(std::optional<DemoCompany> company);

    void goTo(OnbStep step);
    Q_INVOKABLE void goTo(int step) { goTo(static_cast<OnbStep>(step)); }
    Q_INVOKABLE void back();
    // Marks onboarding complete for the signed-in user, then asks for the desktop shell as the only
    // route (`finished`). A failing mark reaches the caller and nothing opens.
    QCoro::Task<> finish();

    // The screen has gone: later moves change nothing.
    Q_INVOKABLE void leave();

signals:
    void stepChanged();
    void changed();
    void finished();
    // A route pushed above the wizard (the question bank).
    void pushRequested(const QString &route, const QVariantMap &properties);

private:
    void show(OnbStep step);

    OnbStep m_initial = OnbStep::signIn;
    OnbStep m_step = OnbStep::signIn;
    QList<OnbStep> m_history;
    std::optional<DemoCompany> m_demoCompany;
    int m_pageVersion = 0;
    bool m_started = false;
    bool m_gone = false;
};

} // namespace zuvo
