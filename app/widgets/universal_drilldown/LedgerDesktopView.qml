pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// A ledger statement on a desktop window: header, totals, the table of entries, footer, the
// caveat line and the PDF and Close actions.
Item {
    id: root
    objectName: "ledgerDesktopView"
    required property DrilldownPalette palette
    required property UniversalDrilldownDialogState dialogState
    readonly property var view: dialogState.view
    signal closeRequested()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        DrilldownDesktopHeader {
            Layout.fillWidth: true
            palette: root.palette
            dialogState: root.dialogState
        }
        DrilldownSummaryStrip {
            Layout.fillWidth: true
            palette: root.palette
            cells: root.view.summary
        }
        DrilldownLedgerTable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            palette: root.palette
            rows: root.view.rows
            onOpenVoucher: guid => root.dialogState.openVoucher(guid)
        }
        Label {
            objectName: "ledgerFooter"
            text: root.view.footer
            font.pixelSize: 13
            font.weight: Font.Bold
            color: root.palette.text
        }
        Label {
            objectName: "drilldownCaveat"
            Layout.fillWidth: true
            text: root.view.caveat
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: root.palette.xs
        }
        DrilldownActionBar {
            Layout.fillWidth: true
            canShare: true
            onShare: root.dialogState.shareLedgerStatementPdf()
            onCloseRequested: root.closeRequested()
        }
    }
}
