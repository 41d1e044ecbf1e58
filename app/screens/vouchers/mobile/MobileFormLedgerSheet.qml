pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The ledger sheet of every ledger field: name, parent group and a "Bill-wise" tag per row.
MobileFormPickerSheet {
    id: root
    objectName: "mobileLedgerSheet"
    required property MobileAddVoucherScreenState form
    title: form.ledgerSheet.title
    hint: "Search"
    emptyText: "No match"
    empty: form.ledgerSheet.empty
    model: form.ledgerSheet.shown
    onSearched: function(text) { form.ledgerSheet.filter(text) }

    function openFor(slot) {
        form.openLedgerSheet(slot)
        reset()
        open()
    }

    delegate: ItemDelegate {
        id: row
        required property int index
        required property string name
        required property string parentGroup
        required property bool billWise
        width: ListView.view.width
        onClicked: { root.form.pickLedger(row.index); root.close() }
        contentItem: RowLayout {
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label { Layout.fillWidth: true; text: row.name; elide: Text.ElideRight; color: AppColors.textPrimary }
                Label { text: row.parentGroup; font.pixelSize: 12; color: AppColors.textSecondary }
            }
            MobileFormPill { visible: row.billWise; text: "Bill-wise"; tint: AppColors.infoFg }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppColors.divider }
    }
}
