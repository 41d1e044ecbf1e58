pragma ComponentBehavior: Bound
import QtQuick
import Zuvo

// A finger on a chart's plot area: the period under it and what the card says of it, in a dark box
// above the point, for as long as the finger stays down.
Item {
    id: root
    required property rect plotArea
    property real xMin: 0
    property real xMax: 1
    property real yMin: 0
    property real yMax: 1
    property int count: 0
    // (index, x, y), the touch in axis units: {items: [{text, color}], large, anchor} or null.
    // `anchor` is the value the box sits above; `large` the 13-point bold white text.
    property var tipsAt: function(index, x, y) { return null }
    property var current: null
    readonly property bool showing: current !== null

    function xAt(v) { return plotArea.x + plotArea.width * (v - xMin) / Math.max(1e-9, xMax - xMin) }
    function yAt(v) { return plotArea.y + plotArea.height * (1 - (v - yMin) / Math.max(1e-9, yMax - yMin)) }

    function touch(px, py) {
        const x = xMin + (xMax - xMin) * px / Math.max(1, plotArea.width)
        const y = yMax - (yMax - yMin) * py / Math.max(1, plotArea.height)
        const index = Math.max(0, Math.min(count - 1, Math.round(x)))
        if (count <= 0) {
            current = null
            return
        }
        const tip = tipsAt(index, x, y)
        current = tip ? { index: index, items: tip.items, large: tip.large, anchor: tip.anchor } : null
    }

    // A little wider than the plot, so a finger finds the points on its edges.
    MouseArea {
        objectName: "chartTouchArea"
        readonly property real slack: 12
        x: root.plotArea.x - slack
        y: root.plotArea.y
        width: root.plotArea.width + 2 * slack
        height: root.plotArea.height
        onPressed: (mouse) => root.touch(mouse.x - slack, mouse.y)
        onPositionChanged: (mouse) => { if (pressed) root.touch(mouse.x - slack, mouse.y) }
        onReleased: root.current = null
        onCanceled: root.current = null
    }

    Rectangle {
        id: box
        objectName: "chartTooltip"
        visible: root.showing
        color: AppColors.current.inkLight
        radius: 8
        width: column.implicitWidth + 20
        height: column.implicitHeight + 12
        x: !root.showing ? 0 : Math.max(0, Math.min(root.width - width, root.xAt(root.current.index) - width / 2))
        y: !root.showing ? 0 : Math.max(0, root.yAt(root.current.anchor) - height - 8)
        Column {
            id: column
            anchors.centerIn: parent
            spacing: 4
            Repeater {
                model: root.showing ? root.current.items : []
                delegate: Text {
                    required property var modelData
                    objectName: "chartTooltipText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData.text
                    color: modelData.color
                    font.pixelSize: root.current && root.current.large ? 13 : 11
                    font.weight: root.current && root.current.large ? Font.Bold : Font.DemiBold
                }
            }
        }
    }
}
