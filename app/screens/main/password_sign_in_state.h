#pragma once
// The small e-mail and password form that stands in for the sign-in screen: signs in with the user
// pool, stores the session, loads the workspaces and names the screen that follows.

#include "models/account/account_membership.h"
#include "screens/main/splash_screen_state.h"
#include "screens/main/workspace_entry.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class PasswordSignInState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed) // for the workspace picker
    Q_PROPERTY(QVariantList memberships READ memberships NOTIFY changed)

public:
    // The services the form uses; tests replace them.
    struct Ports
    {
        std::function<QCoro::Task<Json>(QString email, QString password)> login;
        std::function<QCoro::Task<std::optional<QString>>()> accessToken;
        std::function<QCoro::Task<QList<AccountMembership>>()> loadAccounts;
        std::function<bool()> hasSelectedAccount;
        std::function<QCoro::Task<>()> initAppState;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit PasswordSignInState(QObject *parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    bool loading() const { return m_loading; }
    void setLoading(bool loading); // the screen-task helper ends it
    QString error() const { return m_error; }
    QString message() const { return m_message; }
    QVariantList memberships() const { return m_memberships; }

    Q_INVOKABLE void signIn();

signals:
    void emailChanged();
    void passwordChanged();
    void changed();
    // AccountSelection or Shell.
    void decided(zuvo::SplashScreenState::Route route);

private:
    // What a sign-in came back with: a refusal to show on the form, or the workspaces.
    struct Outcome
    {
        std::optional<QString> refusal;
        WorkspaceEntry entry;
    };
    static QCoro::Task<Outcome> run(Ports ports, QString email, QString password);
    void fail(const QString &error);
    void enter(WorkspaceEntry entry);

    Ports m_ports;
    QString m_email;
    QString m_password;
    bool m_loading = false;
    QString m_error;
    QString m_message;
    QVariantList m_memberships;
};

} // namespace zuvo
