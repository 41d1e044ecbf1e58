pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Invite a member or change a member's access: the e-mail, a card per role the current user may
// give and, for "Custom", a tile per permission the current user holds. Only the confirm button
// confirms; the team screen checks and sends.
Dialog {
    id: root
    required property MemberAccessDialogState dialogState
    property bool confirmedByButton: false
    signal confirmed()
    font.capitalization: Font.MixedCase
    modal: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 600, 600)
    height: Math.min(parent ? parent.height - 48 : 760, 760)
    title: dialogState.title
    onAboutToShow: confirmedByButton = false
    onOpened: {
        if (!dialogState.editing)
            emailField.forceActiveFocus()
    }
    onClosed: if (confirmedByButton) confirmed()

    contentItem: Flickable {
        id: flick
        contentHeight: body.implicitHeight
        clip: true
        ScrollBar.vertical: ScrollBar {}
        ColumnLayout {
            id: body
            width: flick.width
            spacing: 12
            Label {
                Layout.fillWidth: true
                text: root.dialogState.line
                wrapMode: Text.WordWrap
                color: AppColors.textSecondary
            }
            Label { text: "Email"; font.pixelSize: 12; color: AppColors.textSecondary }
            TextField {
                id: emailField
                objectName: "memberEmailField"
                Layout.fillWidth: true
                enabled: !root.dialogState.editing
                placeholderText: "name@firm.in"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                text: root.dialogState.email
                onTextEdited: root.dialogState.email = text
            }
            Label { text: "Select role"; font.weight: Font.DemiBold; color: AppColors.textPrimary }
            GridLayout {
                Layout.fillWidth: true
                columns: body.width >= 520 ? 2 : 1
                columnSpacing: 8
                rowSpacing: 8
                Repeater {
                    model: root.dialogState.roles
                    delegate: Rectangle {
                        id: roleCard
                        required property var modelData
                        objectName: "role_" + modelData.key
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: roleText.implicitHeight + 24
                        radius: 10
                        color: modelData.selected ? AppColors.infoBg : AppColors.surface
                        border.width: modelData.selected ? 2 : 1
                        border.color: modelData.selected ? AppColors.infoFg : AppColors.divider
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.dialogState.selectedRole = roleCard.modelData.key
                        }
                        RowLayout {
                            id: roleText
                            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
                            spacing: 10
                            MaterialIcon { Layout.alignment: Qt.AlignTop; name: roleCard.modelData.icon; color: AppColors.infoFg }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label { text: roleCard.modelData.label; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                                Label { Layout.fillWidth: true; text: roleCard.modelData.description; wrapMode: Text.WordWrap; font.pixelSize: 12; color: AppColors.textSecondary }
                            }
                            MaterialIcon {
                                Layout.alignment: Qt.AlignTop
                                name: roleCard.modelData.selected ? "check_circle" : "radio_button_unchecked"
                                color: roleCard.modelData.selected ? AppColors.infoFg : AppColors.textSecondary
                            }
                        }
                    }
                }
            }
            ColumnLayout {
                objectName: "customPermissionPanel"
                visible: root.dialogState.selectedRole === "custom"
                Layout.fillWidth: true
                spacing: 8
                Label { text: "Choose custom permissions"; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                Label {
                    Layout.fillWidth: true
                    text: "View access is included. Tick only the extra work this member should do."
                    wrapMode: Text.WordWrap
                    color: AppColors.textSecondary
                }
                GridLayout {
                    Layout.fillWidth: true
                    columns: body.width >= 520 ? 2 : 1
                    columnSpacing: 8
                    rowSpacing: 8
                    Repeater {
                        model: root.dialogState.permissionOptions
                        delegate: Rectangle {
                            id: tile
                            required property var modelData
                            readonly property color tone: modelData.danger ? AppColors.dangerFg : AppColors.infoFg
                            objectName: "permission_" + modelData.key
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            implicitHeight: tileRow.implicitHeight + 20
                            radius: 10
                            color: modelData.danger && modelData.checked ? AppColors.dangerBg : AppColors.surface
                            border.width: 1
                            border.color: modelData.danger && modelData.checked ? AppColors.dangerFg : AppColors.divider
                            MouseArea {
                                anchors.fill: parent
                                onClicked: root.dialogState.togglePermission(tile.modelData.key)
                            }
                            RowLayout {
                                id: tileRow
                                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 10 }
                                spacing: 8
                                MaterialIcon { Layout.alignment: Qt.AlignTop; name: tile.modelData.icon; color: tile.modelData.danger ? AppColors.dangerFg : AppColors.textSecondary }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Label { text: tile.modelData.label; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                                    Label { Layout.fillWidth: true; text: tile.modelData.description; wrapMode: Text.WordWrap; font.pixelSize: 12; color: AppColors.textSecondary }
                                }
                                CheckBox {
                                    objectName: "permissionCheck"
                                    checked: tile.modelData.checked
                                    onToggled: root.dialogState.setPermission(tile.modelData.key, checkState === Qt.Checked)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    footer: DialogButtonBox {
        DialogButton {
            objectName: "memberCancel"
            text: "Cancel"
            flat: true
            font.capitalization: Font.MixedCase
            onClicked: root.close()
        }
        DialogButton {
            objectName: "memberConfirm"
            text: root.dialogState.confirmText
            highlighted: true
            font.capitalization: Font.MixedCase
            onClicked: {
                root.confirmedByButton = true
                root.close()
            }
        }
    }
}
