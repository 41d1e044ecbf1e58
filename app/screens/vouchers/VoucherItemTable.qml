pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The invoice's item table: the heading, one row per stock line, the line buttons and the direct
// amount box for an invoice without items.
ColumnLayout {
    id: root
    required property AddVoucherScreenState form
    required property Item page
    // Columns share the width by 5, 3, 2, 2, 2, 2, 2, beside the 28 of the crosses and the gaps.
    readonly property real unitWidth: Math.max(24, (width - 28 - 7 * 6) / 18)
    // The rows follow the width given; they never ask for one.
    Layout.fillWidth: true
    Layout.preferredWidth: 0
    Layout.minimumWidth: 0
    spacing: 6

    component ColHead: Label {
        property bool alignRight: false
        font.pixelSize: 10
        font.weight: Font.Bold
        color: AppColors.textSecondary
        horizontalAlignment: alignRight ? Text.AlignRight : Text.AlignLeft
        elide: Text.ElideRight
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        ColHead { text: "Name of item / HSN"; Layout.preferredWidth: root.unitWidth * 5 }
        ColHead { text: "Godown"; Layout.preferredWidth: root.unitWidth * 3 }
        ColHead { text: "Qty"; alignRight: true; Layout.preferredWidth: root.unitWidth * 2 }
        ColHead { text: "Rate"; alignRight: true; Layout.preferredWidth: root.unitWidth * 2 }
        ColHead { text: "GST"; alignRight: true; Layout.preferredWidth: root.unitWidth * 2 }
        ColHead { text: "Amount"; alignRight: true; Layout.preferredWidth: root.unitWidth * 2 }
        ColHead { text: "Status"; Layout.preferredWidth: root.unitWidth * 2; horizontalAlignment: Text.AlignHCenter }
        Item { Layout.preferredWidth: 28 }
    }
    Rectangle { Layout.fillWidth: true; height: 1; color: AppColors.divider }
    Repeater {
        // Rows only while the table is shown: a layout that is hidden keeps the rows a reset deleted
        // and reads them when it is shown again (Qt 6.4).
        model: root.form.inventoryMode ? root.form.items.itemLines : null
        delegate: VoucherItemRow {
            form: root.form
            page: root.page
            unitWidth: root.unitWidth
            Layout.fillWidth: true
        }
    }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        Button {
            objectName: "addItemLine"
            text: "Add line"
            flat: true
            icon.source: ""
            onClicked: root.form.items.addItemLine()
            Material.foreground: root.page.debitColour
        }
        Button {
            objectName: "duplicateItemLine"
            text: "Duplicate line"
            flat: true
            enabled: root.form.items.canDuplicateItemLine
            onClicked: root.form.items.duplicateLastItemLine()
        }
        Button {
            objectName: "removeItemLine"
            text: "Remove line"
            flat: true
            enabled: root.form.items.canRemoveItemLine
            onClicked: root.form.items.removeLastItemLine()
            Material.foreground: root.page.redColour
        }
    }
    VoucherDirectAmountBox { form: root.form; page: root.page; Layout.fillWidth: true }
}
