#pragma once
// The wizard's workspace step: the user's workspaces and pending invitations, accepting, declining
// and creating one, and Continue, which selects the chosen workspace, loads the application state
// for it and moves on to connecting Tally.

#include "models/account/account_membership.h"
#include "screens/onboarding/onboarding_flow_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class WorkspaceStepState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::OnboardingFlowState *flow READ flow WRITE setFlow NOTIFY flowChanged)
    // [{accountId, name, roleLabel, accessLine}] in the service's order.
    Q_PROPERTY(QVariantList memberships READ memberships NOTIFY changed)
    // [{accountId, name, roleLine, summary}].
    Q_PROPERTY(QVariantList invitations READ invitations NOTIFY changed)
    Q_PROPERTY(QString invitationCaption READ invitationCaption NOTIFY changed)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)

public:
    struct Ports
    {
        std::function<QCoro::Task<QList<AccountMembership>>()> loadAccounts;
        std::function<QCoro::Task<QList<AccountMembership>>()> listInvitations;
        std::function<QCoro::Task<std::optional<AccountMembership>>(QString)> acceptInvitation;
        std::function<QCoro::Task<>(QString)> declineInvitation;
        std::function<QCoro::Task<std::optional<AccountMembership>>(QString)> createAccount;
        std::function<QCoro::Task<>(AccountMembership)> selectAccount;
        std::function<std::optional<AccountMembership>()> selectedAccount;
        std::function<QCoro::Task<>()> initAppState;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit WorkspaceStepState(QObject *parent = nullptr);

    OnboardingFlowState *flow() const { return m_flow; }
    void setFlow(OnboardingFlowState *flow);
    QVariantList memberships() const;
    QVariantList invitations() const;
    QString invitationCaption() const;
    QString selectedId() const { return m_selectedId.value_or(QString()); }
    bool loading() const { return m_loading; }
    bool busy() const { return m_busy; }
    QString error() const { return m_error.value_or(QString()); }
    bool canContinue() const { return !m_busy && selected().has_value(); }
    std::optional<AccountMembership> selected() const;

    // The dialog's rules: whether the name can be sent, and what is sent.
    Q_INVOKABLE static bool canSubmitName(const QString &name) { return !name.trimmed().isEmpty(); }

    Q_INVOKABLE void load();
    Q_INVOKABLE void select(const QString &accountId);
    Q_INVOKABLE void acceptInvitation(const QString &accountId);
    Q_INVOKABLE void declineInvitation(const QString &accountId);
    // What the create dialog closed with; nothing happens for no name or a blank one.
    Q_INVOKABLE void createWorkspace(const QString &dialogResult);
    Q_INVOKABLE void continueStep();
    Q_INVOKABLE void back();

    // The screen-task helpers end them.
    void setLoading(bool loading) { setFlag(m_loading, loading); }
    void setBusy(bool busy) { setFlag(m_busy, busy); }

signals:
    void flowChanged();
    void changed();

private:
    struct Lists
    {
        QList<AccountMembership> memberships;
        QList<AccountMembership> invitations;
        std::optional<QString> serviceSelection;
    };
    static QCoro::Task<Lists> fetch(Ports ports);
    static QCoro::Task<> openWorkspace(Ports ports, AccountMembership chosen);
    void reload(std::optional<QString> thenSelect);
    void startBusy(bool clearError);
    void fail(std::exception_ptr error, const QString &whileDoing);
    void setFlag(bool &flag, bool value);

    Ports m_ports;
    QPointer<OnboardingFlowState> m_flow;
    QList<AccountMembership> m_memberships;
    QList<AccountMembership> m_invitations;
    std::optional<QString> m_selectedId;
    bool m_loading = true;
    bool m_busy = false;
    bool m_loaded = false;
    std::optional<QString> m_error;
};

} // namespace zuvo
