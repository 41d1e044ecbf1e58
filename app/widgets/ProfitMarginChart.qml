pragma ComponentBehavior: Bound
import QtQuick
import QtCharts
import Zuvo

// "Trading Margin Trend": each period's margin, its area, a dot on every point and the average
// as a dashed reference line.
Item {
    id: root
    objectName: "profitMarginChart"
    property var trend: ({ visible: false })
    property real textScale: 1
    readonly property bool shown: trend.visible === true
    readonly property color tone: trend.marginColor || AppColors.current.negativeBright
    visible: shown
    implicitHeight: !shown ? 0 : trend.hasData ? card.implicitHeight : noData.implicitHeight

    NoDataChartCard {
        id: noData
        objectName: "marginNoData"
        visible: root.shown && !root.trend.hasData
        anchors { left: parent.left; right: parent.right; leftMargin: 20; rightMargin: 20 }
        title: "Trading Margin Trend"
        subtitle: "(Sales - Purchase) / Sales x 100"
    }

    DashboardCard {
        id: card
        visible: root.shown && root.trend.hasData === true
        anchors { left: parent.left; right: parent.right; leftMargin: 20; rightMargin: 20 }
        implicitHeight: column.implicitHeight + 40
        Column {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            Item {
                width: parent.width
                height: pill.height
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Trading Margin Trend"
                    font.pixelSize: 13; font.weight: Font.DemiBold; font.letterSpacing: 0.5
                    color: AppColors.current.chartLabel
                }
                Rectangle {
                    id: pill
                    anchors.right: parent.right
                    width: pillText.implicitWidth + 16; height: pillText.implicitHeight + 6; radius: 12
                    color: Qt.rgba(root.tone.r, root.tone.g, root.tone.b, 0.12)
                    Text { id: pillText; anchors.centerIn: parent; text: root.trend.averageText || ""; font.pixelSize: 11; font.weight: Font.DemiBold; color: root.tone }
                }
            }
            Item { width: 1; height: 4 }
            Text { text: "(Sales - Purchase) / Sales x 100"; font.pixelSize: 10; color: AppColors.textSecondary }
            Item { width: 1; height: 16 }
            Item {
                width: parent.width - 16
                height: MetricCardMetrics.chartHeight("margin", root.textScale)
                ChartView {
                    id: chart
                    objectName: "marginChartView"
                    anchors.fill: parent
                    antialiasing: true
                    legend.visible: false
                    backgroundColor: "transparent"
                    // The average's label stands past the plot's right edge, where no point or line reaches.
                    margins { left: 40 * root.textScale; bottom: 44 * root.textScale; top: 4; right: averageLabel.implicitWidth + 12 }
                    ValueAxis { id: xAxis; min: 0; max: Math.max(1, (root.trend.count || 1) - 1); visible: false }
                    ValueAxis {
                        id: yAxis
                        min: root.trend.bottom || 0; max: root.trend.top || 10
                        // Only the range: the grid and labels are drawn over the chart, at the card's own ticks.
                        tickCount: 2
                        labelsVisible: false; lineVisible: false; gridVisible: false
                    }
                    AreaSeries {
                        axisX: xAxis; axisY: yAxis
                        color: Qt.rgba(root.tone.r, root.tone.g, root.tone.b, 0.10)
                        borderColor: root.tone; borderWidth: 2.5
                        upperSeries: LineSeries { id: marginLine }
                    }
                    LineSeries {
                        id: averageLine
                        axisX: xAxis; axisY: yAxis
                        color: Qt.rgba(root.tone.r, root.tone.g, root.tone.b, 0.5)
                        width: 1
                        style: Qt.DashLine
                    }
                    ScatterSeries { id: dots; axisX: xAxis; axisY: yAxis; markerSize: 7; color: root.tone; borderColor: "white"; borderWidth: 1.5 }
                }
                ChartAxisLabels {
                    anchors.fill: parent
                    plotArea: chart.plotArea
                    valueTicks: root.trend.valueTicks || []
                    labels: root.trend.labels || []
                    yMin: root.trend.bottom || 0; yMax: root.trend.top || 10
                    xMin: 0; xMax: Math.max(1, (root.trend.count || 1) - 1)
                    angle: -25.8; below: 10; maximumLines: 0; valueFontSize: 10
                }
                ChartTouchTooltip {
                    objectName: "marginTouch"
                    z: 1 // over the average label
                    anchors.fill: parent
                    plotArea: chart.plotArea
                    count: root.trend.count || 0
                    yMin: root.trend.bottom || 0; yMax: root.trend.top || 10
                    xMin: 0; xMax: Math.max(1, (root.trend.count || 1) - 1)
                    tipsAt: function(index, x, y) {
                        return { items: root.trend.tips[index], large: true, anchor: root.trend.margins[index] }
                    }
                }
                // At the dashed line's right end, beyond the last point's dot: inside the plot it
                // covered the line wherever the margins passed near the average.
                Text {
                    id: averageLabel
                    objectName: "marginAverageLabel"
                    readonly property real lineY: chart.plotArea.y + chart.plotArea.height * (1 - ((root.trend.average || 0) - (root.trend.bottom || 0)) / Math.max(1e-9, (root.trend.top || 10) - (root.trend.bottom || 0)))
                    x: chart.plotArea.x + chart.plotArea.width + 8
                    y: Math.max(0, Math.min(parent.height - height, lineY - height / 2))
                    text: root.trend.averageText || ""
                    font.pixelSize: Math.round(11 * root.textScale); font.weight: Font.DemiBold; color: root.tone
                }
            }
        }
    }

    function refill() {
        marginLine.clear(); dots.clear(); averageLine.clear()
        const m = trend.margins || []
        for (let i = 0; i < m.length; ++i) { marginLine.append(i, m[i]); dots.append(i, m[i]) }
        averageLine.append(0, trend.average || 0)
        averageLine.append(Math.max(1, m.length - 1), trend.average || 0)
    }
    onTrendChanged: refill()
    Component.onCompleted: refill()
}
