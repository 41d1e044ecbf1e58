pragma ComponentBehavior: Bound
import QtQuick
import Zuvo

// A sideways-scrolling row of chart-kind chips. A tap reports the chip's kind, also the one in force.
ListView {
    id: root
    objectName: "chartTypeSelector"
    property string selected: "bar"
    property var types: ["bar", "line", "area", "pie", "horizontalBar", "scatter", "stepLine", "rangeLine",
        "gradientBar", "lollipop", "candlestick"]
    signal chosen(string type)
    orientation: ListView.Horizontal
    implicitHeight: 30
    spacing: 6
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: root.types
    delegate: Rectangle {
        id: chip
        required property string modelData
        readonly property bool isSelected: modelData === root.selected
        objectName: "chartTypeChip_" + modelData
        height: 30
        width: chipText.implicitWidth + 24
        radius: 8
        color: isSelected ? Qt.rgba(0.176, 0.545, 0.878, 0.12) : "transparent"
        border.width: 1
        border.color: isSelected ? "#2D8BE0" : (AppBrightness.dark ? "#2C2C3A" : "#E5E7EB")
        Text {
            id: chipText
            anchors.centerIn: parent
            text: chip.modelData.toUpperCase()
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: chip.isSelected ? "#2D8BE0" : (AppBrightness.dark ? "#8A8A9A" : "#6B7280")
        }
        TapHandler { onTapped: root.chosen(chip.modelData) }
    }
}
