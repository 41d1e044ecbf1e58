#pragma once
// The member dialog's choices: the e-mail, the role among those the current user may give, and
// for "custom" the permissions the current user holds. Prepared afresh each time the dialog opens;
// the team screen reads the request from it when the dialog is confirmed.

#include "models/account/account_member.h"
#include "models/account/account_membership.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class MemberAccessDialogState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The team screen owns its dialog state.")
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString line READ line NOTIFY changed)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString selectedRole READ selectedRole WRITE selectRole NOTIFY changed)
    Q_PROPERTY(QVariantList roles READ roles NOTIFY changed) // {key, label, description, icon, selected}
    Q_PROPERTY(QVariantList permissionOptions READ permissionOptions NOTIFY
                   changed) // {key, label, description, icon, danger, checked}

public:
    struct RoleInfo
    {
        QString label, description, icon;
    };
    static RoleInfo roleInfo(const QString &role);
    // One "@", no white space, a dot after the "@", no part empty.
    static bool looksLikeEmail(const QString &text);

    explicit MemberAccessDialogState(QObject *parent = nullptr);

    // `giver` is the current membership; a member means an edit.
    void prepare(const std::optional<AccountMembership> &giver, const std::optional<AccountMember> &member);

    bool editing() const { return m_editing; }
    QString title() const;
    QString line() const;
    QString confirmText() const;
    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString selectedRole() const { return m_role; }
    void selectRole(const QString &role);
    QVariantList roles() const;
    QVariantList permissionOptions() const;
    QStringList offeredRoles() const { return m_offered; }

    Q_INVOKABLE void setPermission(const QString &key, bool on);
    Q_INVOKABLE void togglePermission(const QString &key);

    // The e-mail to send: trimmed and lower-cased.
    QString normalizedEmail() const { return m_email.trimmed().toLower(); }
    // Empty for every role but "custom"; then all six keys, those not offered now as false.
    Json permissionsToSend() const;

signals:
    void changed();
    void emailChanged();

private:
    std::optional<AccountMembership> m_giver;
    bool m_editing = false;
    QString m_email;
    QString m_role = QStringLiteral("auditor");
    QStringList m_offered;
    Permissions m_custom;
};

} // namespace zuvo
