#pragma once
// The splash's decision: after two seconds, is a user signed in, are the workspaces loaded and one
// selected; then `decided` names the screen that replaces the splash.

#include "models/account/account_membership.h"
#include "screens/main/workspace_entry.h"
#include "screens/onboarding/onboarding_flow_state.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <functional>
#include <qqmlintegration.h>

namespace zuvo {

class SplashScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(bool workspaceSelectionNeeded READ workspaceSelectionNeeded NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed) // for the workspace selection screen
    Q_PROPERTY(QString error READ message NOTIFY changed)
    Q_PROPERTY(
        QVariantList memberships READ membershipList NOTIFY changed) // see WorkspaceEntry::membershipList
    // The set-up wizard's start step (an OnboardingFlowState::Step) when the route is Onboarding.
    Q_PROPERTY(int onboardingStep READ onboardingStep NOTIFY changed)

public:
    enum Route
    {
        Login,
        AccountSelection,
        Shell,
        Onboarding
    };
    Q_ENUM(Route)

    // The services the decision asks; tests replace them.
    struct Ports
    {
        std::function<QCoro::Task<bool>()> storedLogin;
        std::function<QCoro::Task<bool>()> sessionCurrent;
        std::function<QCoro::Task<QList<AccountMembership>>()> loadAccounts;
        std::function<bool()> hasSelectedAccount;
        std::function<QCoro::Task<>()> initAppState;
        // The wizards' entry resolvers; a missing one names no step.
        std::function<QCoro::Task<std::optional<OnbStep>>()> resolveOnboarding;
        std::function<QCoro::Task<std::optional<int>>()> resolveMobileOnboarding;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit SplashScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    void setLoading(bool loading); // the screen-task helper ends it
    bool signedIn() const { return m_signedIn; }
    bool workspaceSelectionNeeded() const { return m_selectionNeeded; }
    QString message() const { return m_message; }
    QVariantList membershipList() const;
    int onboardingStep() const { return m_onboardingStep ? static_cast<int>(*m_onboardingStep) : -1; }

    // Starts the decision; the splash calls it as it opens.
    Q_INVOKABLE void start();

signals:
    void changed();
    void decided(zuvo::SplashScreenState::Route route);

private:
    // What the check found: signed in or not, and then the workspaces.
    struct Decision
    {
        bool signedIn = false;
        WorkspaceEntry entry;
        std::optional<OnbStep> onboarding;
    };
    // `screen` is only asked whether the splash is still open.
    static QCoro::Task<Decision> checkLoginStatus(Ports ports, QPointer<const QObject> screen);
    void decide(Decision decision);

    Ports m_ports;
    bool m_loading = false;
    bool m_signedIn = false;
    bool m_selectionNeeded = false;
    QString m_message;
    QList<AccountMembership> m_memberships;
    std::optional<OnbStep> m_onboardingStep;
};

} // namespace zuvo
