import QtQuick
import QtQuick.Layouts
import Zuvo

// A ledger statement on a desktop window: header, the four summary figures, the table, the
// footer, the caveat line and the PDF and Close actions.
Rectangle {
    id: root
    objectName: "ledgerDesktopView"
    required property UniversalDrilldownDialogState dialogState
    readonly property var view: dialogState.view
    signal closeRequested()
    color: UdColors.bgModal

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        DrilldownDesktopHeader { Layout.fillWidth: true; dialogState: root.dialogState }
        DrilldownSummaryStrip { Layout.fillWidth: true; cells: root.view.summary }
        DrilldownLedgerTable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            rows: root.view.rows
            onOpenVoucher: guid => root.dialogState.openVoucher(guid)
        }
        DrilldownFooterInfo { Layout.fillWidth: true; texts: root.view.footer }
        DrilldownCaveatLine { Layout.fillWidth: true; text: root.view.caveat }
        DrilldownActionBar {
            Layout.fillWidth: true
            canShare: true
            onShare: root.dialogState.shareLedgerStatementPdf()
            onCloseRequested: root.closeRequested()
        }
    }
}
