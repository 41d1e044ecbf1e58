pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The Workspace Access card: the workspace in use, the role and what it may do. A tap opens the
// actions sheet, also while a rename runs.
ProfileSection {
    id: root
    objectName: "workspaceCard"
    required property MobileProfileTabState profile
    signal sheetRequested()
    title: "Workspace Access"
    icon: "group"

    Rectangle {
        objectName: "workspaceBox"
        Layout.fillWidth: true
        Layout.topMargin: 4
        implicitHeight: boxRow.implicitHeight + 24
        radius: 12
        color: AppColors.pillBg
        RowLayout {
            id: boxRow
            anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
            spacing: 12
            Rectangle {
                Layout.alignment: Qt.AlignTop
                width: 40; height: 40; radius: 10
                color: AppColors.iconBgBlue
                MaterialIcon { anchors.centerIn: parent; name: "work"; size: 22; color: AppColors.current.brand }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "workspaceName"
                    Layout.fillWidth: true
                    text: root.profile.workspace.workspaceTitle
                    font.pixelSize: Math.round(15 * FontScaleNotifier.textScale)
                    font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "workspaceRole"
                    Layout.fillWidth: true
                    text: root.profile.workspace.workspaceRoleLine
                    font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
                    color: AppColors.textSecondary
                    // The owner's role reads whole at Extra Large, as the rights below it do.
                    wrapMode: Text.WordWrap
                }
                Label {
                    objectName: "workspaceAccess"
                    visible: root.profile.workspace.hasWorkspace
                    Layout.fillWidth: true
                    text: root.profile.workspace.workspaceAccessLine
                    font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
                    font.weight: Font.Bold
                    color: AppColors.current.brand
                    // Every right is read whole ("Manage team" was cut): the line wraps.
                    wrapMode: Text.WordWrap
                }
            }
            BusyIndicator {
                objectName: "workspaceBusy"
                visible: root.profile.workspace.workspaceBusy
                running: visible
                implicitWidth: 24; implicitHeight: 24
            }
            MaterialIcon {
                visible: !root.profile.workspace.workspaceBusy
                name: "chevron_right"
                size: 22
                color: AppColors.textSecondary
            }
        }
        MouseArea {
            objectName: "workspaceBoxTap"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.sheetRequested()
        }
    }
}
