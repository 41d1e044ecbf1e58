pragma ComponentBehavior: Bound
import QtQuick
import Zuvo

// A centred row of legend entries: a square or a dot in the entry's colour, 4 units, its text;
// 16 units between entries.
Row {
    id: root
    property var rows: []
    spacing: 16
    Repeater {
        model: root.rows
        Row {
            id: entry
            required property var modelData
            spacing: 4
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: entry.modelData.size; height: entry.modelData.size
                radius: entry.modelData.dot ? entry.modelData.size / 2 : entry.modelData.radius
                color: entry.modelData.color
            }
            Text {
                objectName: "chartLegendText"
                anchors.verticalCenter: parent.verticalCenter
                text: entry.modelData.text
                font: AppTypography.chartLegendLabel.font
                color: AppTypography.chartLegendLabel.color
            }
        }
    }
}
