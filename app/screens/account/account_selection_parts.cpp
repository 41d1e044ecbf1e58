/*
 * Gives QML two small objects that forward reads and actions to AccountSelectionScreenState and
 * hold no data of their own. They differ in how changes reach them: the invitations repeat the
 * screen's changed signal, while the name field's signal is emitted by the screen's setNameField.
 */
#include "screens/account/account_selection_parts.h"

#include "screens/account/account_selection_screen_state.h"

namespace zuvo {

// Runs while the screen is still being constructed, so it may store the reference and connect, but
// should not read the screen's state here.
WorkspaceInvitationsState::WorkspaceInvitationsState(AccountSelectionScreenState &screen) : m_screen(screen)
{
    connect(&screen, &AccountSelectionScreenState::changed, this, &WorkspaceInvitationsState::changed);
}

QVariantList WorkspaceInvitationsState::invitations() const
{
    return m_screen.invitations();
}
QString WorkspaceInvitationsState::invitationError() const
{
    return m_screen.invitationError();
}
void WorkspaceInvitationsState::acceptInvitation(int index)
{
    m_screen.acceptInvitation(index);
}
void WorkspaceInvitationsState::declineInvitation(int index)
{
    m_screen.declineInvitation(index);
}

// No connection is made, so typing a name does not make the bindings on the whole screen read
// again.
WorkspaceNameFieldState::WorkspaceNameFieldState(AccountSelectionScreenState &screen) : m_screen(screen) {}

QString WorkspaceNameFieldState::nameField() const
{
    return m_screen.nameField();
}
void WorkspaceNameFieldState::setNameField(const QString &text)
{
    m_screen.setNameField(text);
}
bool WorkspaceNameFieldState::nameAcceptable() const
{
    return m_screen.nameAcceptable();
}
void WorkspaceNameFieldState::finishNameDialog(bool accepted)
{
    m_screen.finishNameDialog(accepted);
}

} // namespace zuvo
