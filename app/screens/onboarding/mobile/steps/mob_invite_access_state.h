#pragma once
// The invite step's access choice (st.access): the roles the inviter may give, the one chosen and,
// for a custom role, the permissions offered and ticked. It reads and acts on
// MobInviteTeamStepState, whose invite sends what it holds.

#include "utils/json.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <qqmlintegration.h>

namespace zuvo {

class MobInviteTeamStepState;

class MobInviteAccessState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The invite step owns its access choice.")
    // [{key, label, description, icon, selected}] of the roles offered, in their order.
    Q_PROPERTY(QVariantList roleOptions READ roleOptionRows NOTIFY changed)
    // [{key, label, description, icon, warning, ticked}] of the permissions offered.
    Q_PROPERTY(QVariantList permOptions READ permOptionRows NOTIFY changed)
    Q_PROPERTY(QString selectedRole READ selectedRoleKey NOTIFY changed)
    Q_PROPERTY(bool isCustom READ isCustom NOTIFY changed)

public:
    explicit MobInviteAccessState(MobInviteTeamStepState &step);

    QVariantList roleOptionRows() const;
    QVariantList permOptionRows() const;
    QString selectedRoleKey() const;
    bool isCustom() const;
    // The custom role's map: all six keys, true only where offered and ticked.
    Json normalisedPermissions() const;

    Q_INVOKABLE void selectRole(const QString &key);
    Q_INVOKABLE void toggle(const QString &permissionKey);

signals:
    void changed();

private:
    MobInviteTeamStepState &m_step;
};

} // namespace zuvo
