pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The desktop table of a statement's rows; a voucher row opens its voucher.
Rectangle {
    id: root
    objectName: "ledgerDesktopTable"
    required property DrilldownPalette ddColors
    property var rows: []
    signal openVoucher(string guid)
    radius: 10
    color: "transparent"
    border.color: root.ddColors.line
    clip: true

    readonly property var widths: [0.11, 0.13, 0.1, 0.3, 0.12, 0.12, 0.12]

    component Cell: Label {
        property int column
        property bool strong: false
        Layout.preferredWidth: (root.width - 24) * root.widths[column]
        horizontalAlignment: column >= 4 ? Text.AlignRight : Text.AlignLeft
        elide: Text.ElideRight
        font.pixelSize: 12
        font.weight: strong ? Font.Bold : Font.Normal
        color: root.ddColors.text
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 32
            color: root.ddColors.bgSoft
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 0
                Repeater {
                    model: ["Date", "Type", "No.", "Particulars", "Debit", "Credit", "Balance"]
                    delegate: Cell {
                        required property string modelData
                        required property int index
                        column: index
                        text: modelData
                        font.pixelSize: 11
                        color: root.ddColors.xs
                    }
                }
            }
        }
        ListView {
            objectName: "ledgerRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.rows
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: row
                required property var modelData
                readonly property bool voucher: modelData.kind === "none"
                objectName: "ledgerRow"
                width: ListView.view.width
                height: 34
                color: mouse.containsMouse && voucher ? root.ddColors.bgSoft : "transparent"
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: root.ddColors.line }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 0
                    Cell { column: 0; text: row.modelData.date; strong: !row.voucher }
                    Cell { column: 1; text: row.modelData.voucherType; strong: !row.voucher }
                    Cell { column: 2; text: row.modelData.voucherNumber }
                    Cell { column: 3; text: row.modelData.narration; strong: !row.voucher }
                    Cell { column: 4; text: row.modelData.debit }
                    Cell { column: 5; text: row.modelData.credit }
                    Cell { column: 6; text: row.modelData.balance; strong: !row.voucher }
                }
                MouseArea {
                    id: mouse
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: row.voucher
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.openVoucher(row.modelData.voucherGuid)
                }
            }
        }
    }
}
