import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Asks before a destructive step: "Cancel" or the red confirm button. `answered(true)` only for
// the confirm button; any other close answers false.
Dialog {
    id: root
    objectName: "dangerDialog"
    property string heading
    property string message
    property string confirmLabel
    property bool confirmed: false
    signal answered(bool confirmed)
    font.capitalization: Font.MixedCase

    function ask(title, text, label) {
        heading = title
        message = text
        confirmLabel = label
        confirmed = false
        open()
    }

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(440, (parent ? parent.width : 480) - 48)
    padding: 22
    onClosed: answered(confirmed)

    contentItem: ColumnLayout {
        spacing: 14
        RowLayout {
            spacing: 12
            Rectangle {
                width: 40; height: 40; radius: 20
                color: AppColors.current.dangerIconFill
                MaterialIcon { anchors.centerIn: parent; name: "warning"; size: 22; color: AppColors.current.danger }
            }
            Label {
                objectName: "dangerDialogTitle"
                Layout.fillWidth: true
                text: root.heading
                font.pixelSize: 17
                font.weight: Font.ExtraBold
                color: AppColors.textPrimary
                wrapMode: Text.WordWrap
            }
        }
        Label {
            objectName: "dangerDialogMessage"
            Layout.fillWidth: true
            text: root.message
            font.pixelSize: 14
            lineHeight: 1.5
            color: AppColors.textPrimary
            wrapMode: Text.WordWrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 10
            DialogButton {
                objectName: "dangerDialogCancel"
                text: "Cancel"
                flat: true
                onClicked: root.close()
            }
            DialogButton {
                objectName: "dangerDialogConfirm"
                text: root.confirmLabel
                highlighted: true
                danger: true
                onClicked: {
                    root.confirmed = true
                    root.close()
                }
            }
        }
    }
}
