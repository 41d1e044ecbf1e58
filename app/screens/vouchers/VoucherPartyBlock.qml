pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The party details: registration type and place of supply, bill to, and ship to unless it is the
// same (copied at the tick and at a ledger pick only).
ColumnLayout {
    id: root
    required property AddVoucherScreenState form
    objectName: "partyBlock"
    Layout.fillWidth: true
    spacing: 8

    component SubHead: Label {
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: AppColors.textPrimary
        Layout.topMargin: 4
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label { text: "GST reg type"; font.pixelSize: 11; color: AppColors.textSecondary }
            ComboBox {
                objectName: "gstRegTypeCombo"
                Layout.fillWidth: true
                model: root.form.details.gstRegTypeLabels
                currentIndex: root.form.details.gstRegTypeValues.indexOf(root.form.details.gstRegType)
                onActivated: function(i) { root.form.details.gstRegType = root.form.details.gstRegTypeValues[i] }
            }
        }
        VoucherPlaceOfSupplyField { objectName: "partyPlaceOfSupply"; form: root.form }
    }
    SubHead { text: "Bill to" }
    VoucherFormField { form: root.form; key: "buyerName"; label: "Buyer name" }
    VoucherFormField { form: root.form; key: "buyerAddress"; label: "Address"; lines: 2 }
    VoucherFormField { form: root.form; key: "buyerGstin"; label: "GSTIN / UIN" }
    CheckBox {
        objectName: "shipSameAsBill"
        text: "Ship to same as Bill to"
        checked: root.form.details.shipSameAsBill
        onToggled: root.form.details.shipSameAsBill = checked
    }
    ColumnLayout {
        objectName: "shipToFields"
        visible: !root.form.details.shipSameAsBill
        Layout.fillWidth: true
        spacing: 8
        SubHead { text: "Ship to" }
        VoucherFormField { form: root.form; key: "shipToName"; label: "Consignee name" }
        VoucherFormField { form: root.form; key: "shipToAddress"; label: "Address"; lines: 2 }
        VoucherFormField { form: root.form; key: "shipToGstin"; label: "GSTIN / UIN" }
    }
}
