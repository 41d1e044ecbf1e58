#pragma once
// The workspace selection screen's parts that bind on their own: the open invitations with their
// answers (selection.invitationCards) and the name dialog's one field (selection.nameDialog). Both
// read and act on AccountSelectionScreenState.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <qqmlintegration.h>

namespace zuvo {

class AccountSelectionScreenState;

class WorkspaceInvitationsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The workspace selection screen owns its invitations.")
    Q_PROPERTY(QVariantList invitations READ invitations NOTIFY changed) // membershipView maps
    Q_PROPERTY(QString invitationError READ invitationError NOTIFY changed)

public:
    explicit WorkspaceInvitationsState(AccountSelectionScreenState &screen);

    QVariantList invitations() const;
    QString invitationError() const;

    // Each asks first through the screen's confirmationRequested.
    Q_INVOKABLE void acceptInvitation(int index);
    Q_INVOKABLE void declineInvitation(int index);

signals:
    void changed();

private:
    AccountSelectionScreenState &m_screen;
};

// The name typed in the create and rename dialog; finishing it creates or renames.
class WorkspaceNameFieldState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The workspace selection screen owns its name dialog.")
    Q_PROPERTY(QString nameField READ nameField WRITE setNameField NOTIFY changed)
    Q_PROPERTY(bool nameAcceptable READ nameAcceptable NOTIFY changed)

public:
    explicit WorkspaceNameFieldState(AccountSelectionScreenState &screen);

    QString nameField() const;
    void setNameField(const QString &text);
    bool nameAcceptable() const;

    Q_INVOKABLE void finishNameDialog(bool accepted);

signals:
    void changed();

private:
    AccountSelectionScreenState &m_screen;
};

} // namespace zuvo
