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
    // What each chip reads, in the case the rest of the page writes.
    readonly property var labels: ({ bar: "Bar", line: "Line", area: "Area", pie: "Pie", horizontalBar: "H-Bar",
        scatter: "Scatter", stepLine: "Step", rangeLine: "Range", gradientBar: "Gradient", lollipop: "Lollipop",
        candlestick: "Candle" })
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
        color: isSelected ? AppColors.current.brandLightWash12 : "transparent"
        border.width: 1
        border.color: isSelected ? AppColors.current.brandLight : AppColors.current.divider
        Text {
            id: chipText
            objectName: "chartTypeChipText_" + chip.modelData
            anchors.centerIn: parent
            text: root.labels[chip.modelData] || chip.modelData
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: chip.isSelected ? AppColors.current.brandLight : AppColors.current.textSecondary
        }
        TapHandler { onTapped: root.chosen(chip.modelData) }
    }
}
