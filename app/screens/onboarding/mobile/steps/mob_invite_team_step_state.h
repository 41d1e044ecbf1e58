#pragma once
// The phone's invite-team step: the roles and custom permissions the signed-in user may hand out,
// the e-mail test, one invitation at a time, and the addresses invited so far, which the flow
// keeps for the install-connector step.

#include "models/account/account_membership.h"
#include "screens/onboarding/mobile/mobile_onboarding_flow_state.h"
#include "screens/onboarding/mobile/steps/mob_invite_access_state.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class MobInviteTeamStepState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::MobileOnboardingFlowState *flow READ flow WRITE setFlow NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    // The role and, for a custom role, the permissions the invitation gives.
    Q_PROPERTY(zuvo::MobInviteAccessState *access READ access CONSTANT)
    // [{email, roleLine}] in the flow's order.
    Q_PROPERTY(QVariantList invited READ invitedRows NOTIFY changed)
    Q_PROPERTY(int invitedCount READ invitedCount NOTIFY changed)
    Q_PROPERTY(QString lead READ lead NOTIFY changed)
    Q_PROPERTY(bool formShown READ formShown NOTIFY changed)
    Q_PROPERTY(bool mayInvite READ mayInvite NOTIFY changed)
    Q_PROPERTY(bool addingAnother READ addingAnother NOTIFY changed)
    Q_PROPERTY(bool emailLooksValid READ emailLooksValid NOTIFY changed)
    Q_PROPERTY(QString sendLabel READ sendLabel NOTIFY changed)
    Q_PROPERTY(QString continueLabel READ continueLabel NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString success READ success NOTIFY changed)

public:
    struct Option
    {
        const char *key;
        const char *label;
        const char *description;
        const char *icon;
        bool warning = false;
    };
    static const QList<Option> &roleTable();
    static const QList<Option> &permissionTable();

    struct Ports
    {
        std::function<std::optional<AccountMembership>()> selectedAccount;
        std::function<QCoro::Task<>(QString email, QString role, Json permissions)> inviteMember;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    static bool looksLikeEmail(const QString &text);
    static constexpr const char *kCannotInvite = "Your role cannot invite members to this workspace.";

    explicit MobInviteTeamStepState(QObject *parent = nullptr);

    MobileOnboardingFlowState *flow() const { return m_flow; }
    void setFlow(MobileOnboardingFlowState *flow);
    QString email() const { return m_email; }
    void setEmail(const QString &email);

    MobInviteAccessState *access() { return &m_access; }
    QStringList invitedEmails() const;
    int invitedCount() const { return int(invitedEmails().size()); }
    bool emailLooksValid() const { return looksLikeEmail(m_email); }
    // False for a membership that cannot manage members: the form gives way to kCannotInvite.
    bool mayInvite() const;

    QVariantList invitedRows() const;
    QString lead() const;
    bool formShown() const { return invitedCount() == 0 || m_addingAnother; }
    bool addingAnother() const { return m_addingAnother; }
    QString sendLabel() const;
    QString continueLabel() const;
    bool busy() const { return m_busy; }
    QString error() const { return m_error.value_or(QString()); }
    QString success() const { return m_success.value_or(QString()); }

    Q_INVOKABLE void invite();
    Q_INVOKABLE void addAnother();
    Q_INVOKABLE void cancel();
    // On to the install-connector step: the main button once someone is invited, or the link
    // while nobody is.
    Q_INVOKABLE void continueStep();
    Q_INVOKABLE void uploadMyself();
    Q_INVOKABLE void back();

    void setLoading(bool busy);

signals:
    void changed();

private:
    friend class MobInviteAccessState;

    // The role and permissions (MobInviteAccessState).
    QList<Option> roleOptions() const;
    QList<Option> permOptions() const;
    Option selectedRole() const;
    QString selectedRoleKey() const { return QString::fromLatin1(selectedRole().key); }
    bool isCustom() const { return qstrcmp(selectedRole().key, "custom") == 0; }
    // The custom role's map: all six keys, true only where offered and ticked.
    Json normalisedPermissions() const;
    QVariantList roleOptionRows() const;
    QVariantList permOptionRows() const;
    void selectRole(const QString &key);
    void toggle(const QString &permissionKey);

    struct Sent
    {
        QString email;
        QString roleLabel;
        bool custom = false;
    };
    void sent(const Sent &invitation);

    Ports m_ports;
    QPointer<MobileOnboardingFlowState> m_flow;
    QString m_email;
    QHash<QString, QString> m_labels;
    QHash<QString, bool> m_ticks;
    QString m_roleKey = QStringLiteral("data_operator");
    bool m_addingAnother = false;
    bool m_busy = false;
    std::optional<QString> m_error;
    std::optional<QString> m_success;
    MobInviteAccessState m_access{*this};
};

} // namespace zuvo
