pragma ComponentBehavior: Bound
import QtQuick
import Zuvo

// Horizontal bars, largest first, each with its label and formatted value over a tinted track.
Column {
    id: root
    required property var view
    spacing: 10
    Repeater {
        model: root.view.rankedBars || []
        delegate: Column {
            id: entry
            required property var modelData
            width: root.width
            spacing: 4
            Item {
                width: entry.width
                height: value.implicitHeight
                Text {
                    anchors.left: parent.left
                    anchors.right: value.left
                    anchors.rightMargin: 8
                    text: entry.modelData.label
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 13
                    color: AppColors.textPrimary
                }
                Text {
                    id: value
                    anchors.right: parent.right
                    text: entry.modelData.value
                    font.pixelSize: 13; font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                }
            }
            Rectangle {
                id: track
                width: entry.width
                height: 8
                radius: 4
                color: AppColors.pillBg
                Rectangle {
                    height: 8
                    radius: 4
                    color: entry.modelData.colour
                    width: entry.modelData.filled ? Math.min(track.width, Math.max(2, track.width * entry.modelData.fraction)) : 0
                }
            }
        }
    }
}
