pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The stock sheet of the item cards: every stock item with its HSN, unit and GST rates.
MobileFormPickerSheet {
    id: root
    objectName: "mobileStockSheet"
    required property MobileAddVoucherScreenState form
    title: "Pick item"
    hint: "Search name or HSN"
    emptyText: "No matching items"
    empty: form.stockSheet.empty
    model: form.stockSheet.shown
    onSearched: function(text) { form.stockSheet.filter(text) }

    function openFor(line) {
        form.invoice.openStockSheet(line)
        reset()
        open()
    }

    delegate: ItemDelegate {
        id: row
        required property int index
        required property string name
        required property string detail
        width: ListView.view.width
        onClicked: { root.form.invoice.pickStock(row.index); root.close() }
        contentItem: ColumnLayout {
            spacing: 0
            Label { Layout.fillWidth: true; text: row.name; elide: Text.ElideRight; color: AppColors.textPrimary }
            Label { objectName: "stockDetail"; text: row.detail; font.pixelSize: 12; color: AppColors.textSecondary }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppColors.divider }
    }
}
