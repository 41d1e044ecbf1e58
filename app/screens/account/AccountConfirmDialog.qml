import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "Cancel" and a red confirm button; closing it any other way counts as "Cancel".
Dialog {
    id: root
    property string text
    property string action
    signal answered(bool confirmed)
    property bool confirmed: false
    font.capitalization: Font.MixedCase
    modal: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 420, 420)
    onAboutToShow: confirmed = false
    onClosed: answered(confirmed)
    contentItem: Label {
        objectName: "confirmText"
        text: root.text
        wrapMode: Text.WordWrap
        color: AppColors.textPrimary
    }
    footer: DialogButtonBox {
        DialogButton {
            objectName: "confirmCancel"
            text: "Cancel"
            flat: true
            font.capitalization: Font.MixedCase
            onClicked: root.close()
        }
        DialogButton {
            objectName: "confirmAction"
            text: root.action
            flat: true
            danger: true
            onClicked: {
                root.confirmed = true
                root.close()
            }
        }
    }
}
