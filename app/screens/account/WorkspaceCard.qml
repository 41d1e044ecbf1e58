import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One workspace: name, role, summary and access line, tapped to choose it; "Rename" and "Delete"
// where the membership allows. Wide cards keep the buttons at the right, narrow ones below.
AccountCard {
    id: root
    property var workspace: ({})
    property bool busy: false
    readonly property bool wide: width >= 560
    signal chosen()
    signal renameClicked()
    signal deleteClicked()

    clickable: !busy
    onClicked: chosen()
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Rectangle {
            Layout.alignment: Qt.AlignTop
            width: 40; height: 40; radius: 10
            color: AppColors.iconBgBlue
            MaterialIcon { anchors.centerIn: parent; name: "business"; color: AppColors.infoFg }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label { text: root.workspace.accountName; font.pixelSize: 16; font.weight: Font.DemiBold; color: AppColors.textPrimary }
            Label { text: root.workspace.roleLabel; color: AppColors.infoFg }
            Label { Layout.fillWidth: true; text: root.workspace.roleSummary; wrapMode: Text.WordWrap; color: AppColors.textSecondary }
            Label { Layout.fillWidth: true; text: root.workspace.accessLine; wrapMode: Text.WordWrap; font.pixelSize: 12; color: AppColors.textSecondary }
        }
        Loader {
            active: root.wide
            visible: active
            sourceComponent: actions
        }
        MaterialIcon { visible: root.wide && !root.busy; name: "chevron_right"; color: AppColors.textSecondary }
    }
    Rectangle {
        visible: !root.wide && !root.busy && (root.workspace.canRename || root.workspace.canDelete)
        Layout.fillWidth: true
        height: 1
        color: AppColors.divider
    }
    Loader {
        active: !root.wide && !root.busy
        visible: active
        sourceComponent: actions
    }

    Component {
        id: actions
        Item {
            implicitWidth: root.busy ? spinner.implicitWidth : buttons.implicitWidth
            implicitHeight: root.busy ? spinner.implicitHeight : buttons.implicitHeight
            BusyIndicator { id: spinner; visible: root.busy; running: visible; implicitWidth: 28; implicitHeight: 28 }
            RowLayout {
                id: buttons
                visible: !root.busy
                Button {
                    objectName: "renameButton"
                    visible: root.workspace.canRename
                    text: "Rename"
                    flat: true
                    font.capitalization: Font.MixedCase
                    onClicked: root.renameClicked()
                }
                Button {
                    objectName: "deleteButton"
                    visible: root.workspace.canDelete
                    text: "Delete"
                    flat: true
                    font.capitalization: Font.MixedCase
                    Material.foreground: AppColors.dangerFg
                    onClicked: root.deleteClicked()
                }
            }
        }
    }
}
