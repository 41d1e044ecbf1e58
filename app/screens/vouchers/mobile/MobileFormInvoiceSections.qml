pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The invoice's sections of the phone form: "Items", "Additional ledgers", "Taxes", "Dispatch" and
// "Party details".
ColumnLayout {
    id: root
    required property MobileAddVoucherScreenState form
    signal ledgerRequested(string slot)
    signal stockRequested(int line)
    signal lrDateRequested()
    Layout.fillWidth: true
    spacing: 10

    component Kv: RowLayout {
        id: kv
        required property var modelData
        Layout.fillWidth: true
        Label { Layout.fillWidth: true; text: kv.modelData.label; font.pixelSize: 12; font.bold: kv.modelData.bold; color: AppColors.textSecondary }
        Label { text: kv.modelData.value; font.pixelSize: 13; font.bold: kv.modelData.bold; color: kv.modelData.tax ? AppColors.successFg : AppColors.textPrimary }
    }
    component Field: TextField {
        id: field
        required property string key
        required property string label
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        placeholderText: field.label
        text: root.form.details.fields[field.key] ?? ""
        onTextEdited: root.form.details.setField(field.key, text)
    }

    MobileFormSection {
        objectName: "section_items"
        badge: "2"
        title: "Items"
        subtitle: root.form.invoice.itemsSubtitle
        open: root.form.sectionsOpen.items === true
        onToggled: root.form.toggleSection("items")
        MobileFormSubBox {
            title: "Add by Item"
            subtitle: root.form.invoice.byItemSubtitle
            open: root.form.sectionsOpen.byItem === true
            onToggled: root.form.toggleSection("byItem")
            Repeater {
                model: root.form.invoice.items
                delegate: MobileFormItemCard {
                    form: root.form
                    onStockRequested: function(line) { root.stockRequested(line) }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Button { Layout.fillWidth: true; text: "Add item"; flat: true; onClicked: root.form.invoice.addItem() }
                Button { Layout.fillWidth: true; text: "Duplicate"; flat: true; enabled: root.form.invoice.canDuplicate; onClicked: root.form.invoice.duplicateItem() }
            }
        }
        MobileFormSubBox {
            title: "Add by Amount"
            icon: "receipt"
            subtitle: root.form.invoice.byAmountSubtitle
            open: root.form.sectionsOpen.byAmount === true
            onToggled: root.form.toggleSection("byAmount")
            TextField {
                objectName: "directAmount"
                Layout.fillWidth: true
                placeholderText: "Taxable amount"
                text: root.form.invoice.directAmountText
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                onTextEdited: { const kept = root.form.invoice.setDirectAmount(text); if (kept !== text) text = kept }
            }
        }
    }

    MobileFormSection {
        objectName: "section_charges"
        badge: "3"
        title: "Additional ledgers"
        subtitle: root.form.invoice.ledgersSubtitle
        open: root.form.sectionsOpen.charges === true
        onToggled: root.form.toggleSection("charges")
        Label { Layout.fillWidth: true; text: root.form.invoice.chargesHint; wrapMode: Text.WordWrap; font.pixelSize: 12; color: AppColors.textSecondary }
        Repeater {
            model: root.form.invoice.charges
            delegate: MobileFormChargeCard {
                form: root.form
                onLedgerRequested: function(line) { root.ledgerRequested("charge:" + line) }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Button { Layout.fillWidth: true; text: "Add Dr line"; flat: true; onClicked: root.form.invoice.addCharge(true) }
            Button { Layout.fillWidth: true; text: "Add Cr line"; flat: true; onClicked: root.form.invoice.addCharge(false) }
        }
    }

    MobileFormSection {
        objectName: "section_taxes"
        badge: "4"
        title: "Taxes"
        subtitle: root.form.details.taxSubtitle
        open: root.form.sectionsOpen.taxes === true
        onToggled: root.form.toggleSection("taxes")
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: taxColumn.implicitHeight + 16
            radius: 10
            color: "transparent"
            border.color: AppColors.divider
            ColumnLayout {
                id: taxColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 8
                Repeater {
                    model: root.form.details.taxRows
                    delegate: Kv {}
                }
                RowLayout {
                    Layout.fillWidth: true
                    MobileFormPill {
                        text: root.form.details.intraState ? "Intra-state" : "Inter-state"
                        tint: root.form.details.intraState ? AppColors.infoFg : AppColors.warningFg
                    }
                    MobileFormPill { text: root.form.details.placeTag; tint: AppColors.textSecondary }
                    Item { Layout.fillWidth: true }
                    Label { text: "Round"; color: AppColors.textSecondary }
                    Switch {
                        objectName: "roundSwitch"
                        checked: root.form.details.roundOff
                        onToggled: root.form.details.roundOff = checked
                    }
                }
            }
        }
        MobileFormLedgerField {
            visible: root.form.details.intraState
            label: "CGST ledger"
            ledgerName: root.form.ledgerFields.cgst.name
            billWise: root.form.ledgerFields.cgst.billWise
            onClicked: root.ledgerRequested("cgst")
        }
        MobileFormLedgerField {
            visible: root.form.details.intraState
            label: "SGST ledger"
            ledgerName: root.form.ledgerFields.sgst.name
            billWise: root.form.ledgerFields.sgst.billWise
            onClicked: root.ledgerRequested("sgst")
        }
        MobileFormLedgerField {
            visible: !root.form.details.intraState
            label: "IGST ledger"
            ledgerName: root.form.ledgerFields.igst.name
            billWise: root.form.ledgerFields.igst.billWise
            onClicked: root.ledgerRequested("igst")
        }
        MobileFormLedgerField {
            visible: root.form.details.roundOff
            label: "Round Off ledger"
            ledgerName: root.form.ledgerFields.roundOff.name
            billWise: root.form.ledgerFields.roundOff.billWise
            onClicked: root.ledgerRequested("roundOff")
        }
    }

    MobileFormSection {
        objectName: "section_dispatch"
        badge: "5"
        title: "Dispatch"
        subtitle: root.form.details.dispatchSubtitle
        open: root.form.sectionsOpen.dispatch === true
        onToggled: root.form.toggleSection("dispatch")
        RowLayout { Field { key: "deliveryNote"; label: "Delivery note" } Field { key: "dispatchDoc"; label: "Dispatch doc" } }
        RowLayout { Field { key: "via"; label: "Via" } Field { key: "destination"; label: "Destination" } }
        RowLayout { Field { key: "carrier"; label: "Carrier" } Field { key: "ladingNo"; label: "LR / BL no" } }
        RowLayout {
            ItemDelegate {
                objectName: "lrDateTile"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                onClicked: root.lrDateRequested()
                contentItem: RowLayout {
                    Label { Layout.fillWidth: true; text: root.form.details.lrDateText; color: AppColors.textPrimary }
                    ToolButton {
                        visible: root.form.details.hasLrDate
                        contentItem: MaterialIcon { name: "close"; size: 16; color: AppColors.textSecondary }
                        onClicked: root.form.details.clearLrDate()
                    }
                }
            }
            Field { key: "vehicleNo"; label: "Vehicle no" }
        }
    }

    MobileFormSection {
        objectName: "section_party"
        badge: "6"
        title: "Party details"
        subtitle: root.form.details.partySubtitle
        open: root.form.sectionsOpen.party === true
        onToggled: root.form.toggleSection("party")
        RowLayout {
            ComboBox {
                objectName: "gstRegBox"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                model: root.form.details.gstRegTypes
                currentIndex: root.form.details.gstRegTypes.indexOf(root.form.details.gstRegType)
                onActivated: function(i) { root.form.details.gstRegType = root.form.details.gstRegTypes[i] }
            }
            ComboBox {
                objectName: "placeBox"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                model: root.form.details.placeOptions
                currentIndex: root.form.details.placeIndex
                displayText: currentIndex < 0 ? "Place of supply" : currentText
                onActivated: function(i) { root.form.details.setPlaceOfSupply(root.form.details.placeOptions[i]) }
            }
        }
        Label { text: "Bill to"; font.pixelSize: 12; font.weight: Font.ExtraBold; font.letterSpacing: 0.3; color: AppColors.textSecondary }
        RowLayout { Field { key: "buyerName"; label: "Buyer name"; Layout.preferredWidth: 3 } Field { key: "buyerGstin"; label: "GSTIN"; Layout.preferredWidth: 2 } }
        Field { key: "buyerAddress"; label: "Address" }
        CheckBox {
            objectName: "shipSame"
            text: "Ship to same as Bill to"
            checked: root.form.details.shipSameAsBill
            onToggled: root.form.details.shipSameAsBill = checked
        }
        ColumnLayout {
            visible: !root.form.details.shipSameAsBill
            Layout.fillWidth: true
            Label { text: "Ship to"; font.pixelSize: 12; font.weight: Font.ExtraBold; font.letterSpacing: 0.3; color: AppColors.textSecondary }
            RowLayout { Field { key: "consigneeName"; label: "Consignee name"; Layout.preferredWidth: 3 } Field { key: "consigneeGstin"; label: "GSTIN"; Layout.preferredWidth: 2 } }
            Field { key: "consigneeAddress"; label: "Address" }
        }
    }
}
