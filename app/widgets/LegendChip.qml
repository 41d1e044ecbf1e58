import QtQuick
import Zuvo

// One legend entry: a line sample, or a square swatch, and its label.
Row {
    id: root
    property color swatch
    property string label
    property bool square: false
    property real swatchWidth: square ? 10 : 14
    property real swatchHeight: square ? 10 : 3
    property color swatchBorder: "transparent"
    spacing: 4
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: root.swatchWidth
        height: root.swatchHeight
        radius: 2
        color: root.swatch
        border.width: root.swatchBorder.a > 0 ? 0.5 : 0
        border.color: root.swatchBorder
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        font.pixelSize: 11
        color: AppColors.current.textSecondary
    }
}
