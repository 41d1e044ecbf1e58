#pragma once
// What both workspace steps (the window's and the phone's) share: the user's workspaces and pending
// invitations, the one marked, accepting and declining, and opening the chosen workspace (selecting
// it when it is not the service's selection, then loading the application state for it).

#include "models/account/account_membership.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <exception>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class WorkspaceChoiceState : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    // [{accountId, name, roleLabel, accessLine}] in the service's order.
    Q_PROPERTY(QVariantList memberships READ memberships NOTIFY changed)
    // [{accountId, name, roleLine, summary}].
    Q_PROPERTY(QVariantList invitations READ invitations NOTIFY changed)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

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

    explicit WorkspaceChoiceState(QObject *parent = nullptr);

    QVariantList memberships() const;
    QVariantList invitations() const;
    QString selectedId() const { return m_selectedId.value_or(QString()); }
    bool loading() const { return m_loading; }
    bool busy() const { return m_busy; }
    QString error() const { return m_error.value_or(QString()); }
    std::optional<AccountMembership> selected() const;
    bool hasMemberships() const { return !m_memberships.isEmpty(); }
    qsizetype invitationCount() const { return m_invitations.size(); }

    Q_INVOKABLE void load();
    Q_INVOKABLE void select(const QString &accountId);
    Q_INVOKABLE void acceptInvitation(const QString &accountId);
    Q_INVOKABLE void declineInvitation(const QString &accountId);

    // The screen-task helpers end them.
    void setLoading(bool loading) { setFlag(m_loading, loading); }
    void setBusy(bool busy) { setFlag(m_busy, busy); }

signals:
    void changed();

protected:
    // The page's first showing starts the load, once.
    void loadOnFirstShowing();
    // Reloads both lists, then marks `thenSelect` when given.
    void reload(std::optional<QString> thenSelect);
    void startBusy(bool clearError);
    void fail(std::exception_ptr error, const QString &whileDoing);
    void setError(const QString &message);
    // A workspace made here that the lists do not hold yet, marked.
    void addCreated(const AccountMembership &created);
    static QCoro::Task<> openWorkspace(Ports ports, AccountMembership chosen);

    Ports m_ports;

private:
    struct Lists
    {
        QList<AccountMembership> memberships;
        QList<AccountMembership> invitations;
        std::optional<QString> serviceSelection;
    };
    static QCoro::Task<Lists> fetch(Ports ports);
    void setFlag(bool &flag, bool value);

    QList<AccountMembership> m_memberships;
    QList<AccountMembership> m_invitations;
    std::optional<QString> m_selectedId;
    bool m_loading = true;
    bool m_busy = false;
    bool m_loaded = false;
    std::optional<QString> m_error;
};

} // namespace zuvo
