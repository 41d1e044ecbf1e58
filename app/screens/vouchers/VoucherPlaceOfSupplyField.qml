pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The place of supply: the states and union territories, and the party's own name for one outside
// them. Both places on the form edit the one value.
ColumnLayout {
    id: root
    required property AddVoucherScreenState form
    Layout.fillWidth: true
    spacing: 2
    RowLayout {
        spacing: 4
        MaterialIcon { name: "location_on"; size: 14; color: AppColors.textSecondary }
        Label { text: "Place of supply"; font.pixelSize: 11; color: AppColors.textSecondary }
    }
    ComboBox {
        objectName: "placeOfSupplyCombo"
        Layout.fillWidth: true
        model: root.form.invoice.placeOfSupplyOptions
        displayText: currentIndex >= 0 ? currentText : ""
        currentIndex: root.form.invoice.placeOfSupplyOptions.indexOf(root.form.invoice.placeOfSupply)
        onActivated: function(i) { root.form.invoice.placeOfSupply = root.form.invoice.placeOfSupplyOptions[i] }
    }
}
