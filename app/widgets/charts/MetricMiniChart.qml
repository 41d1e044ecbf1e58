pragma ComponentBehavior: Bound
import QtQuick
import Zuvo

// The small chart under a metric row: a line, signed bars, or ranked bars that take the height of
// their rows.
Item {
    id: root
    objectName: "metricMiniChart"
    property var points: []
    property string shape: "trend" // "trend", "signedTrend" or "ranking"
    property color color: AppColors.current.brandLight
    readonly property bool ranked: shape === "ranking"
    readonly property color trackColor: AppColors.current.divider
    implicitWidth: 320
    implicitHeight: ranked ? rows.implicitHeight : 150

    MetricMiniChartItem {
        id: canvas
        objectName: "miniChartCanvas"
        points: root.points
        shape: root.shape
        color: root.color
        dark: AppBrightness.dark
        gridColor: AppColors.chartGrid
        labelColor: AppTypography.chartAxisLabel.color
        labelFont: AppTypography.chartAxisLabel.font
        visible: !root.ranked
        width: root.width
        height: 150
    }

    Column {
        id: rows
        visible: root.ranked
        width: root.width
        spacing: 10
        Repeater {
            model: root.ranked ? canvas.rankRows : []
            Column {
                id: row
                required property var modelData
                required property int index
                width: rows.width
                spacing: 5
                Item {
                    width: parent.width
                    height: Math.max(name.implicitHeight, amount.implicitHeight)
                    Text {
                        id: name
                        objectName: "rankLabel"
                        anchors { left: parent.left; right: amount.left; rightMargin: 8 }
                        text: row.modelData.label
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 12 // 11.5, rounded as the house text styles round
                        font.weight: Font.Medium
                        color: AppColors.textPrimary
                    }
                    Text {
                        id: amount
                        objectName: "rankAmount"
                        anchors.right: parent.right
                        text: row.modelData.amount
                        font.pixelSize: 12 // 11.5, rounded as the house text styles round
                        font.weight: Font.DemiBold
                        color: AppColors.textPrimary
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 6
                    radius: 3
                    color: Qt.rgba(root.trackColor.r, root.trackColor.g, root.trackColor.b, 0.6)
                    Rectangle {
                        objectName: "rankBar"
                        width: parent.width * row.modelData.fraction
                        height: parent.height
                        radius: 3
                        color: root.color
                        opacity: row.modelData.opacity
                        Behavior on width { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
                    }
                }
            }
        }
    }
}
