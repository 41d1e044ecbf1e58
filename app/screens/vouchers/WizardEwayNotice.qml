import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zuvo

// Asked before an invoice with e-way details is posted: Tally writes the details onto the voucher
// but does not generate the bill. `answered` says whether to post; any other dismissal is a no.
Popup {
    id: root
    objectName: "wizardEwayNotice"
    signal answered(bool post)
    property bool replied: false
    font.capitalization: Font.MixedCase
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 540
    padding: 22
    background: Rectangle { color: "white"; radius: 14 }

    function ask() { replied = false; open() }
    function reply(post) { replied = true; close(); answered(post) }
    onClosed: if (!replied) { replied = true; answered(false) }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 12
        RowLayout {
            spacing: 10
            MaterialIcon { name: "info"; size: 22; color: AppColors.current.voucherLink }
            WizardText {
                objectName: "ewayNoticeTitle"
                Layout.fillWidth: true
                text: "This does not generate the e-way bill"
                size: 16
                weight: Font.DemiBold
                wrapMode: Text.WordWrap
            }
        }
        WizardText {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: "The e-way details are written onto the voucher in Tally. The bill itself is still generated from Tally — F5: e-Way Bill → Send for e-Way Bill — or on the government portal."
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: note.implicitHeight + 20
            radius: 8
            color: AppColors.current.voucherCanvas
            WizardText {
                id: note
                anchors.fill: parent
                anchors.margins: 10
                wrapMode: Text.WordWrap
                size: 12
                color: AppColors.current.voucherInkSoft
                text: "Tally only lists an invoice as pending for e-way when every item carries an HSN and a GST rate. An item missing either keeps the whole voucher out of that list."
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            Button { objectName: "ewayNoticeBack"; text: "Back"; flat: true; font.capitalization: Font.MixedCase; onClicked: root.reply(false) }
            Button { objectName: "ewayNoticePost"; text: "Post to Tally"; highlighted: true; Material.accent: AppColors.current.brand; font.capitalization: Font.MixedCase; onClicked: root.reply(true) }
        }
    }
}
