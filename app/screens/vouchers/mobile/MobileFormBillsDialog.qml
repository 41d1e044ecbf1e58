pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The bill allocations of one bill-wise line, edited in place: what is done here stays whichever
// way the dialog closes; "Done" only shows it on the form at once.
Dialog {
    id: root
    objectName: "mobileBillsDialog"
    required property MobileAddVoucherScreenState form
    font.capitalization: Font.MixedCase
    title: "Bill allocations"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(360 + 48, Overlay.overlay ? Overlay.overlay.width - 16 : 408)
    // The overlay does not carry the page's Material theme and colours: the dialog sets its own.
    Material.theme: AppBrightness.dark ? Material.Dark : Material.Light
    Material.foreground: AppColors.textPrimary
    Material.background: AppColors.surface
    background: Rectangle { color: AppColors.surface; radius: 12; border.color: AppColors.divider }

    function openFor(line) {
        form.entries.openBills(line)
        open()
    }

    contentItem: ColumnLayout {
        spacing: 8
        Label {
            objectName: "billsSummary"
            Layout.fillWidth: true
            text: root.form.entries.billsSummary
            color: AppColors.textSecondary
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(billList.contentHeight, 360)
            clip: true
            ListView {
                id: billList
                model: root.form.entries.bills
                spacing: 6
                delegate: ColumnLayout {
                    id: bill
                    required property int index
                    required property string billType
                    required property string name
                    required property string amountText
                    width: billList.width
                    spacing: 4
                    Label { objectName: "billFieldLabel"; text: "Type"; font.pixelSize: 11; color: AppColors.textSecondary }
                    ComboBox {
                        Layout.fillWidth: true
                        model: root.form.entries.billTypes
                        currentIndex: root.form.entries.billTypes.indexOf(bill.billType)
                        onActivated: function(i) { root.form.entries.setBillType(bill.index, root.form.entries.billTypes[i]) }
                    }
                    Label { objectName: "billFieldLabel"; text: "Bill name"; font.pixelSize: 11; color: AppColors.textSecondary }
                    TextField {
                        Layout.fillWidth: true
                        text: bill.name
                        onTextEdited: root.form.entries.setBillName(bill.index, text)
                    }
                    Label { objectName: "billFieldLabel"; text: "Amount"; font.pixelSize: 11; color: AppColors.textSecondary }
                    TextField {
                        objectName: "billAmount" + bill.index
                        Layout.fillWidth: true
                        text: bill.amountText
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        onTextEdited: {
                            const kept = root.form.entries.setBillAmount(bill.index, text)
                            if (kept !== text)
                                text = kept
                        }
                    }
                    IconTextButton {
                        Layout.alignment: Qt.AlignRight
                        text: "Remove"
                        flat: true
                        iconName: "delete"
                        onClicked: root.form.entries.removeBill(bill.index)
                    }
                    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppColors.divider }
                }
            }
        }
        Button {
            objectName: "addBill"
            text: "+ Add bill"
            flat: true
            onClicked: root.form.entries.addBill()
        }
    }
    footer: DialogButtonBox {
        Button { text: "Cancel"; flat: true; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
        Button { objectName: "billsDone"; text: "Done"; flat: true; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
    }
    onAccepted: form.entries.billsDone()
}
