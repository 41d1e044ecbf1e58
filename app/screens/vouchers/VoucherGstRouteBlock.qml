pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The GST route: CGST with SGST within the state or IGST between states, the tax preview, the tax
// ledgers of the route and the round-off switch with its ledger.
ColumnLayout {
    id: root
    required property AddVoucherScreenState form
    objectName: "gstRouteBlock"
    Layout.fillWidth: true
    spacing: 8

    component ReadOnlyField: Rectangle {
        id: box
        property string icon
        property string label
        property string value
        Layout.fillWidth: true
        implicitHeight: 48
        radius: 8
        color: AppColors.background
        border.color: AppColors.divider
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 8
            MaterialIcon { name: box.icon; size: 18; color: AppColors.textSecondary }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label { text: box.label; font.pixelSize: 10; color: AppColors.textSecondary }
                Label { objectName: "readOnlyValue"; text: box.value; color: AppColors.textPrimary; font.weight: Font.DemiBold; elide: Text.ElideRight; Layout.fillWidth: true }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        ReadOnlyField { objectName: "gstLedgerRoute"; icon: "call_split"; label: "GST ledger route"; value: root.form.gst.gstRouteText }
        ReadOnlyField { objectName: "taxBreakupPreview"; icon: "calculate"; label: "Tax breakup preview"; value: root.form.gst.taxPreviewText }
    }
    RowLayout {
        visible: root.form.gst.intraState
        Layout.fillWidth: true
        spacing: 10
        VoucherSlotLedgerPicker { form: root.form; slot: "cgst"; label: "CGST ledger"; value: root.form.gst.cgstLedgerName }
        VoucherSlotLedgerPicker { form: root.form; slot: "sgst"; label: "SGST ledger"; value: root.form.gst.sgstLedgerName }
    }
    VoucherSlotLedgerPicker {
        visible: !root.form.gst.intraState
        form: root.form
        slot: "igst"
        label: "IGST ledger"
        value: root.form.gst.igstLedgerName
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        Switch {
            objectName: "roundOffSwitch"
            text: "Round off"
            checked: root.form.gst.roundOff
            onToggled: root.form.gst.roundOff = checked
        }
        VoucherSlotLedgerPicker {
            visible: root.form.gst.roundOff
            form: root.form
            slot: "roundOff"
            label: "Round Off ledger"
            value: root.form.gst.roundOffLedgerName
        }
    }
}
