pragma ComponentBehavior: Bound
import QtQuick
import Zuvo

// The value labels on the left and the thinned, rotated period labels under a chart's plot area.
Item {
    id: root
    required property rect plotArea
    property var valueTicks: [] // [{y, text}]
    property var labels: []     // [{x, text, shown}]
    property real yMin: 0
    property real yMax: 1
    property real xMin: 0
    property real xMax: 1
    property real angle: -28.6
    property real below: 16
    property int maximumLines: 2
    property real valueFontSize: 9.5
    readonly property color tone: AppBrightness.dark ? "#8A8A9A" : "#6B7280"

    function yAt(v) { return plotArea.y + plotArea.height * (1 - (v - yMin) / Math.max(1e-9, yMax - yMin)) }
    function xAt(v) { return plotArea.x + plotArea.width * (v - xMin) / Math.max(1e-9, xMax - xMin) }

    Repeater {
        model: root.valueTicks
        delegate: Text {
            required property var modelData
            objectName: "valueLabel"
            x: root.plotArea.x - implicitWidth - 4
            y: root.yAt(modelData.y) - implicitHeight / 2
            text: modelData.text
            font.pixelSize: root.valueFontSize
            font.weight: Font.Medium
            color: root.tone
        }
    }
    Repeater {
        model: root.labels
        delegate: Text {
            required property var modelData
            objectName: "periodLabel"
            visible: modelData.shown
            width: Math.min(implicitWidth, 60)
            x: root.xAt(modelData.x) - width / 2
            y: root.plotArea.y + root.plotArea.height + root.below - height / 2
            rotation: root.angle
            text: modelData.text
            font.pixelSize: 10
            font.weight: Font.Medium
            color: root.tone
            maximumLineCount: root.maximumLines
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
        }
    }
}
