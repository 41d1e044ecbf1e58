pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zuvo

// The statement table: 1210 wide (wider when the dialog is), scrolling sideways inside a narrower
// dialog; rows are built as they come into view, 46 high. A voucher row opens its voucher.
Rectangle {
    id: root
    objectName: "ledgerDesktopTable"
    property var rows: null
    signal openVoucher(string guid)
    color: UdColors.bgModal
    clip: true

    readonly property real tableWidth: Math.max(1210, width)
    readonly property real narrationWidth: tableWidth - 832
    // Sideways only when the dialog is narrower than the table; the bar then keeps a band of its own.
    readonly property bool scrolls: tableWidth > width + 0.5

    Flickable {
        id: sideways
        objectName: "ledgerTableScroll"
        anchors.fill: parent
        contentWidth: root.tableWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.horizontal: ScrollBar { policy: root.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

        Rectangle {
            id: header
            width: root.tableWidth
            height: 40
            color: UdColors.bgSoft
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: UdColors.border }
            Row {
                anchors.fill: parent
                DrilldownTableCell { header: true; width: 112; text: "Date" }
                DrilldownTableCell { header: true; width: 160; text: "Voucher" }
                DrilldownTableCell { header: true; width: 120; text: "Type" }
                DrilldownTableCell { header: true; width: root.narrationWidth; text: "Narration" }
                DrilldownTableCell { header: true; width: 130; numeric: true; text: "Debit" }
                DrilldownTableCell { header: true; width: 130; numeric: true; text: "Credit" }
                DrilldownTableCell { header: true; width: 180; numeric: true; text: "Running Balance" }
            }
        }

        DrilldownText {
            objectName: "ledgerTableEmpty"
            visible: !root.rows || list.count === 0
            x: (sideways.width - width) / 2 + sideways.contentX
            y: header.height + 40
            role: "body"
            tone: UdColors.textTertiary
            text: "No vouchers found."
        }

        ListView {
            id: list
            objectName: "ledgerRows"
            y: header.height
            width: root.tableWidth
            height: sideways.height - header.height - (root.scrolls ? 12 : 0)
            clip: true
            model: root.rows
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: row
                required property string kind
                required property bool balanceRow
                required property string voucherGuid
                required property string date
                required property string voucherNumber
                required property string typeChip
                required property string narration
                required property string debit
                required property bool debitMuted
                required property string credit
                required property bool creditMuted
                required property string running
                objectName: "ledgerRow"
                width: ListView.view.width
                height: 46
                color: balanceRow ? UdColors.accentSoft : (mouse.containsMouse ? UdColors.rowHover : UdColors.bgModal)
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: UdColors.borderSoft }
                Row {
                    anchors.fill: parent
                    DrilldownTableCell { width: 112; weight: 600; tone: UdColors.textSecondary; text: row.date }
                    DrilldownTableCell { width: 160; mono: true; weight: 700; text: row.voucherNumber }
                    Item {
                        width: 120
                        height: parent.height
                        DrilldownChip {
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            maxWidth: 96
                            text: row.typeChip
                        }
                    }
                    DrilldownTableCell {
                        width: root.narrationWidth
                        weight: row.balanceRow ? 700 : 500
                        tone: UdColors.textSecondary
                        text: row.narration
                    }
                    DrilldownTableCell {
                        objectName: "ledgerDebit"
                        width: 130; numeric: true; mono: true; muted: row.debitMuted; text: row.debit
                    }
                    DrilldownTableCell {
                        objectName: "ledgerCredit"
                        width: 130; numeric: true; mono: true; muted: row.creditMuted; text: row.credit
                    }
                    DrilldownTableCell {
                        objectName: "ledgerRunning"
                        width: 180; numeric: true; mono: true; strong: true; text: row.running
                    }
                }
                MouseArea {
                    id: mouse
                    anchors.fill: parent
                    hoverEnabled: !row.balanceRow
                    enabled: !row.balanceRow
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.openVoucher(row.voucherGuid)
                }
            }
        }
    }
}
