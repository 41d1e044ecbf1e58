pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// An answer's rows as a table: every cell's text, weight, link and tap come from RavOzeTableModel;
// this file only lays them out. Below 1100 wide it is the tight table in a sideways scroller with
// an always-visible scrollbar; otherwise a plain sideways scroll.
ColumnLayout {
    id: root
    objectName: "ravOzeAnswerTable"
    property alias rows: table.rows
    property alias columns: table.columns
    property alias valueColumns: table.valueColumns
    property alias context: table.context
    property alias viewportWidth: table.viewportWidth
    property bool partyDrill: false
    property bool groupDrill: false
    property bool itemDrill: false
    property bool monthDrill: false
    readonly property RavOzeTableModel model: table
    signal partyTapped(string party)
    signal groupTapped(string group)
    signal itemTapped(string item)
    signal monthTapped(string month)
    spacing: 8

    // The answer's own colours on light; on dark the theme's, with a lighter link blue.
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color ink: dark ? Material.foreground : AppColors.current.answerInkLight
    readonly property color grey: dark ? Material.hintTextColor : AppColors.light.answerMuted
    readonly property color linkBlue: AppColors.of(dark).answerAccent
    readonly property color shade: AppColors.of(dark).answerRowShade
    readonly property color rule: AppColors.of(dark).answerRule
    readonly property int pad: table.tight ? 8 : 28
    readonly property int margin: table.tight ? 12 : 24

    RavOzeTableModel {
        id: table
        taps.partyDrill: root.partyDrill
        taps.groupDrill: root.groupDrill
        taps.itemDrill: root.itemDrill
        taps.monthDrill: root.monthDrill
    }
    Connections {
        target: table.taps
        function onPartyTapped(party: string) { root.partyTapped(party) }
        function onGroupTapped(group: string) { root.groupTapped(group) }
        function onItemTapped(item: string) { root.itemTapped(item) }
        function onMonthTapped(month: string) { root.monthTapped(month) }
    }

    Flickable {
        id: scroller
        objectName: table.tight ? "answerTableHScroll" : "answerTablePlainScroll"
        Layout.fillWidth: true
        implicitHeight: frame.implicitHeight + (table.tight ? hbar.height : 0)
        contentWidth: frame.implicitWidth
        contentHeight: frame.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: ScrollBar {
            id: hbar
            objectName: "answerTableScrollBar"
            policy: table.tight ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }

        Rectangle {
            id: frame
            implicitWidth: grid.implicitWidth + 2
            implicitHeight: grid.implicitHeight + 2
            color: "transparent"
            border.color: root.rule
            border.width: 1

            GridLayout {
                id: grid
                x: 1
                y: 1
                columns: Math.max(table.columnCount, 1)
                rowSpacing: 0
                columnSpacing: 0

                Repeater {
                    model: table
                    delegate: Rectangle {
                        id: cellBox
                        required property int index
                        required property int gridRow
                        required property int gridColumn
                        required property int span
                        required property string kind
                        required property string text
                        required property bool link
                        required property bool bold
                        required property bool semiBold
                        required property bool muted
                        required property bool numeric
                        required property bool shaded
                        required property bool wrap
                        required property string tooltip
                        required property int bodyRow
                        readonly property bool header: kind === "header"
                        readonly property bool first: gridColumn === 0
                        readonly property bool last: gridColumn + span >= table.columnCount
                        objectName: kind === "cell" ? "cell_" + bodyRow + "_" + gridColumn
                                                    : kind + "_" + gridRow + "_" + gridColumn
                        Layout.row: gridRow
                        Layout.column: gridColumn
                        Layout.columnSpan: span
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.minimumHeight: header ? 40 : 38
                        implicitWidth: label.width + (first ? root.margin : root.pad) + (last ? root.margin : root.pad)
                        implicitHeight: Math.max(header ? 40 : 38, label.height + 16)
                        color: shaded ? root.shade : "transparent"

                        Rectangle {
                            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                            height: 1
                            color: root.rule
                        }
                        Rectangle {
                            visible: !cellBox.last
                            anchors { top: parent.top; bottom: parent.bottom; right: parent.right }
                            width: 1
                            color: root.rule
                        }

                        Label {
                            id: label
                            x: cellBox.numeric ? parent.width - width - (cellBox.last ? root.margin : root.pad)
                                               : (cellBox.first ? root.margin : root.pad)
                            anchors.verticalCenter: parent.verticalCenter
                            width: cellBox.wrap ? Math.min(implicitWidth, table.maxTextWidth) : implicitWidth
                            text: cellBox.text
                            wrapMode: cellBox.wrap ? Text.Wrap : Text.NoWrap
                            horizontalAlignment: cellBox.numeric ? Text.AlignRight : Text.AlignLeft
                            font.pixelSize: cellBox.kind === "group" ? 12 : 13
                            font.letterSpacing: cellBox.kind === "group" ? 0.3 : 0
                            font.weight: cellBox.bold ? Font.Bold : (cellBox.semiBold ? Font.DemiBold : Font.Normal)
                            font.underline: cellBox.link
                            color: cellBox.link ? root.linkBlue
                                                : (cellBox.kind !== "cell" || cellBox.muted ? root.grey : root.ink)
                        }

                        HoverHandler {
                            id: hover
                            enabled: cellBox.link
                            cursorShape: Qt.PointingHandCursor
                        }
                        ToolTip.visible: hover.hovered && cellBox.tooltip !== ""
                        ToolTip.delay: 300
                        ToolTip.text: cellBox.tooltip
                        TapHandler {
                            enabled: cellBox.link
                            onTapped: root.tapCell(cellBox.bodyRow, cellBox.gridColumn)
                        }
                    }
                }
            }
        }
    }

    Label {
        objectName: "answerTableNote"
        visible: table.note !== ""
        Layout.fillWidth: true
        text: table.note
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: root.grey
    }

    // The answer screen's drills come back as signals; a ledger, stock item or voucher opens its
    // drill-down.
    function tapCell(bodyRow: int, column: int) {
        const request = table.taps.tap(bodyRow, column)
        if (request.kind !== undefined)
            RavOzeDrillOpener.openRequest(request)
    }
}
