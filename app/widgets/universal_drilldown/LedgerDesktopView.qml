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
    required property DrilldownPalette ddColors
    required property UniversalDrilldownDialogState dialogState
    readonly property var view: dialogState.view
    signal closeRequested()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        DrilldownDesktopHeader {
            Layout.fillWidth: true
            ddColors: root.ddColors
            dialogState: root.dialogState
        }
        DrilldownSummaryStrip {
            Layout.fillWidth: true
            ddColors: root.ddColors
            cells: root.view.summary
        }
        DrilldownLedgerTable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ddColors: root.ddColors
            rows: root.view.rows
            onOpenVoucher: guid => root.dialogState.openVoucher(guid)
        }
        Label {
            objectName: "ledgerFooter"
            text: root.view.footer
            font.pixelSize: 13
            font.weight: Font.Bold
            color: root.ddColors.text
        }
        Label {
            objectName: "drilldownCaveat"
            Layout.fillWidth: true
            text: root.view.caveat
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: root.ddColors.xs
        }
        DrilldownActionBar {
            Layout.fillWidth: true
            canShare: true
            onShare: root.dialogState.shareLedgerStatementPdf()
            onCloseRequested: root.closeRequested()
        }
    }
}
