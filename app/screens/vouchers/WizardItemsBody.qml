pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zuvo

// The wizard's items step: stock lines in a table with the item line dialog, or the amount-only card.
ColumnLayout {
    id: root
    objectName: "wizardItemsBody"
    required property WizardItemsPart part
    spacing: 14

    readonly property int wNo: 40
    readonly property int wGodown: 150
    readonly property int wQty: 84
    readonly property int wUnit: 56
    readonly property int wRate: 96
    readonly property int wGst: 64
    readonly property int wAmount: 112
    readonly property int wMenu: 36

    WizardItemDialog { id: itemDialog; part: root.part }
    WizardSearchSheet {
        id: godownSheet
        property int line: -1
        onPicked: function(item) { root.part.setLineGodown(line, item) }
    }

    RowLayout {
        spacing: 8
        WizardPill {
            objectName: "pillStockItems"
            text: "Stock items"
            selected: !root.part.amountOnly
            onTapped: root.part.amountOnly = false
        }
        WizardPill {
            objectName: "pillAmountOnly"
            text: "Amount only"
            selected: root.part.amountOnly
            onTapped: root.part.amountOnly = true
        }
        WizardText {
            Layout.leftMargin: 6
            text: "Service or lump-sum bill? Switch to amount only — no stock item needed."
            size: 12
            color: AppColors.current.voucherInkSoft
        }
    }

    // Amount-only card.
    Rectangle {
        objectName: "amountOnlyCard"
        visible: root.part.amountOnly
        Layout.fillWidth: true
        implicitHeight: amountColumn.implicitHeight + 28
        radius: 12
        border.color: AppColors.current.voucherBorder
        ColumnLayout {
            id: amountColumn
            anchors.fill: parent
            anchors.margins: 14
            spacing: 10
            WizardText { text: "Invoice amount"; weight: Font.DemiBold }
            RowLayout {
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    WizardText {
                        text: "Amount (before GST)"
                        size: 11
                        color: root.part.directAmountFlagged ? AppColors.current.voucherError : AppColors.current.voucherInkSoft
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 36
                        radius: 8
                        color: root.part.directAmountFlagged ? AppColors.current.voucherErrorFill : "white"
                        border.color: root.part.directAmountFlagged ? AppColors.current.voucherError : AppColors.current.voucherFieldBorder
                        WizardInlineNumber {
                            objectName: "directAmountField"
                            anchors.fill: parent
                            horizontalAlignment: Text.AlignLeft
                            value: root.part.directAmountText
                            onEdited: function(text) { root.part.setDirectAmount(text) }
                        }
                    }
                }
                ColumnLayout {
                    Layout.preferredWidth: 180
                    WizardText { text: "GST rate"; size: 11; color: AppColors.current.voucherInkSoft }
                    Rectangle {
                        objectName: "directGstRateField"
                        Layout.fillWidth: true
                        implicitHeight: 36
                        radius: 8
                        border.color: AppColors.current.voucherFieldBorder
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 6
                            WizardText { Layout.fillWidth: true; text: root.part.directGstRateText }
                            MaterialIcon { name: "arrow_drop_down"; size: 18; color: AppColors.current.voucherMuted }
                        }
                        MouseArea { anchors.fill: parent; onClicked: rateSheet.showStrings("GST rate", root.part.directGstRates) }
                    }
                }
            }
        }
        WizardSearchSheet {
            id: rateSheet
            onPickedText: function(text) { root.part.setDirectGstRate(text) }
        }
    }

    // Stock lines table.
    WizardTableBox {
        id: table
        objectName: "itemsTable"
        visible: !root.part.amountOnly
        Layout.fillWidth: true
        RowLayout {
            objectName: "itemsHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.preferredHeight: 34
            WizardCellText { isHeader: true; text: "#"; Layout.preferredWidth: root.wNo }
            WizardCellText { isHeader: true; text: "Item / HSN"; Layout.fillWidth: true }
            WizardCellText { isHeader: true; text: "Godown"; Layout.preferredWidth: root.wGodown }
            WizardCellText { isHeader: true; text: "Qty"; alignRight: true; Layout.preferredWidth: root.wQty }
            WizardCellText { isHeader: true; text: "Unit"; Layout.preferredWidth: root.wUnit; Layout.leftMargin: 8 }
            WizardCellText { isHeader: true; text: "Rate"; alignRight: true; Layout.preferredWidth: root.wRate }
            WizardCellText { isHeader: true; text: "GST %"; alignRight: true; Layout.preferredWidth: root.wGst }
            WizardCellText { isHeader: true; text: "Amount"; alignRight: true; Layout.preferredWidth: root.wAmount }
            Item { Layout.preferredWidth: root.wMenu }
        }
        Repeater {
            model: root.part.lines
            delegate: Rectangle {
                id: row
                required property int index
                required property string number
                required property string itemName
                required property bool hasItem
                required property string hsnText
                required property string godownName
                required property bool hasGodown
                required property string qtyText
                required property string unitText
                required property string rateText
                required property string gstText
                required property string amount
                required property bool flagged
                required property bool itemFlagged
                required property bool godownFlagged
                required property bool odd
                objectName: "itemRow" + index
                Layout.fillWidth: true
                implicitHeight: 50
                color: flagged ? AppColors.current.voucherErrorFill : odd ? AppColors.current.voucherRowFill : "white"
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    WizardCellText { objectName: "itemNo"; text: row.number; Layout.preferredWidth: root.wNo; color: AppColors.current.voucherMuted }
                    Column {
                        Layout.fillWidth: true
                        WizardText {
                            objectName: "itemName"
                            width: parent.width
                            elide: Text.ElideRight
                            text: row.itemName
                            weight: Font.Bold
                            color: row.itemFlagged ? AppColors.current.voucherError : row.hasItem ? AppColors.current.voucherInk : AppColors.current.voucherFaint
                        }
                        Row {
                            WizardText { text: "HSN "; size: 11; color: AppColors.current.voucherMuted }
                            WizardText { objectName: "itemHsn"; text: row.hsnText; size: 11; mono: true; color: AppColors.current.voucherMuted }
                        }
                        TapHandler { onTapped: itemDialog.openFor(row.index) }
                    }
                    WizardText {
                        objectName: "itemGodown"
                        Layout.preferredWidth: root.wGodown
                        elide: Text.ElideRight
                        text: row.godownName
                        color: row.godownFlagged ? AppColors.current.voucherError : row.hasGodown ? AppColors.current.voucherInk : AppColors.current.voucherFaint
                        TapHandler {
                            onTapped: { godownSheet.line = row.index; godownSheet.show("Godown", root.part.godownNames, []) }
                        }
                    }
                    WizardInlineNumber {
                        objectName: "itemQty"
                        Layout.preferredWidth: root.wQty
                        value: row.qtyText
                        onEdited: function(text) { root.part.setLineQty(row.index, text) }
                    }
                    WizardCellText { text: row.unitText; Layout.preferredWidth: root.wUnit; Layout.leftMargin: 8 }
                    WizardInlineNumber {
                        objectName: "itemRate"
                        Layout.preferredWidth: root.wRate
                        value: row.rateText
                        onEdited: function(text) { root.part.setLineRate(row.index, text) }
                    }
                    WizardCellText { objectName: "itemGst"; text: row.gstText; alignRight: true; Layout.preferredWidth: root.wGst }
                    WizardCellText {
                        objectName: "itemAmount"
                        text: row.amount
                        alignRight: true
                        cellWeight: Font.Bold
                        Layout.preferredWidth: root.wAmount
                    }
                    ToolButton {
                        objectName: "itemMenu"
                        Layout.preferredWidth: root.wMenu
                        ToolTip.visible: hovered
                        ToolTip.text: "Line actions"
                        contentItem: MaterialIcon { name: "more_vert"; size: 18; color: AppColors.current.voucherMuted }
                        onClicked: lineMenu.popup()
                        Menu {
                            id: lineMenu
                            MenuItem { text: "Edit item"; onTriggered: itemDialog.openFor(row.index) }
                            MenuItem {
                                text: "Remove line"
                                contentItem: WizardText { text: "Remove line"; color: AppColors.current.voucherError }
                                onTriggered: root.part.removeLine(row.index)
                            }
                        }
                    }
                }
            }
        }
        Rectangle {
            objectName: "addItemRow"
            Layout.fillWidth: true
            implicitHeight: 44
            color: "white"
            border.color: AppColors.current.voucherBadgeFill
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                spacing: 8
                MaterialIcon { name: "add"; size: 18; color: AppColors.current.voucherLink }
                WizardText { text: "Add item"; color: AppColors.current.voucherLink; weight: Font.DemiBold }
                WizardText { text: "item, godown, quantity and rate in one popup"; color: AppColors.current.voucherMuted; size: 12 }
                Item { Layout.fillWidth: true }
            }
            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: itemDialog.openFor(-1) }
        }
        WizardTableFoot {
            objectName: "itemsFoot"
            cornerRadius: table.innerRadius
            implicitHeight: 40
            color: AppColors.current.voucherCanvas
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12 + root.wMenu
                WizardText { objectName: "itemsCount"; text: root.part.countText; color: AppColors.current.voucherInkSoft; tabular: true }
                Item { Layout.fillWidth: true }
                WizardText { text: "Subtotal"; color: AppColors.current.voucherInkSoft }
                WizardText { objectName: "itemsSubtotal"; text: root.part.subtotalText; weight: Font.Bold; tabular: true }
            }
        }
    }

    WizardNoteStrip { Layout.fillWidth: true; text: root.part.noteText }
}
