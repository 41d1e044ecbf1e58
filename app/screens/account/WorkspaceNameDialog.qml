import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The name dialog of create and rename: one field bound to the screen state's name field, the
// action enabled only while it holds more than blanks; "Cancel" or dismissing sends nothing.
Dialog {
    id: root
    required property AccountSelectionScreenState screenState
    property string description
    property string hint
    property string action
    property string icon: "add"
    property bool submitted: false
    font.capitalization: Font.MixedCase
    modal: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 480, 480)
    // Reset as it starts to show: a close before the opening transition ends must not reuse the
    // last answer.
    onAboutToShow: submitted = false
    onOpened: field.forceActiveFocus()
    onClosed: screenState.nameDialog.finishNameDialog(submitted)

    function submit() {
        if (!screenState.nameDialog.nameAcceptable)
            return
        submitted = true
        close()
    }

    contentItem: ColumnLayout {
        spacing: 12
        RowLayout {
            spacing: 12
            Rectangle {
                Layout.alignment: Qt.AlignTop
                width: 40; height: 40; radius: 10
                color: AppColors.iconBgBlue
                MaterialIcon { anchors.centerIn: parent; name: "business"; color: AppColors.infoFg }
            }
            Label {
                Layout.fillWidth: true
                text: root.description
                wrapMode: Text.WordWrap
                color: AppColors.textSecondary
            }
        }
        Label {
            text: "Workspace name"
            font.pixelSize: 12
            color: AppColors.textSecondary
        }
        TextField {
            id: field
            objectName: "workspaceNameField"
            Layout.fillWidth: true
            placeholderText: root.hint
            text: root.screenState.nameDialog.nameField
            onTextEdited: root.screenState.nameDialog.nameField = text
            onAccepted: root.submit()
        }
        Label {
            Layout.fillWidth: true
            text: "Example: firm name, client group, or branch name."
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            font.pixelSize: 12
            color: AppColors.textSecondary
        }
        AccountCard {
            Layout.fillWidth: true
            tone: AppColors.infoBg
            edge: "transparent"
            padding: 12
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: "After selecting this workspace, fetch companies and add team members from Settings."
                color: AppColors.textPrimary
            }
        }
    }
    footer: DialogButtonBox {
        DialogButton {
            objectName: "nameCancel"
            text: "Cancel"
            flat: true
            font.capitalization: Font.MixedCase
            onClicked: root.close()
        }
        DialogButton {
            objectName: "nameAction"
            text: root.action
            icon.source: ""
            highlighted: true
            font.capitalization: Font.MixedCase
            enabled: root.screenState.nameDialog.nameAcceptable
            onClicked: root.submit()
        }
    }
}
