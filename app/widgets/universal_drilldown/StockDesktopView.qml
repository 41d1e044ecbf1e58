pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// A stock item's movement on a desktop window: header, totals, the table of movements with the
// running quantity and value, the local data's caveats, and Close.
Item {
    id: root
    objectName: "stockDesktopView"
    required property DrilldownPalette ddColors
    required property UniversalDrilldownDialogState dialogState
    readonly property var view: dialogState.view
    signal closeRequested()
    readonly property var widths: [0.09, 0.11, 0.08, 0.1, 0.1, 0.07, 0.07, 0.09, 0.1, 0.09, 0.1]

    component Cell: Label {
        property int column
        property bool strong: false
        Layout.preferredWidth: (table.width - 24) * root.widths[column]
        horizontalAlignment: column >= 5 ? Text.AlignRight : Text.AlignLeft
        elide: Text.ElideRight
        font.pixelSize: 12
        font.weight: strong ? Font.Bold : Font.Normal
        color: root.ddColors.text
    }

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
        Rectangle {
            id: table
            objectName: "stockDesktopTable"
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 10
            color: "transparent"
            border.color: root.ddColors.line
            clip: true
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
                            model: ["Date", "Type", "No.", "Godown", "Batch", "In", "Out", "Rate", "Value", "Qty", "Running"]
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
                    objectName: "stockRows"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: root.view.rows
                    ScrollBar.vertical: ScrollBar {}
                    delegate: Rectangle {
                        id: row
                        required property var modelData
                        readonly property bool line: modelData.kind === "none"
                        objectName: "stockRow"
                        width: ListView.view.width
                        height: 34
                        color: mouse.containsMouse && line ? root.ddColors.bgSoft : "transparent"
                        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: root.ddColors.line }
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            spacing: 0
                            Cell { column: 0; text: row.modelData.date; strong: !row.line }
                            Cell { column: 1; text: row.modelData.voucherType; strong: !row.line }
                            Cell { column: 2; text: row.modelData.voucherNumber }
                            Cell { column: 3; text: row.modelData.godown }
                            Cell { column: 4; text: row.modelData.batch }
                            Cell { column: 5; text: row.modelData.inwardQty }
                            Cell { column: 6; text: row.modelData.outwardQty }
                            Cell { column: 7; text: row.modelData.rate }
                            Cell { column: 8; text: row.modelData.value }
                            Cell { column: 9; text: row.modelData.runningQty; strong: !row.line }
                            Cell { column: 10; text: row.modelData.runningValue; strong: !row.line }
                        }
                        MouseArea {
                            id: mouse
                            anchors.fill: parent
                            hoverEnabled: true
                            enabled: row.line
                            onClicked: root.dialogState.openVoucher(row.modelData.voucherGuid)
                        }
                    }
                }
            }
        }
        Repeater {
            model: root.view.caveats
            delegate: Label {
                required property string modelData
                objectName: "stockCaveat"
                Layout.fillWidth: true
                text: modelData
                wrapMode: Text.Wrap
                font.pixelSize: 11
                color: root.ddColors.xs
            }
        }
        DrilldownActionBar {
            Layout.fillWidth: true
            onCloseRequested: root.closeRequested()
        }
    }
}
