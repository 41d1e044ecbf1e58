pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The question before a destructive action: "Cancel" and a red confirm button. Only the confirm
// button answers; closing the dialog any other way is "Cancel".
Dialog {
    id: root
    objectName: "profileDangerDialog"
    property string action
    property string message
    property string confirmLabel
    signal confirmed(string action)
    font.capitalization: Font.MixedCase

    function ask(action, title, message, confirmLabel) {
        root.action = action
        root.title = title
        root.message = message
        root.confirmLabel = confirmLabel
        open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(400, (parent ? parent.width : 400) - 40)
    modal: true
    padding: 22
    topPadding: 8

    header: RowLayout {
        spacing: 10
        Item { implicitWidth: 12 }
        MaterialIcon { Layout.topMargin: 20; name: "warning"; size: 22; color: AppColors.current.negative }
        Label {
            objectName: "profileDangerTitle"
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.rightMargin: 22
            text: root.title
            wrapMode: Text.WordWrap
            font.pixelSize: Math.round(18 * FontScaleNotifier.textScale)
            font.weight: Font.Bold
            color: AppColors.textPrimary
        }
    }
    contentItem: Label {
        objectName: "profileDangerText"
        text: root.message
        wrapMode: Text.WordWrap
        lineHeight: 1.25
        font.pixelSize: Math.round(14 * FontScaleNotifier.textScale)
        color: AppColors.textSecondary
    }
    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        DialogButton {
            objectName: "profileDangerCancel"
            flat: true
            text: "Cancel"
            onClicked: root.close()
        }
        DialogButton {
            objectName: "profileDangerConfirm"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            highlighted: true
            danger: true
            text: root.confirmLabel
            onClicked: {
                root.close()
                root.confirmed(root.action)
            }
        }
    }
}
