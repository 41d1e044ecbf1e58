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
    font.capitalization: Font.MixedCase
    modal: true
    Material.theme: AppBrightness.dark ? Material.Dark : Material.Light
    Material.foreground: AppColors.textPrimary
    Material.background: AppColors.surface
    background: Rectangle { color: AppColors.surface; radius: 12; border.color: AppColors.divider }
    anchors.centerIn: Overlay.overlay
    width: 460
    title: root.form.billDialog.billDialogTitle

    contentItem: ColumnLayout {
        spacing: 8
        Label { objectName: "billLineText"; text: root.form.billDialog.billLineText; color: AppColors.textPrimary }
        Label {
            objectName: "billRemaining"
            text: root.form.billDialog.billRemainingText
            font.weight: Font.DemiBold
            color: root.form.billDialog.billRemainingSettled ? root.page.creditColour : root.page.amberColour
        }
        // The rows stand in a plain column, not in the dialog's layout: a row removed while the
        // dialog is closed (a post clears the bills) left the layout holding the dead row, and the
        // next opening crashed laying it out.
        Column {
            objectName: "billRows"
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.form.billDialog.bills
                delegate: RowLayout {
                    id: bill
                    required property int index
                    required property string billType
                    required property string name
                    required property string amountText
                    objectName: "billRow"
                    width: parent ? parent.width : 0
                    spacing: 6
                    // The type takes the width of its longest entry ("On Account"), the name and the
                    // amount share the rest: sharing it all by weights left the two fields a few pixels.
                    ComboBox {
                        objectName: "billTypeField"
                        font.pixelSize: 12
                        // The open list is sized to the field: in the window's larger font it cut "On Account".
                        popup.font.pixelSize: font.pixelSize
                        implicitContentWidthPolicy: ComboBox.WidestText
                        Layout.minimumWidth: implicitWidth
                        Layout.preferredWidth: implicitWidth
                        model: root.form.billDialog.billTypes
                        currentIndex: root.form.billDialog.billTypes.indexOf(bill.billType)
                        onActivated: function(i) { root.form.billDialog.setBillType(bill.index, root.form.billDialog.billTypes[i]) }
                    }
                    TextField {
                        objectName: "billNameField"
                        Layout.fillWidth: true
                        Layout.minimumWidth: 80
                        placeholderText: "Bill name / ref"
                        text: bill.name
                        onTextEdited: root.form.billDialog.setBillName(bill.index, text)
                    }
                    TextField {
                        objectName: "billAmountField"
                        Layout.minimumWidth: 90
                        Layout.preferredWidth: 110
                        placeholderText: "Amount"
                        horizontalAlignment: Text.AlignRight
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        text: bill.amountText
                        onTextEdited: {
                            const kept = root.form.lines.amountFieldText(text)
                            if (kept !== text)
                                text = kept
                            root.form.billDialog.setBillAmount(bill.index, kept)
                        }
                    }
                    ToolButton {
                        objectName: "billRemove"
                        contentItem: MaterialIcon { name: "close"; size: 18; color: root.page.redColour }
                        onClicked: root.form.billDialog.removeBill(bill.index)
                    }
                }
            }
        }
        Button {
            objectName: "addBill"
            flat: true
            text: "+  Add bill"
            onClicked: root.form.billDialog.addBill()
        }
    }

    footer: DialogButtonBox {
        Button { objectName: "billCancel"; text: "Cancel"; flat: true; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
        Button { objectName: "billDone"; text: "Done"; flat: true; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
    }
    onAccepted: root.form.billDialog.billsDone()
}
