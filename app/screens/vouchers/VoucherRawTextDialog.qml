pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Tally's reply or the request that was sent, readable, selectable and copyable.
Dialog {
    id: root
    required property AddVoucherScreenState form
    property string text
    objectName: "rawTextDialog"
    font.capitalization: Font.MixedCase
    modal: true
    Material.theme: AppBrightness.dark ? Material.Dark : Material.Light
    Material.foreground: AppColors.textPrimary
    Material.background: AppColors.surface
    background: Rectangle { color: AppColors.surface; radius: 12; border.color: AppColors.divider }
    anchors.centerIn: Overlay.overlay

    function show(heading, body) {
        title = heading
        text = body
        open()
    }

    contentItem: ScrollView {
        implicitWidth: 640
        implicitHeight: 420
        clip: true
        TextArea {
            objectName: "rawText"
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            font.family: "monospace"
            font.pixelSize: 11
            text: root.text
        }
    }

    footer: DialogButtonBox {
        Button { objectName: "rawCopy"; text: "Copy"; flat: true; onClicked: root.form.result.copyText(root.text) }
        Button { objectName: "rawClose"; text: "Close"; flat: true; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
    }
}
