import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Asked before a voucher with something entered is left: "Discard" throws the draft away, "Keep
// editing" or any other way out stays on the voucher.
Dialog {
    id: root
    objectName: "discardVoucherDialog"
    signal discarded()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(400, (parent ? parent.width : 400) - 40)
    modal: true
    padding: 22
    topPadding: 8
    Material.theme: AppBrightness.dark ? Material.Dark : Material.Light
    Material.foreground: AppColors.textPrimary
    Material.background: AppColors.surface
    background: Rectangle { color: AppColors.surface; radius: 12; border.color: AppColors.divider }

    header: Label {
        objectName: "discardVoucherTitle"
        topPadding: 20
        leftPadding: 22
        rightPadding: 22
        text: "Discard this voucher?"
        wrapMode: Text.WordWrap
        font.pixelSize: Math.round(18 * FontScaleNotifier.textScale)
        font.weight: Font.Bold
        color: AppColors.textPrimary
    }

    contentItem: Label {
        text: "What you entered on it will be lost."
        wrapMode: Text.WordWrap
        font.pixelSize: Math.round(14 * FontScaleNotifier.textScale)
        color: AppColors.textSecondary
    }
    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        DialogButton {
            objectName: "discardVoucherKeep"
            Layout.bottomMargin: 8
            flat: true
            text: "Keep editing"
            onClicked: root.close()
        }
        DialogButton {
            objectName: "discardVoucherConfirm"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            highlighted: true
            danger: true
            text: "Discard"
            onClicked: {
                root.close()
                root.discarded()
            }
        }
    }
}
