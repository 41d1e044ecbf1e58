pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Zuvo

// The frame on the left and bottom, a dashed grid line and a value label at every tick, and the
// thinned, rotated period labels under a chart's plot area.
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
    readonly property color tone: AppColors.current.textSecondary

    function yAt(v) { return plotArea.y + plotArea.height * (1 - (v - yMin) / Math.max(1e-9, yMax - yMin)) }
    function xAt(v) { return plotArea.x + plotArea.width * (v - xMin) / Math.max(1e-9, xMax - xMin) }

    readonly property color lineTone: AppColors.current.axisLine
    Rectangle { objectName: "frameLeft"; x: root.plotArea.x; y: root.plotArea.y; width: 0.5; height: root.plotArea.height; color: root.lineTone }
    Rectangle { objectName: "frameBottom"; x: root.plotArea.x; y: root.plotArea.y + root.plotArea.height - 0.5; width: root.plotArea.width; height: 0.5; color: root.lineTone }
    Repeater {
        model: root.valueTicks
        delegate: Shape {
            id: gridLine
            required property var modelData
            objectName: "gridLine"
            x: root.plotArea.x
            y: root.yAt(modelData.y)
            width: root.plotArea.width
            height: 1
            ShapePath {
                strokeColor: root.lineTone
                strokeWidth: 0.5
                fillColor: "transparent"
                strokeStyle: ShapePath.DashLine
                dashPattern: [8, 8] // in pen widths: 4 on, 4 off
                startX: 0
                startY: 0
                PathLine { x: gridLine.width; y: 0 }
            }
        }
    }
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
