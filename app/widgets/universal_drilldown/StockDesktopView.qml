pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// A stock item's movement on a desktop window: header, the period position, the movement table
// with running balances and a grand total, the amber caveat strip, the caveat line and Close.
Rectangle {
    id: root
    objectName: "stockDesktopView"
    required property UniversalDrilldownDialogState dialogState
    readonly property var view: dialogState.view
    signal closeRequested()
    color: UdColors.bgModal

    readonly property var widths: [110, 150, 112, 124, 128, 128, 112, 140, 135, 145]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        DrilldownDesktopHeader { Layout.fillWidth: true; dialogState: root.dialogState }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: positionHead.implicitHeight + 16
            color: UdColors.bgSoft
            RowLayout {
                id: positionHead
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                DrilldownText { role: "xxs"; weight: 800; spacing: 0.8; tone: UdColors.textTertiary; text: "PERIOD POSITION" }
                Item { Layout.fillWidth: true }
                DrilldownText {
                    objectName: "stockFacts"
                    role: "monoXs"; tone: UdColors.textMuted
                    elide: Text.ElideRight
                    text: root.view.facts ?? ""
                }
            }
        }
        DrilldownSummaryStrip { Layout.fillWidth: true; emphasis: true; cells: root.view.summary }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: UdColors.bgModal
            clip: true
            readonly property real tableWidth: Math.max(1284, width)
            id: table
            Flickable {
                id: sideways
                anchors.fill: parent
                contentWidth: table.tableWidth
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.horizontal: ScrollBar { policy: table.tableWidth > table.width + 0.5 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
                Rectangle {
                    id: header
                    width: table.tableWidth
                    height: 66
                    color: UdColors.bgSoft
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: UdColors.border }
                    Row {
                        id: groupLine
                        height: 26
                        Item { width: 496; height: 26 }
                        DrilldownText {
                            width: 508; height: 26
                            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                            role: "xxs"; weight: 800; spacing: 0.7; tone: UdColors.textTertiary
                            text: "— Movement —"
                        }
                        DrilldownText {
                            width: 280; height: 26
                            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                            role: "xxs"; weight: 800; spacing: 0.7; tone: UdColors.accent
                            text: "— Running Balance —"
                        }
                    }
                    Row {
                        y: 26
                        height: 40
                        Repeater {
                            model: ["Date", "Voucher", "Type", "Godown", "Inward Qty", "Outward Qty", "Rate", "Amount", "Qty", "Value"]
                            delegate: DrilldownTableCell {
                                required property string modelData
                                required property int index
                                header: true
                                height: 40
                                width: root.widths[index]
                                numeric: index >= 4
                                text: modelData
                            }
                        }
                    }
                }
                DrilldownText {
                    objectName: "stockTableEmpty"
                    visible: !(root.view.hasRows ?? false)
                    x: (sideways.width - width) / 2 + sideways.contentX
                    y: header.height + 40
                    role: "body"; tone: UdColors.textTertiary
                    text: "No movement found."
                }
                ListView {
                    id: list
                    objectName: "stockRows"
                    visible: root.view.hasRows ?? false
                    y: header.height
                    width: table.tableWidth
                    // The grand total follows the last row, and stays in sight under a long list.
                    height: Math.min(contentHeight, sideways.height - header.height - 60)
                    clip: true
                    model: root.view.rows
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    delegate: Rectangle {
                        id: row
                        required property bool balanceRow
                        required property string voucherGuid
                        required property string date
                        required property string voucherNumber
                        required property string batch
                        required property string typeChip
                        required property string godown
                        required property string inwardQty
                        required property bool inwardMuted
                        required property string outwardQty
                        required property bool outwardMuted
                        required property string rate
                        required property bool rateMuted
                        required property string amount
                        required property bool amountMuted
                        required property string runningQty
                        required property string runningValue
                        objectName: "stockRow"
                        width: ListView.view.width
                        height: 46
                        color: balanceRow ? UdColors.accentSoft : (mouse.containsMouse ? UdColors.rowHover : UdColors.bgModal)
                        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: UdColors.borderSoft }
                        Row {
                            anchors.fill: parent
                            DrilldownTableCell { width: 110; mono: true; text: row.date }
                            Item {
                                width: 150
                                height: parent.height
                                Column {
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    anchors.leftMargin: 12
                                    anchors.rightMargin: 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    DrilldownText { width: parent.width; role: "monoXs"; weight: 700; elide: Text.ElideRight; text: row.voucherNumber }
                                    DrilldownText {
                                        visible: row.batch !== ""
                                        width: parent.width
                                        role: "mono"; size: 10; tone: UdColors.textMuted; elide: Text.ElideRight
                                        text: row.batch
                                    }
                                }
                            }
                            Item {
                                width: 112
                                height: parent.height
                                DrilldownChip { x: 12; anchors.verticalCenter: parent.verticalCenter; maxWidth: 88; text: row.typeChip }
                            }
                            DrilldownTableCell { width: 124; weight: 400; text: row.godown }
                            DrilldownTableCell { width: 128; numeric: true; mono: true; muted: row.inwardMuted; text: row.inwardQty }
                            DrilldownTableCell { width: 128; numeric: true; mono: true; muted: row.outwardMuted; text: row.outwardQty }
                            DrilldownTableCell { width: 112; numeric: true; mono: true; muted: row.rateMuted; text: row.rate }
                            DrilldownTableCell { width: 140; numeric: true; mono: true; muted: row.amountMuted; text: row.amount }
                            DrilldownTableCell { width: 135; numeric: true; mono: true; strong: true; accent: true; text: row.runningQty }
                            DrilldownTableCell { width: 145; numeric: true; mono: true; strong: true; accent: true; text: row.runningValue }
                        }
                        MouseArea {
                            id: mouse
                            anchors.fill: parent
                            hoverEnabled: !row.balanceRow
                            enabled: !row.balanceRow
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.dialogState.openVoucher(row.voucherGuid)
                        }
                    }
                }
                Rectangle {
                    visible: root.view.hasRows ?? false
                    y: list.y + list.height
                    objectName: "stockTotalRow"
                    width: table.tableWidth
                    height: 48
                    color: UdColors.tableTotalBg
                    Row {
                        anchors.fill: parent
                        DrilldownTableCell { width: 496; strong: true; text: "Grand Total" }
                        DrilldownTableCell { width: 128; numeric: true; mono: true; weight: 800; text: root.view.total.inward }
                        DrilldownTableCell { width: 128; numeric: true; mono: true; weight: 800; text: root.view.total.outward }
                        DrilldownTableCell { width: 112; numeric: true; mono: true; weight: 800; muted: true; text: "—" }
                        DrilldownTableCell { objectName: "stockTotalAmount"; width: 140; numeric: true; mono: true; weight: 800; text: root.view.total.amount }
                        DrilldownTableCell { width: 135; numeric: true; mono: true; weight: 800; text: root.view.total.qty }
                        DrilldownTableCell { width: 145; numeric: true; mono: true; weight: 800; text: root.view.total.value }
                    }
                }
            }
        }
        Rectangle {
            objectName: "stockHealthStrip"
            visible: (root.view.health ?? "") !== ""
            Layout.fillWidth: true
            implicitHeight: healthText.implicitHeight + 16
            color: UdColors.warningBg
            Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: UdColors.warningBorder }
            DrilldownText {
                id: healthText
                objectName: "stockHealthText"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                role: "xs"; weight: 600; tone: UdColors.warningText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: root.view.health ?? ""
            }
        }
        DrilldownCaveatLine { Layout.fillWidth: true; text: root.view.caveat }
        DrilldownActionBar { Layout.fillWidth: true; onCloseRequested: root.closeRequested() }
    }
}
