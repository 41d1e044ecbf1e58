pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zuvo

// The wizard's taxes and charges step: the supply banner, GST by rate, the charge lines and the
// ledgers the voucher will hit.
ColumnLayout {
    id: root
    objectName: "wizardTaxesBody"
    required property WizardTaxesPart part
    spacing: 14

    readonly property int wAmount: 108
    readonly property int wLedgerCard: 340

    WizardSearchSheet {
        id: ledgerSheet
        property string slot
        onPicked: function(item) { root.part.pickLedger(slot, item) }
    }
    function pickLedger(slot) {
        const choices = part.ledgerChoices(slot)
        ledgerSheet.slot = slot
        ledgerSheet.show(choices.title, choices.labels, choices.subtitles)
    }

    Rectangle {
        objectName: "supplyBanner"
        Layout.fillWidth: true
        implicitHeight: 40
        radius: 8
        color: AppColors.current.voucherNoticeFill
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 8
            MaterialIcon { name: "location_on"; size: 18; color: AppColors.current.voucherWarning }
            WizardText { objectName: "supplyTitle"; text: root.part.supplyTitle; weight: Font.DemiBold; color: AppColors.current.voucherSupplyInk }
            WizardText {
                Layout.fillWidth: true
                text: root.part.supplyDetail
                size: 11
                color: AppColors.current.voucherMuted
                elide: Text.ElideRight
            }
        }
    }

    // The ledger card stands beside the tables while the GST table keeps every column's width
    // (its rate column at least 80), below them on a narrower page.
    GridLayout {
        id: taxesColumns
        objectName: "taxesColumns"
        Layout.fillWidth: true
        columns: root.width >= root.wLedgerCard + 16 + 24 + 80 + 5 * (root.wAmount + 5) ? 2 : 1
        columnSpacing: 16
        rowSpacing: 14
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 14
            // GST table.
            WizardTableBox {
                id: gst
                objectName: "gstTable"
                Layout.fillWidth: true
                RowLayout {
                    objectName: "gstHeader"
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    Layout.preferredHeight: 34
                    WizardCellText { objectName: "gstHeadRate"; isHeader: true; text: "Rate"; Layout.fillWidth: true }
                    WizardCellText { isHeader: true; text: "Taxable value"; alignRight: true; Layout.preferredWidth: root.wAmount }
                    WizardCellText { isHeader: true; text: "CGST"; alignRight: true; Layout.preferredWidth: root.wAmount }
                    WizardCellText { isHeader: true; text: "SGST"; alignRight: true; Layout.preferredWidth: root.wAmount }
                    WizardCellText { isHeader: true; text: "IGST"; alignRight: true; Layout.preferredWidth: root.wAmount }
                    WizardCellText { isHeader: true; text: "Line total"; alignRight: true; Layout.preferredWidth: root.wAmount }
                }
                WizardText {
                    objectName: "gstEmpty"
                    visible: root.part.gstRows.count === 0
                    Layout.margins: 12
                    text: "No taxable value yet — add items on step 3."
                    color: AppColors.current.voucherMuted
                }
                Repeater {
                    model: root.part.gstRows
                    delegate: Rectangle {
                        id: gstRow
                        required property int index
                        required property string rate
                        required property string taxable
                        required property string cgst
                        required property string sgst
                        required property string igst
                        required property string lineTotal
                        required property bool odd
                        objectName: "gstRow" + index
                        Layout.fillWidth: true
                        implicitHeight: 36
                        color: odd ? AppColors.current.voucherRowFill : "white"
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            WizardCellText { objectName: "gstRate"; text: gstRow.rate; Layout.fillWidth: true }
                            WizardCellText { objectName: "gstTaxable"; text: gstRow.taxable; alignRight: true; Layout.preferredWidth: root.wAmount }
                            WizardCellText { objectName: "gstCgst"; text: gstRow.cgst; alignRight: true; Layout.preferredWidth: root.wAmount }
                            WizardCellText { objectName: "gstSgst"; text: gstRow.sgst; alignRight: true; Layout.preferredWidth: root.wAmount }
                            WizardCellText { objectName: "gstIgst"; text: gstRow.igst; alignRight: true; Layout.preferredWidth: root.wAmount }
                            WizardCellText { objectName: "gstLineTotal"; text: gstRow.lineTotal; alignRight: true; Layout.preferredWidth: root.wAmount }
                        }
                    }
                }
                WizardTableFoot {
                    objectName: "gstFoot"
                    cornerRadius: gst.innerRadius
                    implicitHeight: 36
                    color: AppColors.current.voucherLinkSoft
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        WizardCellText { text: "Total"; cellWeight: Font.Bold; Layout.fillWidth: true }
                        WizardCellText { text: root.part.gstTotal.taxable; cellWeight: Font.Bold; alignRight: true; Layout.preferredWidth: root.wAmount }
                        WizardCellText { text: root.part.gstTotal.cgst; cellWeight: Font.Bold; alignRight: true; Layout.preferredWidth: root.wAmount }
                        WizardCellText { text: root.part.gstTotal.sgst; cellWeight: Font.Bold; alignRight: true; Layout.preferredWidth: root.wAmount }
                        WizardCellText { text: root.part.gstTotal.igst; cellWeight: Font.Bold; alignRight: true; Layout.preferredWidth: root.wAmount }
                        WizardCellText { objectName: "gstGrandTotal"; text: root.part.gstTotal.lineTotal; cellWeight: Font.Bold; alignRight: true; Layout.preferredWidth: root.wAmount }
                    }
                }
            }
            // Charges card.
            Rectangle {
                objectName: "chargesCard"
                Layout.fillWidth: true
                implicitHeight: charges.implicitHeight + 28
                radius: 12
                border.color: AppColors.current.voucherBorder
                ColumnLayout {
                    id: charges
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 14
                    spacing: 10
                    RowLayout {
                        WizardText { text: "Additional charges & deductions"; weight: Font.DemiBold }
                        Item { Layout.fillWidth: true }
                        WizardText { text: "Freight, insurance, discount, TDS withheld"; size: 11; color: AppColors.current.voucherMuted }
                    }
                    WizardTableBox {
                        id: chargeTable
                        objectName: "chargeTable"
                        Layout.fillWidth: true
                        radius: 10
                        RowLayout {
                            objectName: "chargeHeader"
                            Layout.fillWidth: true
                            Layout.leftMargin: 12
                            Layout.rightMargin: 12
                            Layout.preferredHeight: 32
                            WizardCellText { isHeader: true; text: "Ledger"; Layout.fillWidth: true }
                            WizardCellText { isHeader: true; text: "Effect"; Layout.preferredWidth: 170 }
                            WizardCellText { isHeader: true; text: "In GST base"; Layout.preferredWidth: 110 }
                            WizardCellText { isHeader: true; text: "Amount"; alignRight: true; Layout.preferredWidth: 100 }
                            Item { Layout.preferredWidth: 28 }
                        }
                        Repeater {
                            model: root.part.charges
                            delegate: Rectangle {
                                id: charge
                                required property int index
                                required property string ledgerName
                                required property bool hasLedger
                                required property string effectText
                                required property bool inGstBase
                                required property string amountText
                                required property bool flagged
                                required property bool ledgerFlagged
                                required property bool odd
                                objectName: "chargeRow" + index
                                Layout.fillWidth: true
                                implicitHeight: 40
                                color: flagged ? AppColors.current.voucherErrorFill : odd ? AppColors.current.voucherRowFill : "white"
                                RowLayout {
                                    anchors.fill: parent
                                    anchors.leftMargin: 12
                                    anchors.rightMargin: 12
                                    WizardText {
                                        objectName: "chargeLedger"
                                        Layout.fillWidth: true
                                        elide: Text.ElideRight
                                        text: charge.ledgerName
                                        color: charge.ledgerFlagged ? AppColors.current.voucherError : charge.hasLedger ? AppColors.current.voucherInk : AppColors.current.voucherFaint
                                        TapHandler { onTapped: root.pickLedger("charge:" + charge.index) }
                                    }
                                    WizardText {
                                        objectName: "chargeEffect"
                                        Layout.preferredWidth: 170
                                        text: charge.effectText
                                        color: AppColors.current.voucherLink
                                        TapHandler { onTapped: root.part.flipChargeEffect(charge.index) }
                                    }
                                    Item {
                                        Layout.preferredWidth: 110
                                        implicitHeight: 22
                                        Rectangle {
                                            objectName: "chargeBase"
                                            width: chip.implicitWidth + 14
                                            height: 22
                                            radius: 11
                                            anchors.verticalCenter: parent.verticalCenter
                                            color: charge.inGstBase ? AppColors.current.voucherOkFill : AppColors.current.voucherBadgeFill
                                            WizardText {
                                                id: chip
                                                anchors.centerIn: parent
                                                text: charge.inGstBase ? "IN GST BASE" : "OUTSIDE GST"
                                                size: 10
                                                weight: Font.Bold
                                                color: charge.inGstBase ? AppColors.current.voucherOk : AppColors.current.voucherMuted
                                            }
                                            TapHandler { onTapped: root.part.flipChargeBase(charge.index) }
                                        }
                                    }
                                    WizardInlineNumber {
                                        objectName: "chargeAmount"
                                        Layout.preferredWidth: 100
                                        value: charge.amountText
                                        onEdited: function(text) { root.part.setChargeAmount(charge.index, text) }
                                    }
                                    MaterialIcon {
                                        objectName: "chargeRemove"
                                        Layout.preferredWidth: 28
                                        name: "close"
                                        size: 16
                                        color: AppColors.current.voucherMuted
                                        TapHandler { onTapped: root.part.removeCharge(charge.index) }
                                    }
                                }
                            }
                        }
                        WizardTableFoot {
                            objectName: "addChargeRow"
                            cornerRadius: chargeTable.innerRadius
                            implicitHeight: 40
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 12
                                spacing: 8
                                MaterialIcon { name: "add"; size: 18; color: AppColors.current.voucherLink }
                                WizardText { text: "Add charge"; color: AppColors.current.voucherLink; weight: Font.DemiBold }
                                Item { Layout.fillWidth: true }
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.pickLedger("charge:" + root.part.addCharge())
                            }
                        }
                    }
                }
            }
        }
        // Ledger card.
        Rectangle {
            objectName: "ledgerCard"
            Layout.preferredWidth: root.wLedgerCard
            Layout.fillWidth: taxesColumns.columns === 1
            Layout.alignment: Qt.AlignTop
            implicitHeight: ledgers.implicitHeight + 28
            radius: 12
            border.color: AppColors.current.voucherBorder
            ColumnLayout {
                id: ledgers
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 14
                spacing: 10
                WizardText { text: "Tally ledgers this voucher will hit"; weight: Font.DemiBold }
                WizardLedgerField {
                    objectName: "salesLedgerField"
                    Layout.fillWidth: true
                    label: root.part.salesLabel
                    field: root.part.ledgerFields.salesLedger
                    onTapped: root.pickLedger("salesLedger")
                }
                WizardLedgerField {
                    objectName: "igstField"
                    Layout.fillWidth: true
                    label: "IGST ledger"
                    field: root.part.ledgerFields.igst
                    onTapped: root.pickLedger("igst")
                }
                WizardLedgerField {
                    objectName: "cgstField"
                    Layout.fillWidth: true
                    label: "CGST ledger"
                    field: root.part.ledgerFields.cgst
                    onTapped: root.pickLedger("cgst")
                }
                WizardLedgerField {
                    objectName: "sgstField"
                    Layout.fillWidth: true
                    label: "SGST ledger"
                    field: root.part.ledgerFields.sgst
                    onTapped: root.pickLedger("sgst")
                }
                WizardLedgerField {
                    objectName: "roundOffField"
                    Layout.fillWidth: true
                    label: "Round-off ledger"
                    field: root.part.ledgerFields.roundoff
                    onTapped: root.pickLedger("roundoff")
                }
                RowLayout {
                    spacing: 8
                    WizardCheckbox {
                        objectName: "roundOffCheck"
                        text: "Round off to nearest rupee"
                        checked: root.part.roundOff
                        onToggled: function(value) { root.part.roundOff = value }
                    }
                    Item { Layout.fillWidth: true }
                    WizardText { objectName: "roundOffAmount"; text: root.part.roundOffText; tabular: true }
                }
            }
        }
    }
}
