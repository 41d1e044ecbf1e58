pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The body of "Voucher details": the type; for an invoice the party with its bill reference and the
// sales or purchase ledger; date and number; reference; narration.
ColumnLayout {
    id: root
    required property MobileAddVoucherScreenState form
    signal ledgerRequested(string slot)
    signal dateRequested()
    Layout.fillWidth: true
    spacing: 8

    ComboBox {
        objectName: "voucherTypeBox"
        Layout.fillWidth: true
        model: root.form.header.voucherTypeNames
        currentIndex: root.form.header.voucherTypeIndex
        displayText: currentIndex < 0 ? "Voucher type" : currentText
        onActivated: function(i) { root.form.header.selectVoucherType(i) }
    }
    MobileFormLedgerField {
        objectName: "partyField"
        visible: root.form.inventoryMode
        label: "Party ledger"
        iconName: "person"
        ledgerName: root.form.ledgerFields.party.name
        billWise: root.form.ledgerFields.party.billWise
        onClicked: root.ledgerRequested("party")
    }
    Rectangle {
        objectName: "billRefRow"
        visible: root.form.inventoryMode && root.form.header.partyBillWise
        Layout.fillWidth: true
        implicitHeight: billColumn.implicitHeight + 16
        radius: 10
        color: AppColors.infoBg
        ColumnLayout {
            id: billColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 8
            RowLayout {
                MaterialIcon { name: "receipt"; size: 16; color: AppColors.infoFg }
                Label { text: "Bill reference"; font.weight: Font.DemiBold; color: AppColors.textPrimary }
            }
            RowLayout {
                Layout.fillWidth: true
                ComboBox {
                    objectName: "billRefType"
                    Layout.preferredWidth: 124
                    model: root.form.header.billRefTypes
                    currentIndex: root.form.header.billRefTypes.indexOf(root.form.header.billRefType)
                    onActivated: function(i) { root.form.header.billRefType = root.form.header.billRefTypes[i] }
                    ToolTip.text: "Bill reference type"
                }
                TextField {
                    objectName: "billRefName"
                    Layout.fillWidth: true
                    placeholderText: "Bill name / ref"
                    text: root.form.header.billRefName
                    onTextEdited: root.form.header.billRefName = text
                }
            }
        }
    }
    MobileFormLedgerField {
        objectName: "salesField"
        visible: root.form.inventoryMode
        label: root.form.salesType ? "Sales ledger" : "Purchase ledger"
        iconName: "storefront"
        ledgerName: root.form.ledgerFields.sales.name
        billWise: root.form.ledgerFields.sales.billWise
        onClicked: root.ledgerRequested("sales")
    }
    RowLayout {
        Layout.fillWidth: true
        ItemDelegate {
            objectName: "dateTile"
            Layout.fillWidth: true
            onClicked: root.dateRequested()
            background: Rectangle { radius: 10; color: AppColors.background; border.color: AppColors.divider }
            contentItem: RowLayout {
                MaterialIcon { name: "calendar_today"; size: 18; color: AppColors.textSecondary }
                Label { text: root.form.header.dateText; color: AppColors.textPrimary }
            }
        }
        TextField {
            objectName: "voucherNoField"
            Layout.fillWidth: true
            placeholderText: root.form.header.voucherNoLabel
            text: root.form.header.voucherNo
            onTextEdited: root.form.header.voucherNo = text
        }
    }
    Label {
        objectName: "dateWarning"
        visible: text !== ""
        Layout.fillWidth: true
        text: root.form.header.dateWarning
        wrapMode: Text.WordWrap
        font.pixelSize: 12
        color: AppColors.warningFg
    }
    TextField {
        objectName: "referenceField"
        Layout.fillWidth: true
        placeholderText: "Reference / PO / Cheque no."
        text: root.form.header.reference
        onTextEdited: root.form.header.reference = text
    }
    ItemDelegate {
        objectName: "narrationRow"
        Layout.fillWidth: true
        onClicked: root.form.header.toggleNarration()
        contentItem: RowLayout {
            MaterialIcon { name: "notes"; size: 18; color: AppColors.textSecondary }
            Label {
                Layout.fillWidth: true
                text: root.form.header.narrationLine
                color: root.form.header.narration.trim() === "" ? AppColors.textSecondary : AppColors.textPrimary
                elide: Text.ElideRight
            }
            MaterialIcon { name: root.form.header.narrationShown ? "expand_less" : "expand_more"; color: AppColors.textSecondary }
        }
    }
    TextArea {
        visible: root.form.header.narrationShown
        Layout.fillWidth: true
        placeholderText: "Narration"
        text: root.form.header.narration
        wrapMode: TextEdit.Wrap
        onTextChanged: if (text !== root.form.header.narration) root.form.header.narration = text
    }
}
