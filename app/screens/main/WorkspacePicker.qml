import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Stands in for the workspace picker: the loaded workspaces, and signing in again after a failed
// load.
Page {
    id: root
    objectName: "workspacePicker"
    property string message
    property var memberships: []
    // The e-mail the login signed in with, for the login that "Sign in again" opens.
    property string signInEmail
    // Opened over a page that takes the choice back (the settings page) instead of a new shell.
    property bool returnOnChoice: false
    background: Rectangle { color: AppColors.background }

    WorkspacePickerState {
        id: picker
        memberships: root.memberships
        onChosen: {
            if (root.returnOnChoice)
                AppNavigator.pop("workspaceChosen")
            else
                AppNavigator.replace("shell", { isMobile: false })
        }
        onSignedOut: AppNavigator.replace("login", { prefillEmail: root.signInEmail })
    }

    Pane {
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 440)
        padding: 24
        Material.elevation: 2
        Material.background: AppColors.surface

        ColumnLayout {
            anchors.fill: parent
            spacing: 12
            Label {
                text: "Choose a workspace"
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            Label {
                objectName: "pickerMessage"
                visible: text !== ""
                Layout.fillWidth: true
                text: picker.error !== "" ? picker.error : root.message
                color: AppColors.dangerFg
                wrapMode: Text.WordWrap
            }
            Label {
                visible: root.message === "" && picker.memberships.length === 0
                Layout.fillWidth: true
                text: "You are not a member of any workspace yet."
                color: AppColors.textSecondary
                wrapMode: Text.WordWrap
            }
            Repeater {
                model: picker.memberships
                delegate: ItemDelegate {
                    required property var modelData
                    required property int index
                    objectName: "workspace_" + modelData.accountId
                    Layout.fillWidth: true
                    enabled: !picker.loading
                    text: modelData.accountName + "  ·  " + modelData.role
                    onClicked: picker.choose(index)
                }
            }
            Button {
                objectName: "signInAgainButton"
                visible: root.message !== ""
                Layout.alignment: Qt.AlignRight
                flat: true
                highlighted: true
                font.capitalization: Font.MixedCase
                enabled: !picker.loading
                text: "Sign in again"
                onClicked: picker.signInAgain()
            }
        }
    }
}
