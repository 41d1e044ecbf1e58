pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One stock line of the item table: the item field with its suggestions, the godown, quantity,
// rate, GST, amount and status, the remove button, and the HSN and unit tags of a chosen item.
ColumnLayout {
    id: root
    required property AddVoucherScreenState form
    required property Item page
    required property int index
    required property string stockItemName
    required property bool hasStockItem
    required property int godownIndex
    required property string quantityText
    required property string rateText
    required property string gstText
    required property string amountText
    required property bool ready
    required property string statusText
    required property string hsn
    required property string unit
    required property bool removable
    // The heading's column shares: 5, 3, 2, 2, 2, 2, 2 and 28 for the cross.
    required property real unitWidth
    objectName: "itemRow_" + index
    spacing: 2
    // A chosen or filled item shows its name; typing keeps the text it set.
    onStockItemNameChanged: if (itemField.text !== stockItemName) itemField.text = stockItemName

    component NumberCell: TextField {
        id: cell
        property string value
        signal edited(string text)
        horizontalAlignment: Text.AlignRight
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        Component.onCompleted: text = value
        onValueChanged: if (text !== value) text = value
        onTextEdited: {
            const kept = root.form.items.quantityFieldText(text)
            if (kept !== text)
                text = kept
            cell.edited(kept)
        }
    }
    component ValueCell: Label {
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideRight
        maximumLineCount: 1
        color: AppColors.textPrimary
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        TextField {
            id: itemField
            objectName: "itemNameField"
            Layout.preferredWidth: root.unitWidth * 5
            placeholderText: "Item name / HSN"
            leftPadding: 30
            Component.onCompleted: text = root.stockItemName
            MaterialIcon { x: 6; anchors.verticalCenter: parent.verticalCenter; name: "inventory_2"; size: 16; color: AppColors.textSecondary }
            onTextEdited: {
                root.form.items.typeItemName(root.index, text)
                root.form.items.suggestStockItems(text)
                suggestions.open()
            }
            onActiveFocusChanged: if (activeFocus) { root.form.items.suggestStockItems(text); suggestions.open() }
            Popup {
                id: suggestions
                objectName: "stockSuggestions"
                font.capitalization: Font.MixedCase
                Material.theme: AppBrightness.dark ? Material.Dark : Material.Light
                Material.foreground: AppColors.textPrimary
                Material.background: AppColors.surface
                // Nothing to offer draws no empty box.
                background: Rectangle { visible: list.count > 0; color: AppColors.surface; radius: 6; border.color: AppColors.divider }
                y: itemField.height
                width: 420
                height: Math.min(260, list.contentHeight + 8)
                padding: 4
                closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                ListView {
                    id: list
                    anchors.fill: parent
                    clip: true
                    model: root.form.items.stockSuggestions
                    ScrollBar.vertical: ScrollBar {}
                    delegate: ItemDelegate {
                        id: match
                        required property int index
                        required property string name
                        required property string detail
                        objectName: "stockSuggestion_" + name
                        width: ListView.view.width
                        contentItem: ColumnLayout {
                            spacing: 0
                            Label { text: match.name; color: AppColors.textPrimary; elide: Text.ElideRight; Layout.fillWidth: true }
                            Label { text: match.detail; font.pixelSize: 11; color: AppColors.textSecondary; elide: Text.ElideRight; Layout.fillWidth: true }
                        }
                        onClicked: {
                            root.form.items.chooseStockItem(root.index, match.index)
                            suggestions.close()
                        }
                    }
                }
            }
        }
        ComboBox {
            id: godown
            objectName: "itemGodown"
            Layout.preferredWidth: root.unitWidth * 3
            // Drawn as the row's fields beside it: flat, its text on the same line, an underline
            // that takes the accent while it has focus.
            Layout.preferredHeight: itemField.height
            flat: true
            topInset: 0
            bottomInset: 0
            topPadding: itemField.topPadding
            bottomPadding: itemField.bottomPadding
            leftPadding: 0
            enabled: root.hasStockItem && root.form.items.godownNames.length > 0
            model: root.form.items.godownNames
            currentIndex: root.godownIndex
            displayText: currentIndex >= 0 ? currentText : (root.form.items.godownNames.length === 0 ? "No godown" : "Godown")
            onActivated: function(i) { root.form.items.setItemGodown(root.index, i) }
            contentItem: Label {
                objectName: "itemGodownText"
                text: godown.displayText
                font: godown.font
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                color: godown.enabled && godown.currentIndex >= 0 ? AppColors.textPrimary : AppColors.textSecondary
            }
            background: Item {
                implicitWidth: 120
                Rectangle {
                    width: parent.width
                    y: godown.height - height - godown.bottomPadding + 8
                    height: godown.activeFocus || godown.hovered ? 2 : 1
                    color: godown.activeFocus ? godown.Material.accentColor
                                              : godown.hovered ? godown.Material.primaryTextColor : godown.Material.hintTextColor
                }
            }
        }
        NumberCell {
            objectName: "itemQty"
            Layout.preferredWidth: root.unitWidth * 2
            placeholderText: "Qty"
            value: root.quantityText
            onEdited: function(kept) { root.form.items.setItemQuantity(root.index, kept) }
        }
        NumberCell {
            objectName: "itemRate"
            Layout.preferredWidth: root.unitWidth * 2
            placeholderText: "Rate"
            value: root.rateText
            onEdited: function(kept) { root.form.items.setItemRate(root.index, kept) }
        }
        ValueCell { objectName: "itemGst"; Layout.preferredWidth: root.unitWidth * 2; text: root.gstText }
        ValueCell { objectName: "itemAmount"; Layout.preferredWidth: root.unitWidth * 2; text: root.amountText; font.weight: Font.Bold }
        Item {
            Layout.preferredWidth: root.unitWidth * 2
            implicitHeight: 24
            VoucherSmallPill {
                objectName: "itemStatus"
                anchors.centerIn: parent
                text: root.statusText
                colour: root.ready ? root.page.creditColour : root.page.amberColour
                border.width: 1
                border.color: Qt.rgba(colour.r, colour.g, colour.b, 0.35)
            }
        }
        ToolButton {
            objectName: "itemRemove"
            Layout.preferredWidth: 28
            enabled: root.removable
            contentItem: MaterialIcon { name: "close"; size: 16; color: root.page.redColour; opacity: parent.enabled ? 1 : 0.35 }
            ToolTip.visible: hovered
            ToolTip.text: "Remove line"
            onClicked: root.form.items.removeItemLine(root.index)
        }
    }
    RowLayout {
        visible: root.hasStockItem
        spacing: 6
        VoucherSmallPill { objectName: "itemHsnTag"; visible: root.hsn.length > 0; text: "HSN " + root.hsn; colour: root.page.debitColour }
        VoucherSmallPill {
            objectName: "itemUnitTag"
            text: root.unit.length > 0 ? root.unit : "No unit"
            colour: root.unit.length > 0 ? AppColors.textSecondary : root.page.amberColour
        }
    }
    Rectangle { Layout.fillWidth: true; height: 1; color: AppColors.divider }
}
