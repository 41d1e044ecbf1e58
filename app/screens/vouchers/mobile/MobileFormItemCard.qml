pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One item line of the phone's invoice: the stock item picked from the sheet, its HSN, unit and GST
// tags, the godown (or the note for an item without a unit), quantity, rate and amount.
Rectangle {
    id: root
    required property MobileAddVoucherScreenState form
    required property int index
    required property string stockItemName
    required property bool hasStockItem
    required property int godownIndex
    required property string quantityText
    required property string rateText
    required property string gstText
    required property string amountText
    required property string hsn
    required property string unit
    required property bool removable
    signal stockRequested(int line)

    objectName: "itemCard" + index
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 16
    radius: 10
    color: AppColors.background
    border.color: AppColors.divider

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            ItemDelegate {
                objectName: "pickItem"
                Layout.fillWidth: true
                padding: 4
                onClicked: root.stockRequested(root.index)
                contentItem: RowLayout {
                    MaterialIcon { name: "inventory_2"; size: 20; color: AppColors.textSecondary }
                    Label {
                        Layout.fillWidth: true
                        text: root.hasStockItem ? root.stockItemName : "Pick item"
                        font.bold: root.hasStockItem
                        color: root.hasStockItem ? AppColors.textPrimary : AppColors.textSecondary
                        elide: Text.ElideRight
                    }
                    MaterialIcon { name: "arrow_drop_down"; color: AppColors.textSecondary }
                }
            }
            ToolButton {
                objectName: "removeItem"
                enabled: root.removable
                contentItem: MaterialIcon { name: "close"; size: 18; color: enabled ? AppColors.dangerFg : AppColors.divider }
                onClicked: root.form.invoice.removeItem(root.index)
            }
        }
        Flow {
            Layout.fillWidth: true
            visible: root.hasStockItem
            spacing: 6
            MobileFormPill { visible: root.hsn !== ""; text: "HSN " + root.hsn; tint: AppColors.textSecondary }
            MobileFormPill {
                text: root.unit === "" ? "No unit" : root.unit
                tint: root.unit === "" ? AppColors.warningFg : AppColors.textSecondary
            }
            MobileFormPill { text: root.gstText; tint: AppColors.successFg }
        }
        Label {
            visible: root.hasStockItem && root.unit === ""
            Layout.fillWidth: true
            text: "No base unit - will post as accounting line only."
            font.italic: true
            font.pixelSize: 12
            color: AppColors.warningFg
            wrapMode: Text.WordWrap
        }
        ComboBox {
            objectName: "godownBox"
            visible: root.hasStockItem && root.unit !== ""
            Layout.fillWidth: true
            enabled: root.form.invoice.godownNames.length > 0
            model: root.form.invoice.godownNames
            currentIndex: root.godownIndex
            displayText: currentIndex < 0 ? root.form.invoice.godownLabel : currentText
            onActivated: function(i) { root.form.invoice.setGodown(root.index, i) }
        }
        RowLayout {
            Layout.fillWidth: true
            TextField {
                objectName: "itemQty"
                Layout.fillWidth: true
                placeholderText: "Qty"
                horizontalAlignment: TextInput.AlignRight
                text: root.quantityText
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                onTextEdited: {
                    const kept = root.form.invoice.setQuantity(root.index, text)
                    if (kept !== text)
                        text = kept
                }
            }
            TextField {
                objectName: "itemRate"
                Layout.fillWidth: true
                placeholderText: "Rate"
                horizontalAlignment: TextInput.AlignRight
                text: root.rateText
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                onTextEdited: {
                    const kept = root.form.invoice.setRate(root.index, text)
                    if (kept !== text)
                        text = kept
                }
            }
            Label {
                Layout.preferredWidth: 90
                horizontalAlignment: Text.AlignRight
                text: root.amountText
                font.bold: true
                color: AppColors.textPrimary
            }
        }
    }
}
