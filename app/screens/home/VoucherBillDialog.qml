pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The bill allocation dialog of one ledger line. It edits the line's own bills, so what was done
// stays however the dialog closes; "Done" also redraws the form.
Dialog {
    id: root
    required property AddVoucherScreenState form
    required property Item page
    objectName: "billDialog"
    modal: true
    Material.theme: AppBrightness.dark ? Material.Dark : Material.Light
    Material.foreground: AppColors.textPrimary
    Material.background: AppColors.surface
    background: Rectangle { color: AppColors.surface; radius: 12; border.color: AppColors.divider }
    anchors.centerIn: Overlay.overlay
    width: 460
    title: root.form.billDialogTitle

    contentItem: ColumnLayout {
        spacing: 8
        Label { objectName: "billLineText"; text: root.form.billLineText; color: AppColors.textPrimary }
        Label {
            objectName: "billRemaining"
            text: root.form.billRemainingText
            font.weight: Font.DemiBold
            color: root.form.billRemainingSettled ? root.page.creditColour : root.page.amberColour
        }
        Repeater {
            model: root.form.bills
            delegate: RowLayout {
                id: bill
                required property int index
                required property string billType
                required property string name
                required property string amountText
                objectName: "billRow"
                Layout.fillWidth: true
                spacing: 6
                ComboBox {
                    objectName: "billTypeField"
                    font.pixelSize: 12
                    Layout.fillWidth: true
                    Layout.preferredWidth: 3
                    model: root.form.billTypes
                    currentIndex: root.form.billTypes.indexOf(bill.billType)
                    onActivated: function(i) { root.form.setBillType(bill.index, root.form.billTypes[i]) }
                }
                TextField {
                    objectName: "billNameField"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 4
                    placeholderText: "Bill name / ref"
                    text: bill.name
                    onTextEdited: root.form.setBillName(bill.index, text)
                }
                TextField {
                    objectName: "billAmountField"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 3
                    placeholderText: "Amount"
                    horizontalAlignment: Text.AlignRight
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    text: bill.amountText
                    onTextEdited: {
                        const kept = root.form.amountFieldText(text)
                        if (kept !== text)
                            text = kept
                        root.form.setBillAmount(bill.index, kept)
                    }
                }
                ToolButton {
                    objectName: "billRemove"
                    contentItem: MaterialIcon { name: "close"; size: 18; color: root.page.redColour }
                    onClicked: root.form.removeBill(bill.index)
                }
            }
        }
        Button {
            objectName: "addBill"
            flat: true
            text: "+  Add bill"
            onClicked: root.form.addBill()
        }
    }

    footer: DialogButtonBox {
        Button { objectName: "billCancel"; text: "Cancel"; flat: true; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
        Button { objectName: "billDone"; text: "Done"; flat: true; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
    }
    onAccepted: root.form.billsDone()
}
