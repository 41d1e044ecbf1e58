pragma ComponentBehavior: Bound
import QtQuick
import Zuvo

// Legend entries flowing left to right and wrapping: a 10 square in the entry's colour, 6, its label.
Flow {
    id: root
    objectName: "chartLegend"
    property var items: [] // [{label, color}]
    spacing: 16
    Repeater {
        model: root.items
        Row {
            id: entry
            required property var modelData
            spacing: 6
            bottomPadding: 8
            Rectangle {
                anchors.verticalCenter: label.verticalCenter
                width: 10; height: 10; radius: 3
                color: entry.modelData.color
            }
            Text {
                id: label
                objectName: "chartLegendLabel"
                text: entry.modelData.label
                font.pixelSize: 12
                color: AppColors.current.textSecondary
            }
        }
    }
}
