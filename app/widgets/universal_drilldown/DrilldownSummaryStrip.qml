pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The strip of totals: one cell per figure.
Rectangle {
    id: root
    objectName: "drilldownSummaryStrip"
    required property DrilldownPalette ddColors
    property var cells: []
    property int columns: cells.length
    implicitHeight: grid.implicitHeight + 20
    radius: 10
    color: root.ddColors.bgSoft
    border.color: root.ddColors.line

    GridLayout {
        id: grid
        anchors.fill: parent
        anchors.margins: 10
        columns: Math.max(1, root.columns)
        columnSpacing: 12
        rowSpacing: 8
        Repeater {
            model: root.cells
            delegate: ColumnLayout {
                id: cell
                required property var modelData
                Layout.fillWidth: true
                spacing: 2
                Label {
                    text: cell.modelData.label
                    font.pixelSize: 11
                    color: root.ddColors.xs
                }
                Label {
                    Layout.fillWidth: true
                    text: cell.modelData.value
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: root.ddColors.text
                    elide: Text.ElideRight
                }
            }
        }
    }
}
