pragma ComponentBehavior: Bound
import QtQuick
import Zuvo

// Sales against purchases over the same periods, with the Sales and Purchase legend under the
// chart, or beside the pie its two totals.
Item {
    id: root
    objectName: "salesPurchaseComboChart"
    property var points: []
    property string chartType: "bar"
    property real chartHeight: 220
    readonly property alias kind: canvas.kind
    implicitWidth: 360
    implicitHeight: chartHeight + (canvas.kind === "axis" ? 12 + legendRow.implicitHeight : 0)

    SalesPurchaseComboItem {
        id: canvas
        objectName: "comboChartCanvas"
        points: root.points
        chartType: root.chartType
        chartHeight: root.chartHeight
        dark: AppBrightness.dark
        gridColor: AppColors.chartGrid
        labelColor: AppTypography.chartAxisLabel.color
        labelFont: AppTypography.chartAxisLabel.font
        visible: kind !== "empty"
        width: kind === "pie" ? Math.max(0, root.width - 12 - totals.implicitWidth) : root.width
        height: root.chartHeight
    }

    ChartEmptyText {
        width: root.width
        height: root.chartHeight
        visible: canvas.kind === "empty"
        text: canvas.emptyText
    }

    Column {
        id: totals
        visible: canvas.kind === "pie"
        x: canvas.width + 12
        anchors.verticalCenter: canvas.verticalCenter
        spacing: 12
        Repeater {
            model: canvas.kind === "pie" ? canvas.legendRows : []
            Column {
                id: total
                required property var modelData
                spacing: 4
                Row {
                    spacing: 6
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 10; height: 10; radius: 2
                        color: total.modelData.color
                    }
                    Text {
                        objectName: "chartLegendText"
                        text: total.modelData.text
                        font: AppTypography.chartLegendLabel.font
                        color: AppTypography.chartLegendLabel.color
                    }
                }
                Text {
                    objectName: "chartLegendValue"
                    text: total.modelData.value
                    font: AppTypography.chartLegendValue.font
                    color: AppTypography.chartLegendValue.color
                }
            }
        }
    }

    ChartLegendRow {
        id: legendRow
        visible: canvas.kind === "axis"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.chartHeight + 12
        rows: canvas.kind === "axis" ? canvas.legendRows : []
    }
}
