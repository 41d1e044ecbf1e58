import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Asked before a prompt fill replaces what the form already holds; a dismissal answers no.
Dialog {
    id: root
    required property AddVoucherScreenState form
    objectName: "replaceDraftDialog"
    font.capitalization: Font.MixedCase
    Material.theme: AppBrightness.dark ? Material.Dark : Material.Light
    Material.foreground: AppColors.textPrimary
    Material.background: AppColors.surface
    background: Rectangle { color: AppColors.surface; radius: 12; border.color: AppColors.divider }
    title: "Replace current draft?"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 440
    property bool answered: false
    onOpened: answered = false
    onClosed: if (!answered) form.prompt.confirmReplace(false)

    Label {
        width: parent.width
        wrapMode: Text.WordWrap
        text: "Prompt fill will replace the ledger lines, party, narration, item/direct amount and reference currently on this screen."
        color: AppColors.textPrimary
    }
    footer: DialogButtonBox {
        Button {
            objectName: "replaceCancel"
            text: "Cancel"
            flat: true
            onClicked: root.close()
        }
        Button {
            objectName: "replaceConfirm"
            text: "Replace"
            highlighted: true
            onClicked: {
                root.answered = true
                root.close()
                root.form.prompt.confirmReplace(true)
            }
        }
    }
}
