/*
 * Puts a narrow face on the Settings tab's state for the workspace card: reads, actions and the
 * change signal pass straight through, and the card keeps no copy of a value. An answer is
 * therefore as current as the settings object behind it.
 */
#include "screens/desktop/settings_workspace_card_state.h"

#include "screens/desktop/desktop_settings_screen_state.h"

namespace zuvo {

// Holds a plain reference, so the settings object must outlive the card.
SettingsWorkspaceCardState::SettingsWorkspaceCardState(DesktopSettingsScreenState &settings)
    : m_settings(settings)
{
    // One signal stands for the whole card: any change in the settings makes its bindings read
    // again.
    connect(&settings, &DesktopSettingsScreenState::changed, this, &SettingsWorkspaceCardState::changed);
}

bool SettingsWorkspaceCardState::hasWorkspace() const
{
    return m_settings.hasWorkspace();
}
QString SettingsWorkspaceCardState::workspaceName() const
{
    return m_settings.workspaceName();
}
QString SettingsWorkspaceCardState::roleLine() const
{
    return m_settings.roleLine();
}
QString SettingsWorkspaceCardState::accessLine() const
{
    return m_settings.accessLine();
}
bool SettingsWorkspaceCardState::canRenameWorkspace() const
{
    return m_settings.canRenameWorkspace();
}
bool SettingsWorkspaceCardState::canDeleteWorkspace() const
{
    return m_settings.canDeleteWorkspace();
}
void SettingsWorkspaceCardState::renameWorkspace(const QString &name)
{
    m_settings.renameWorkspace(name);
}
void SettingsWorkspaceCardState::deleteWorkspace()
{
    m_settings.deleteWorkspace();
}
void SettingsWorkspaceCardState::switchWorkspace()
{
    m_settings.switchWorkspace();
}
void SettingsWorkspaceCardState::workspaceChosen()
{
    m_settings.workspaceChosen();
}

} // namespace zuvo
