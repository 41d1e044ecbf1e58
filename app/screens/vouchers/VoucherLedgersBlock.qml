pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The invoice's additional ledgers (freight, discount, TDS): a line adds to the bill on its adding
// side (Cr on a sales invoice, Dr on a purchase) and may count in the GST base; on the other side
// it is a deduction.
ColumnLayout {
    id: root
    required property AddVoucherScreenState form
    required property Item page
    objectName: "ledgersBlock"
    Layout.fillWidth: true
    spacing: 8

    Label {
        objectName: "chargesHint"
        text: root.form.charges.chargesHint
        font.pixelSize: 12
        color: AppColors.textSecondary
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }
    Repeater {
        // Rows only while shown: see VoucherItemTable.
        model: root.form.inventoryMode ? root.form.charges.chargeLines : null
        delegate: ColumnLayout {
            id: charge
            required property int index
            required property bool isDebit
            required property string ledgerName
            required property string amountText
            required property bool addsToBill
            required property bool includeInTaxable
            readonly property color sideColour: isDebit ? root.page.debitColour : root.page.creditColour
            objectName: "chargeRow_" + index
            Layout.fillWidth: true
            spacing: 2
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Rectangle {
                    objectName: "chargeSideToggle"
                    implicitWidth: 64
                    implicitHeight: 30
                    radius: 15
                    color: Qt.rgba(charge.sideColour.r, charge.sideColour.g, charge.sideColour.b, 0.12)
                    border.color: Qt.rgba(charge.sideColour.r, charge.sideColour.g, charge.sideColour.b, 0.4)
                    Label { anchors.centerIn: parent; text: charge.isDebit ? "Dr" : "Cr"; font.weight: Font.Bold; color: charge.sideColour }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.form.charges.setChargeSide(charge.index, !charge.isDebit)
                    }
                }
                VoucherSlotLedgerPicker {
                    form: root.form
                    slot: "charge"
                    row: charge.index
                    hint: "Ledger (freight, TDS, discount…)"
                    value: charge.ledgerName
                }
                TextField {
                    objectName: "chargeAmount"
                    Layout.preferredWidth: 150
                    placeholderText: "Amount"
                    horizontalAlignment: Text.AlignRight
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    readonly property string value: charge.amountText
                    Component.onCompleted: text = value
                    onValueChanged: if (text !== value) text = value
                    onTextEdited: {
                        const kept = root.form.items.quantityFieldText(text)
                        if (kept !== text)
                            text = kept
                        root.form.charges.setChargeAmount(charge.index, kept)
                    }
                }
                ToolButton {
                    objectName: "chargeRemove"
                    contentItem: MaterialIcon { name: "delete_outline"; size: 18; color: root.page.redColour }
                    ToolTip.visible: hovered
                    ToolTip.text: "Remove"
                    onClicked: root.form.charges.removeCharge(charge.index)
                }
            }
            CheckBox {
                objectName: "chargeIncludeInTaxable"
                visible: charge.addsToBill
                text: "Include in GST taxable base"
                checked: charge.includeInTaxable
                onToggled: root.form.charges.setChargeIncluded(charge.index, checked)
            }
        }
    }
    RowLayout {
        spacing: 8
        Button {
            objectName: "addChargeDr"
            text: "Add Dr line"
            flat: true
            Material.foreground: root.page.debitColour
            onClicked: root.form.charges.addCharge(true)
        }
        Button {
            objectName: "addChargeCr"
            text: "Add Cr line"
            flat: true
            Material.foreground: root.page.creditColour
            onClicked: root.form.charges.addCharge(false)
        }
    }
}
