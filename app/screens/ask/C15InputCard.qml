pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The ledger card: a ledger from the ledger sheet, one of its five views and an as-on date.
RavOzeCardFrame {
    id: root
    objectName: "c15InputCard"
    property var context: ({})
    readonly property alias cardState: card
    signal runRequested(var decoded)

    C15InputCardState {
        id: card
        context: root.context
        Component.onCompleted: start()
        onRunRequested: decoded => root.runRequested(decoded)
    }

    Label { text: "Run it on any ledger"; font.pixelSize: 16; font.weight: Font.Bold; color: AppColors.textPrimary }
    AbstractButton {
        objectName: "c15LedgerBox"
        width: parent.width
        implicitHeight: 56
        onClicked: ledgerSheet.open()
        background: Rectangle { radius: 10; color: AppColors.current.answerChip }
        contentItem: RowLayout {
            spacing: 10
            MaterialIcon { Layout.leftMargin: 12; name: "account_balance_wallet"; size: 22; color: AppColors.textSecondary }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "c15LedgerName"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    text: card.ledgerName !== "" ? card.ledgerName : "Choose a ledger…"
                    color: card.ledgerName !== "" ? AppColors.textPrimary : AppColors.textSecondary
                }
                Label {
                    visible: card.ledgerName !== ""
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    text: card.ledgerDetail
                    font.pixelSize: 12
                    color: AppColors.textSecondary
                }
            }
            MaterialIcon { Layout.rightMargin: 8; name: "arrow_drop_down"; size: 24; color: AppColors.textSecondary }
        }
    }
    Label { text: "View"; font.pixelSize: 12; color: AppColors.textSecondary }
    Flow {
        width: parent.width
        spacing: 8
        Repeater {
            model: card.views
            delegate: RavOzeToggleChip {
                required property var modelData
                objectName: "c15View_" + modelData.key
                text: modelData.label
                selected: card.viewKey === modelData.key
                onClicked: card.viewKey = modelData.key
            }
        }
    }
    RowLayout {
        width: parent.width
        RavOzeDateChip {
            objectName: "c15AsOn"
            prefix: "As on: "
            dateText: card.asOnText
            onClicked: picker.openOn(card.pickerDate())
        }
        Item { Layout.fillWidth: true }
        RavOzeRunButton {
            objectName: "c15Run"
            text: "Run"
            onClicked: card.run()
        }
    }

    RavOzeLedgerPickerSheet {
        id: ledgerSheet
        parent: Overlay.overlay
        companyGuid: root.context.companyGuid || ""
        onLedgerChosen: ledger => card.chooseLedger(ledger)
    }
    StockDatePickerDialog {
        id: picker
        parent: Overlay.overlay
        onPicked: day => card.pickAsOn(day)
    }
}
