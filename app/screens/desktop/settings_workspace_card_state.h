#pragma once
// The desktop Settings tab's workspace card (settings.workspace): the workspace, the user's role
// and access there, and the rename, delete and switch actions the role allows. It reads and acts
// on DesktopSettingsScreenState, which asks first through its dangerRequested.

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

namespace zuvo {

class DesktopSettingsScreenState;

class SettingsWorkspaceCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Settings tab owns its workspace card.")
    Q_PROPERTY(bool hasWorkspace READ hasWorkspace NOTIFY changed)
    Q_PROPERTY(QString workspaceName READ workspaceName NOTIFY changed)
    Q_PROPERTY(QString roleLine READ roleLine NOTIFY changed)
    Q_PROPERTY(QString accessLine READ accessLine NOTIFY changed)
    Q_PROPERTY(bool canRenameWorkspace READ canRenameWorkspace NOTIFY changed)
    Q_PROPERTY(bool canDeleteWorkspace READ canDeleteWorkspace NOTIFY changed)

public:
    explicit SettingsWorkspaceCardState(DesktopSettingsScreenState &settings);

    bool hasWorkspace() const;
    QString workspaceName() const;
    QString roleLine() const;
    QString accessLine() const;
    bool canRenameWorkspace() const;
    bool canDeleteWorkspace() const;

    Q_INVOKABLE void renameWorkspace(const QString &name);
    Q_INVOKABLE void deleteWorkspace();
    // Opens the workspace selection page through the tab's accountSelectionRequested.
    Q_INVOKABLE void switchWorkspace();
    // A workspace was chosen on the selection page the tab opened: the tab reloads.
    Q_INVOKABLE void workspaceChosen();

signals:
    void changed();

private:
    DesktopSettingsScreenState &m_settings;
};

} // namespace zuvo
