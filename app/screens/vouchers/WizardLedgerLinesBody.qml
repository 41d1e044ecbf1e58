pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zuvo

// The wizard's ledger lines step of an accounting voucher: one card per Dr or Cr line.
ColumnLayout {
    id: root
    objectName: "wizardLedgerLinesBody"
    required property WizardLinesPart part
    spacing: 12

    WizardSearchSheet {
        id: ledgerSheet
        property int line: -1
        onPicked: function(item) { root.part.pickLedger(line, item) }
    }
    WizardSearchSheet {
        id: billTypeSheet
        property int line: -1
        onPickedText: function(text) { root.part.setBillType(line, text) }
    }
    function pickLedger(line) {
        const choices = part.ledgerChoices(line)
        ledgerSheet.line = line
        ledgerSheet.show(choices.title, choices.labels, choices.subtitles)
    }

    Repeater {
        model: root.part.entries
        delegate: Rectangle {
            id: card
            required property int index
            required property bool isDebit
            required property string badge
            required property string title
            required property string flipText
            required property bool removable
            required property string ledgerName
            required property bool hasLedger
            required property string amountText
            required property bool billWise
            required property string billType
            required property string billName
            required property bool ledgerFlagged
            required property bool amountFlagged
            required property bool billNameFlagged
            objectName: "entryCard" + index
            Layout.fillWidth: true
            implicitHeight: cardColumn.implicitHeight + 28
            radius: 12
            border.color: AppColors.current.voucherBorder
            ColumnLayout {
                id: cardColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 14
                spacing: 10
                RowLayout {
                    spacing: 10
                    Rectangle {
                        implicitWidth: badgeText.implicitWidth + 14
                        implicitHeight: 22
                        radius: 6
                        color: card.isDebit ? AppColors.current.voucherLinkSoft : AppColors.current.voucherOkFill
                        WizardText {
                            id: badgeText
                            objectName: "entryBadge"
                            anchors.centerIn: parent
                            text: card.badge
                            size: 10
                            weight: Font.Bold
                            color: card.isDebit ? AppColors.current.voucherLink : AppColors.current.voucherOk
                        }
                    }
                    WizardText { text: card.title; weight: Font.Bold }
                    Item { Layout.fillWidth: true }
                    WizardText {
                        objectName: "entryFlip"
                        text: card.flipText
                        color: AppColors.current.voucherLink
                        TapHandler { onTapped: root.part.flip(card.index) }
                    }
                    WizardText {
                        objectName: "entryRemove"
                        visible: card.removable
                        text: "Remove"
                        color: AppColors.current.voucherError
                        TapHandler { onTapped: root.part.remove(card.index) }
                    }
                }
                RowLayout {
                    id: fieldRow
                    // The ledger takes two shares of the row and every other field one.
                    readonly property int fields: card.billWise ? 4 : 2
                    readonly property int share: Math.max(
                        100, Math.floor((cardColumn.width - spacing * (fields - 1)) / (fields + 1)))
                    Layout.fillWidth: true
                    spacing: 12
                    WizardLedgerField {
                        objectName: "entryLedger"
                        Layout.fillWidth: false
                        Layout.preferredWidth: fieldRow.share * 2
                        Layout.alignment: Qt.AlignTop
                        label: "Ledger"
                        field: ({ text: card.ledgerName, chosen: card.hasLedger, enabled: true, flagged: card.ledgerFlagged })
                        onTapped: root.pickLedger(card.index)
                    }
                    WizardLabelledBox {
                        objectName: "entryAmountField"
                        Layout.fillWidth: false
                        Layout.preferredWidth: fieldRow.share
                        Layout.alignment: Qt.AlignTop
                        label: "Amount"
                        flagged: card.amountFlagged
                        WizardInlineNumber {
                            objectName: "entryAmount"
                            anchors.fill: parent
                            anchors.rightMargin: 6
                            value: card.amountText
                            onEdited: function(text) { root.part.setAmount(card.index, text) }
                        }
                    }
                    WizardPickerField {
                        objectName: "entryBillType"
                        visible: card.billWise
                        Layout.fillWidth: false
                        Layout.preferredWidth: fieldRow.share
                        Layout.alignment: Qt.AlignTop
                        label: "Bill type"
                        value: card.billType
                        icon: "arrow_drop_down"
                        onTapped: { billTypeSheet.line = card.index; billTypeSheet.showStrings("Bill type", root.part.billTypes) }
                    }
                    WizardLabelledBox {
                        objectName: "entryBillNameField"
                        visible: card.billWise
                        Layout.fillWidth: false
                        Layout.preferredWidth: fieldRow.share
                        Layout.alignment: Qt.AlignTop
                        label: "Bill reference name"
                        flagged: card.billNameFlagged
                        WizardBareInput {
                            objectName: "entryBillName"
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 10
                            hint: "Reference name"
                            text: card.billName
                            onTextEdited: root.part.setBillName(card.index, text)
                        }
                    }
                }
            }
        }
    }

    RowLayout {
        spacing: 8
        WizardPill { objectName: "addDebitLine"; text: "Add debit line"; onTapped: root.part.addLine(true) }
        WizardPill { objectName: "addCreditLine"; text: "Add credit line"; onTapped: root.part.addLine(false) }
    }
    WizardNoteStrip {
        Layout.fillWidth: true
        text: "Debit total must equal credit total before you can continue. Bill-wise ledgers get one reference allocated for the full line amount."
    }
}
