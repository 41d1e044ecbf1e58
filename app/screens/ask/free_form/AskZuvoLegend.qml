pragma ComponentBehavior: Bound
import QtQuick
import Zuvo

// Swatches and labels of an answer's series or slices, wrapping.
Flow {
    id: root
    property var entries: [] // [{label, colour}]
    spacing: 14
    Repeater {
        model: root.entries
        delegate: Row {
            id: entry
            required property var modelData
            spacing: 6
            bottomPadding: 6
            Rectangle { width: 10; height: 10; radius: 2; color: entry.modelData.colour; anchors.verticalCenter: parent.verticalCenter }
            Text { text: entry.modelData.label; font.pixelSize: 11; color: AppColors.textSecondary }
        }
    }
}
