#pragma once
// "Team & Roles": the current workspace, its roles and, for a user who may manage the team, its
// members and invitations with their actions. A user who may not gets no member request at all.

#include "models/account/account_member.h"
#include "models/account/account_membership.h"
#include "screens/account/member_access_dialog_state.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class AccountSettingsScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(QString headerName READ headerName NOTIFY changed)
    Q_PROPERTY(QString headerRole READ headerRole NOTIFY changed)
    Q_PROPERTY(QString headerSummary READ headerSummary NOTIFY changed)
    Q_PROPERTY(QString headerAccessLine READ headerAccessLine NOTIFY changed)
    Q_PROPERTY(QVariantList roleGuide READ roleGuide NOTIFY changed) // {key, label, description}
    // {email, badge, roleLine, pending, summary, inviteText, inviteTone, canEdit, canRemove}
    Q_PROPERTY(QVariantList members READ memberRows NOTIFY changed)
    Q_PROPERTY(QString restrictionText READ restrictionText NOTIFY changed)
    Q_PROPERTY(zuvo::MemberAccessDialogState *dialog READ dialog CONSTANT)

public:
    enum Body
    {
        NoAccount,
        Loading,
        Members,
        NoMembers,
        Restricted
    };
    Q_ENUM(Body)
    enum Tone
    {
        SuccessTone,
        WarningTone,
        DangerTone,
        MutedTone
    };
    Q_ENUM(Tone)

    // The invitation e-mail sentence of a pending member, and its tone.
    static QString inviteEmailStatusText(const QString &status);
    static Tone inviteEmailStatusTone(const QString &status);

    explicit AccountSettingsScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    bool busy() const { return m_busy; }
    void setBusy(bool busy);
    bool canManage() const;
    Body body() const;
    QString headerName() const;
    QString headerRole() const;
    QString headerSummary() const;
    QString headerAccessLine() const;
    QVariantList roleGuide() const;
    QVariantList memberRows() const { return m_rows; }
    QString restrictionText() const;
    MemberAccessDialogState *dialog() { return &m_dialog; }

    Q_INVOKABLE void load();
    // The dialog opens through memberDialogRequested; submitMember answers its confirmation.
    Q_INVOKABLE void addMember();
    Q_INVOKABLE void editMember(int index);
    Q_INVOKABLE void submitMember();
    // The remove confirmation opens through removeConfirmationRequested.
    Q_INVOKABLE void removeMember(int index);
    Q_INVOKABLE void answerRemove(bool confirmed);
    Q_INVOKABLE void resendInvitation(int index);

signals:
    void changed();
    void memberDialogRequested();
    void removeConfirmationRequested(const QString &text);

private:
    struct Loaded
    {
        std::optional<AccountMembership> account;
        std::optional<QList<AccountMember>> members; // none when none were asked for
    };
    static QCoro::Task<Loaded> fetch();
    const std::optional<AccountMembership> &account() const;
    void setMembers(QList<AccountMember> members);
    void runAction(QCoro::Task<QString> work, const QString &whileDoing);

    bool m_loading = true;
    bool m_busy = false;
    QList<AccountMember> m_members;
    QVariantList m_rows;
    std::optional<AccountMember> m_removing;
    bool m_editing = false;
    MemberAccessDialogState m_dialog;
};

} // namespace zuvo
