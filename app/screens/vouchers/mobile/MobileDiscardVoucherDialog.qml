pragma ComponentBehavior: Bound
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

    header: RowLayout {
        spacing: 10
        Item { implicitWidth: 12 }
        Label {
            objectName: "discardVoucherTitle"
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.rightMargin: 22
            text: "Discard this voucher?"
            wrapMode: Text.WordWrap
            font.pixelSize: 18
            font.weight: Font.Bold
            color: AppColors.textPrimary
        }
    }
    contentItem: Label {
        objectName: "discardVoucherText"
        text: "What you entered on it will be lost."
        wrapMode: Text.WordWrap
        lineHeight: 1.25
        font.pixelSize: 14
        color: AppColors.textSecondary
    }
    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        DialogButton {
            objectName: "discardVoucherKeep"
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
