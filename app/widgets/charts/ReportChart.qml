pragma ComponentBehavior: Bound
import QtQuick
import Zuvo

// One report series in any of the eleven kinds: the painted chart, and beside it the pie's legend
// column or under it the range line's and candlestick's legend row.
Item {
    id: root
    objectName: "reportChart"
    property var points: []
    property string chartType: "bar"
    property var legend: []
    property real chartHeight: 200
    readonly property alias kind: canvas.kind
    readonly property bool legendBelow: canvas.kind === "axis" && canvas.legendRows.length > 0
    implicitWidth: 360
    implicitHeight: chartHeight + (legendBelow ? 12 + legendRow.implicitHeight : 0)

    ReportChartItem {
        id: canvas
        objectName: "reportChartCanvas"
        points: root.points
        chartType: root.chartType
        legend: root.legend
        chartHeight: root.chartHeight
        dark: AppBrightness.dark
        gridColor: AppColors.chartGrid
        labelColor: AppTypography.chartAxisLabel.color
        labelFont: AppTypography.chartAxisLabel.font
        visible: kind !== "empty"
        width: kind === "pie" ? Math.max(0, (root.width - 8) / 2) : root.width - (kind === "axis" && chartType === "rangeLine" ? 10 : 0)
        height: root.chartHeight
    }

    ChartEmptyText {
        width: root.width
        height: root.chartHeight
        visible: canvas.kind === "empty"
        text: canvas.emptyText
    }

    Flickable {
        objectName: "pieLegend"
        visible: canvas.kind === "pie"
        x: canvas.width + 8
        width: Math.max(0, (root.width - 8) / 2)
        height: root.chartHeight
        contentHeight: pieRows.implicitHeight
        clip: true
        interactive: contentHeight > height
        Column {
            id: pieRows
            width: parent.width
            y: Math.max(0, (root.chartHeight - implicitHeight) / 2)
            Repeater {
                model: canvas.kind === "pie" ? canvas.legendRows : []
                Item {
                    id: pieRow
                    required property var modelData
                    width: pieRows.width
                    height: rowText.implicitHeight + 4
                    Rectangle {
                        id: swatch
                        anchors.verticalCenter: parent.verticalCenter
                        width: 8; height: 8; radius: 2
                        color: pieRow.modelData.color
                    }
                    Text {
                        id: rowText
                        objectName: "chartLegendText"
                        anchors { left: swatch.right; leftMargin: 4; right: parent.right; verticalCenter: parent.verticalCenter }
                        text: pieRow.modelData.text
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: AppTypography.chartLegendLabel.font
                        color: AppTypography.chartLegendLabel.color
                    }
                }
            }
        }
    }

    ChartLegendRow {
        id: legendRow
        visible: root.legendBelow
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.chartHeight + 12
        rows: root.legendBelow ? canvas.legendRows : []
    }
}
