pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zuvo

// A strip of summary figures in equal widths on the soft background: a label in capitals, the
// figure, an optional second figure and a foot. The highlighted cell stands on the card colour
// with an accent line at its foot; with emphasis the figures are larger and the cells tighter.
Rectangle {
    id: root
    objectName: "drilldownSummaryStrip"
    property var cells: []
    property bool emphasis: false
    implicitHeight: grid.implicitHeight + 1
    color: UdColors.bgSoft

    component SummaryCell: Rectangle {
        id: cell
        required property var data_
        property bool emphasis
        property bool rightBorder
        readonly property bool highlighted: data_.highlighted === true
        objectName: "drilldownSummaryCell"
        implicitHeight: column.implicitHeight + (emphasis ? 20 : 32)
        color: highlighted ? UdColors.bgModal : "transparent"
        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: cell.emphasis ? 8 : 16
            spacing: 4
            DrilldownText { role: "xs"; weight: 800; caps: true; text: cell.data_.label }
            DrilldownText {
                objectName: "drilldownSummaryValue"
                Layout.fillWidth: true
                role: "mono"
                weight: 800
                size: cell.emphasis ? 21 : 20
                tone: cell.highlighted ? UdColors.accent : UdColors.textPrimary
                elide: Text.ElideRight
                text: cell.data_.value
            }
            DrilldownText {
                visible: (cell.data_.second ?? "") !== ""
                role: "monoXs"
                weight: 600
                tone: UdColors.textSecondary
                text: cell.data_.second ?? ""
            }
            DrilldownText {
                objectName: "drilldownSummaryFoot"
                Layout.fillWidth: true
                role: "xs"
                tone: UdColors.textMuted
                elide: Text.ElideRight
                maximumLineCount: 1
                text: cell.data_.foot ?? ""
            }
        }
        Rectangle {
            visible: cell.rightBorder
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: UdColors.border
        }
        Rectangle {
            visible: cell.highlighted
            anchors.bottom: parent.bottom
            width: parent.width
            height: 2
            color: UdColors.accent
        }
    }

    RowLayout {
        id: grid
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 0
        Repeater {
            model: root.cells
            delegate: SummaryCell {
                required property var modelData
                required property int index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                data_: modelData
                emphasis: root.emphasis
                rightBorder: index < root.cells.length - 1
            }
        }
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: UdColors.border }
}
