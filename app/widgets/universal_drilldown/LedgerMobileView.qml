pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// A ledger statement on a phone: the switcher, the totals, the entries as rows, PDF and Close.
Rectangle {
    id: root
    objectName: "ledgerMobileView"
    required property DrilldownPalette ddColors
    required property UniversalDrilldownDialogState dialogState
    readonly property var view: dialogState.view
    signal closeRequested()
    color: root.ddColors.page

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        DrilldownMobilePeek {
            Layout.fillWidth: true
            ddColors: root.ddColors
            companyLabel: root.view.companyLabel
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: root.ddColors.card
            radius: 16
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 14
                spacing: 10
                Label {
                    Layout.fillWidth: true
                    text: root.view.title
                    font.pixelSize: 18
                    font.weight: Font.ExtraBold
                    color: root.ddColors.text
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                }
                Label {
                    text: root.view.breadcrumb
                    font.pixelSize: 12
                    color: root.ddColors.small
                }
                DrilldownMobileSwitcher {
                    Layout.fillWidth: true
                    ddColors: root.ddColors
                    dialogState: root.dialogState
                    kindLabel: "Ledger"
                    entityName: root.view.entityName
                    periodLabel: root.view.fyLabel
                }
                DrilldownSummaryStrip {
                    Layout.fillWidth: true
                    ddColors: root.ddColors
                    cells: root.view.summary
                    columns: 2
                }
                ListView {
                    objectName: "ledgerRows"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: 6
                    model: root.view.rows
                    delegate: Rectangle {
                        id: row
                        required property var modelData
                        readonly property bool voucher: modelData.kind === "none"
                        objectName: "ledgerRow"
                        width: ListView.view.width
                        height: 56
                        radius: 10
                        color: root.ddColors.bgSoft
                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: 10
                            spacing: 2
                            RowLayout {
                                Label { text: row.modelData.date; font.pixelSize: 12; color: root.ddColors.xs }
                                Label {
                                    Layout.fillWidth: true
                                    text: row.voucher ? row.modelData.voucherType + " " + row.modelData.voucherNumber
                                                      : row.modelData.narration
                                    font.pixelSize: 13
                                    font.weight: Font.DemiBold
                                    color: root.ddColors.text
                                    elide: Text.ElideRight
                                }
                                Label {
                                    text: row.voucher ? (row.modelData.debit !== "" ? row.modelData.debit + " Dr"
                                                                                   : row.modelData.credit + " Cr")
                                                      : row.modelData.balance
                                    font.pixelSize: 13
                                    font.weight: Font.Bold
                                    color: root.ddColors.text
                                }
                            }
                            Label {
                                Layout.fillWidth: true
                                text: row.voucher ? row.modelData.narration + "  ·  Bal " + row.modelData.balance : ""
                                font.pixelSize: 11
                                color: root.ddColors.xs
                                elide: Text.ElideRight
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: row.voucher
                            onClicked: root.dialogState.openVoucher(row.modelData.voucherGuid)
                        }
                    }
                }
                DrilldownActionBar {
                    Layout.fillWidth: true
                    canShare: true
                    onShare: root.dialogState.shareLedgerStatementPdf()
                    onCloseRequested: root.closeRequested()
                }
            }
        }
    }
}
