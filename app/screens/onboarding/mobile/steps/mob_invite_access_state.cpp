/*
 * Forwards each read and action to the invite step and keeps no choice of its own. Changes come
 * back the other way: the step's changed signal is relayed as this object's, which makes QML read
 * the properties again.
 */
#include "screens/onboarding/mobile/steps/mob_invite_access_state.h"

#include "screens/onboarding/mobile/steps/mob_invite_team_step_state.h"

namespace zuvo {

// Holds a plain reference, so the step must outlive this object. No QObject parent is set, so its
// lifetime is left to whoever creates it.
MobInviteAccessState::MobInviteAccessState(MobInviteTeamStepState &step) : m_step(step)
{
    connect(&step, &MobInviteTeamStepState::changed, this, &MobInviteAccessState::changed);
}

QVariantList MobInviteAccessState::roleOptionRows() const
{
    return m_step.roleOptionRows();
}
QVariantList MobInviteAccessState::permOptionRows() const
{
    return m_step.permOptionRows();
}
QString MobInviteAccessState::selectedRoleKey() const
{
    return m_step.selectedRoleKey();
}
bool MobInviteAccessState::isCustom() const
{
    return m_step.isCustom();
}
Json MobInviteAccessState::normalisedPermissions() const
{
    return m_step.normalisedPermissions();
}
void MobInviteAccessState::selectRole(const QString &key)
{
    m_step.selectRole(key);
}
void MobInviteAccessState::toggle(const QString &permissionKey)
{
    m_step.toggle(permissionKey);
}

} // namespace zuvo
