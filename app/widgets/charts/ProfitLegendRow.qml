pragma ComponentBehavior: Bound
import QtQuick
import Zuvo

// The bars' and rings' legend: an 8 dot, 4, the label at 11 in grey; entries 16 apart.
Row {
    id: root
    property var entries: [] // [{label, color}]
    spacing: 16
    Repeater {
        model: root.entries
        Row {
            id: entry
            required property var modelData
            spacing: 4
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8; height: 8; radius: 4
                color: entry.modelData.color
            }
            Text {
                text: entry.modelData.label
                font.pixelSize: 11
                color: AppColors.current.textSecondary
            }
        }
    }
}
