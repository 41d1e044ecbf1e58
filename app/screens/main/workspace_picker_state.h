#pragma once
// The workspace picker that stands in until the workspace screens land: lists the loaded
// memberships, selects the chosen one and fills the application state, or signs out to sign in
// again.

#include "models/account/account_membership.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class WorkspacePickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // As WorkspaceEntry::membershipList gives them.
    Q_PROPERTY(QVariantList memberships READ memberships WRITE setMemberships NOTIFY membershipsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    struct Ports
    {
        std::function<QCoro::Task<>(AccountMembership)> selectAccount;
        std::function<QCoro::Task<>()> initAppState;
        std::function<QCoro::Task<>()> logout;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit WorkspacePickerState(QObject *parent = nullptr);

    QVariantList memberships() const { return m_memberships; }
    void setMemberships(const QVariantList &memberships);
    bool loading() const { return m_loading; }
    void setLoading(bool loading); // the screen-task helper ends it
    QString error() const { return m_error; }

    // Selects the membership at `index`, then fills the application state; `chosen` follows.
    Q_INVOKABLE void choose(int index);
    // Signs out; `signedOut` follows, or the error when the sign-out fails.
    Q_INVOKABLE void signInAgain();

signals:
    void membershipsChanged();
    void changed();
    void chosen();
    void signedOut();

private:
    static QCoro::Task<> chooseWorkspace(Ports ports, AccountMembership membership);
    void showError(std::exception_ptr error, const QString &whileDoing);

    Ports m_ports;
    QVariantList m_memberships;
    bool m_loading = false;
    QString m_error;
};

} // namespace zuvo
