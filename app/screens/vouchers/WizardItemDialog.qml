pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zuvo

// The item line dialog: a stock search until an item is chosen, then its godown, quantity and rate
// with the line amount. Confirming runs the part's checks in order; a failure keeps the dialog open.
Popup {
    id: root
    objectName: "wizardItemDialog"
    required property WizardItemsPart part
    readonly property WizardItemDialogState dialog: part.dialog
    font.capitalization: Font.MixedCase
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 620
    height: dialog.itemChosen ? column.implicitHeight + 40 : 520
    padding: 20
    background: Rectangle { color: "white"; radius: 14 }

    function openFor(index) {
        part.openDialog(index)
        open()
        if (!dialog.itemChosen)
            search.forceActiveFocus()
        else
            qty.forceActiveFocus()
    }
    function confirm() {
        const problem = part.confirmDialog()
        if (problem !== "") {
            MessageHelper.showError(problem)
            return
        }
        close()
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 12
        WizardText {
            objectName: "itemDialogTitle"
            text: root.dialog.editing ? "Edit item" : "Add item"
            size: 16
            weight: Font.DemiBold
        }
        // Search mode.
        Rectangle {
            visible: !root.dialog.itemChosen
            Layout.fillWidth: true
            implicitHeight: 38
            radius: 8
            color: AppColors.current.voucherCanvas
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 6
                MaterialIcon { name: "search"; size: 18; color: AppColors.current.voucherMuted }
                WizardBareInput {
                    id: search
                    objectName: "itemDialogSearch"
                    Layout.fillWidth: true
                    hint: "Search stock items…"
                    text: root.dialog.searchText
                    onTextEdited: root.dialog.searchText = text
                }
            }
        }
        Item {
            visible: !root.dialog.itemChosen
            Layout.fillWidth: true
            Layout.fillHeight: true
            WizardText {
                objectName: "itemDialogNoMatch"
                anchors.centerIn: parent
                visible: !root.dialog.hasMatches
                text: root.dialog.noMatchText
                color: AppColors.current.voucherMuted
            }
            ListView {
                objectName: "itemDialogMatches"
                anchors.fill: parent
                clip: true
                visible: root.dialog.hasMatches
                model: root.dialog.matches
                delegate: Rectangle {
                    id: match
                    required property int index
                    required property string label
                    required property string subtitle
                    width: ListView.view.width
                    height: 52
                    color: hover.hovered ? AppColors.current.voucherCanvas : "white"
                    HoverHandler { id: hover }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        spacing: 2
                        WizardText { text: match.label; weight: Font.DemiBold }
                        WizardText { text: match.subtitle; size: 11; color: AppColors.current.voucherMuted }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: { root.dialog.chooseMatch(match.index); qty.forceActiveFocus() }
                    }
                }
            }
        }
        // Item mode.
        Rectangle {
            visible: root.dialog.itemChosen
            Layout.fillWidth: true
            implicitHeight: 56
            radius: 10
            color: AppColors.current.voucherCanvas
            RowLayout {
                anchors.fill: parent
                anchors.margins: 10
                Column {
                    Layout.fillWidth: true
                    spacing: 2
                    WizardText { objectName: "itemDialogItem"; text: root.dialog.itemName; weight: Font.Bold }
                    WizardText { text: root.dialog.itemDetail; size: 11; mono: true; color: AppColors.current.voucherInkSoft }
                }
                WizardText {
                    objectName: "itemDialogChange"
                    text: "Change item"
                    color: AppColors.current.voucherLink
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: { root.dialog.changeItem(); search.forceActiveFocus() }
                    }
                }
            }
        }
        RowLayout {
            visible: root.dialog.itemChosen
            Layout.fillWidth: true
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                WizardText { text: "Godown"; size: 11; color: AppColors.current.voucherInkSoft }
                Rectangle {
                    objectName: "itemDialogGodown"
                    Layout.fillWidth: true
                    implicitHeight: 36
                    radius: 8
                    border.color: AppColors.current.voucherFieldBorder
                    ToolTip.visible: godownHover.hovered
                    ToolTip.text: "Pick a godown"
                    HoverHandler { id: godownHover }
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        anchors.rightMargin: 6
                        WizardText {
                            Layout.fillWidth: true
                            elide: Text.ElideRight
                            text: root.dialog.godownName !== "" ? root.dialog.godownName : "Select godown"
                            color: root.dialog.godownName !== "" ? AppColors.current.voucherInk : AppColors.current.voucherFaint
                        }
                        MaterialIcon { name: "arrow_drop_down"; size: 18; color: AppColors.current.voucherMuted }
                    }
                    MouseArea { anchors.fill: parent; onClicked: godownMenu.popup() }
                    Menu {
                        id: godownMenu
                        Repeater {
                            model: root.dialog.godownNames
                            MenuItem {
                                required property int index
                                required property string modelData
                                text: modelData
                                onTriggered: root.dialog.chooseGodown(index)
                            }
                        }
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: false
                Layout.preferredWidth: 150
                WizardText { text: root.dialog.qtyLabel; size: 11; color: AppColors.current.voucherInkSoft }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 36
                    radius: 8
                    border.color: AppColors.current.voucherFieldBorder
                    WizardInlineNumber {
                        id: qty
                        objectName: "itemDialogQty"
                        anchors.fill: parent
                        placeholderText: "0.000"
                        value: root.dialog.qtyText
                        onEdited: function(text) { root.dialog.qtyText = text }
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: false
                Layout.preferredWidth: 150
                WizardText { text: "Rate"; size: 11; color: AppColors.current.voucherInkSoft }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 36
                    radius: 8
                    border.color: AppColors.current.voucherFieldBorder
                    WizardInlineNumber {
                        objectName: "itemDialogRate"
                        anchors.fill: parent
                        placeholderText: "0.00"
                        value: root.dialog.rateText
                        onEdited: function(text) { root.dialog.rateText = text }
                    }
                }
            }
        }
        Rectangle {
            visible: root.dialog.itemChosen
            Layout.fillWidth: true
            implicitHeight: 38
            radius: 8
            color: AppColors.current.voucherLinkSoft
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                WizardText { text: "Line amount"; color: AppColors.current.voucherLink; weight: Font.DemiBold }
                WizardText { text: root.dialog.lineAmountFormula; color: AppColors.current.voucherInkSoft; tabular: true }
                Item { Layout.fillWidth: true }
                WizardText {
                    objectName: "itemDialogAmount"
                    text: root.dialog.lineAmount
                    weight: Font.Bold
                    tabular: true
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            WizardText {
                Layout.fillWidth: true
                text: root.dialog.itemChosen ? "GST% and HSN come from the item master"
                                             : "Pick an item to enter quantity and rate"
                size: 11
                color: AppColors.current.voucherMuted
            }
            Button {
                objectName: "itemDialogCancel"
                text: "Cancel"
                flat: true
                font.capitalization: Font.MixedCase
                onClicked: root.close()
            }
            Button {
                objectName: "itemDialogConfirm"
                text: root.dialog.editing ? "Save item" : "Add item"
                highlighted: true
                Material.accent: AppColors.current.brand
                font.capitalization: Font.MixedCase
                opacity: root.dialog.itemChosen ? 1 : 0.45
                onClicked: root.confirm()
            }
        }
    }
}
