pragma ComponentBehavior: Bound
import QtQuick
import QtCharts
import Zuvo

// "Sales / Purchase / Trading margin": sales less purchases as bars, with the sales and purchase
// lines laid over the centres of the bar slots.
Item {
    id: root
    objectName: "combinedTrendChart"
    property var trend: ({ visible: false })
    property real textScale: 1
    readonly property bool shown: trend.visible === true
    visible: shown
    implicitHeight: !shown ? 0 : trend.hasData ? card.implicitHeight : noData.implicitHeight

    NoDataChartCard {
        id: noData
        objectName: "combinedNoData"
        visible: root.shown && !root.trend.hasData
        anchors { left: parent.left; right: parent.right; leftMargin: 20; rightMargin: 20 }
        title: "Sales / Purchase / Trading margin"
    }

    DashboardCard {
        id: card
        visible: root.shown && root.trend.hasData === true
        anchors { left: parent.left; right: parent.right; leftMargin: 20; rightMargin: 20 }
        implicitHeight: column.implicitHeight + 40
        Column {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            spacing: 0
            Row {
                spacing: 8
                Text {
                    text: "Sales / Purchase / Trading margin"
                    font.pixelSize: 13; font.weight: Font.DemiBold; font.letterSpacing: 0.5
                    color: AppColors.current.chartLabel
                    width: Math.min(implicitWidth, column.width - pill.width - 8)
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 9
                }
                Rectangle {
                    id: pill
                    objectName: "combinedAveragePill"
                    readonly property color tone: root.trend.marginColor || AppColors.current.negativeBright
                    width: pillText.implicitWidth + 16; height: pillText.implicitHeight + 6; radius: 12
                    color: Qt.rgba(tone.r, tone.g, tone.b, 0.12)
                    Text { id: pillText; anchors.centerIn: parent; text: root.trend.averageText || ""; font.pixelSize: 11; font.weight: Font.DemiBold; color: pill.tone }
                }
            }
            Item { width: 1; height: 4 }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: "Sales less purchases. Not the same as Gross Profit, which also carries stock movement and direct expenses."
                font.pixelSize: 11
                color: AppColors.current.textSecondary
            }
            Item { width: 1; height: 8 }
            Flow {
                width: parent.width
                spacing: 12
                LegendChip { swatch: AppColors.current.brandLight; label: "Sales" }
                LegendChip { swatch: AppColors.current.chartSecondary; label: "Purchase" }
                LegendChip { swatch: AppColors.current.success; label: "Trading margin"; square: true }
            }
            Item { width: 1; height: 16 }
            Item {
                width: parent.width
                height: MetricCardMetrics.chartHeight("combined", root.textScale)
                ChartView {
                    id: chart
                    anchors.fill: parent
                    antialiasing: true
                    legend.visible: false
                    backgroundColor: "transparent"
                    backgroundRoundness: 0
                    margins { left: 42 * root.textScale; bottom: 50 * root.textScale; top: 4; right: 4 }
                    ValueAxis {
                        id: xAxis
                        min: -0.5; max: (root.trend.count || 1) - 0.5
                        visible: false
                    }
                    ValueAxis {
                        id: yAxis
                        min: 0; max: root.trend.maxY || 1
                        // Only the range: the grid and labels are drawn over the chart, at the card's own ticks.
                        tickCount: 2
                        labelsVisible: false
                        lineVisible: false
                        gridVisible: false
                    }
                    BarSeries {
                        id: bars
                        axisX: xAxis
                        axisY: yAxis
                        barWidth: Math.min(1, (root.trend.barWidth || 10) / Math.max(1, chart.plotArea.width / Math.max(1, root.trend.count || 1)))
                        BarSet { label: "Trading margin"; color: AppColors.current.success; borderWidth: 0; values: root.trend.bars || [] }
                    }
                    // Curves of straight pieces from the trend: Qt's spline overshoots its points.
                    LineSeries { id: salesLine; objectName: "combinedSalesLine"; axisX: xAxis; axisY: yAxis; color: AppColors.current.brandLight; width: 2.5 }
                    LineSeries { id: purchaseLine; objectName: "combinedPurchaseLine"; axisX: xAxis; axisY: yAxis; color: AppColors.current.chartSecondary; width: 2.5 }
                    // A spline's own points do not draw here; the dots are series of their own.
                    ScatterSeries { id: salesDots; objectName: "combinedSalesDots"; axisX: xAxis; axisY: yAxis; visible: root.trend.showDots === true; markerSize: 6; color: AppColors.current.brandLight; borderColor: AppColors.current.brandLight }
                    ScatterSeries { id: purchaseDots; axisX: xAxis; axisY: yAxis; visible: root.trend.showDots === true; markerSize: 6; color: AppColors.current.chartSecondary; borderColor: AppColors.current.chartSecondary }
                }
                ChartAxisLabels {
                    anchors.fill: parent
                    plotArea: chart.plotArea
                    valueTicks: root.trend.valueTicks || []
                    labels: root.trend.labels || []
                    yMax: root.trend.maxY || 1
                    xMin: -0.5; xMax: (root.trend.count || 1) - 0.5
                }
                ChartTouchTooltip {
                    objectName: "combinedTouch"
                    anchors.fill: parent
                    plotArea: chart.plotArea
                    count: root.trend.count || 0
                    yMax: root.trend.maxY || 1
                    xMin: -0.5; xMax: (root.trend.count || 1) - 0.5
                    // On a bar (widened to a fingertip): its profit; anywhere else: both lines' points.
                    tipsAt: function(index, x, y) {
                        const slot = chart.plotArea.width / Math.max(1, root.trend.count)
                        const half = Math.max((root.trend.barWidth || 10) / 2, 12) / Math.max(1, slot)
                        const bar = root.trend.bars[index]
                        if (Math.abs(x - index) <= half && y >= 0 && y <= bar)
                            return { items: root.trend.barTips[index], large: true, anchor: bar }
                        return { items: root.trend.lineTips[index], large: false,
                                 anchor: Math.max(root.trend.sales[index], root.trend.purchase[index]) }
                    }
                }
            }
        }
    }

    function fill(series, values) {
        series.clear()
        for (let i = 0; i < (values || []).length; ++i)
            series.append(i, values[i])
    }
    function trace(series, points) {
        series.clear()
        for (let i = 0; i < (points || []).length; ++i)
            series.append(points[i].x, points[i].y)
    }
    function refill() {
        trace(salesLine, trend.salesCurve); trace(purchaseLine, trend.purchaseCurve)
        fill(salesDots, trend.sales); fill(purchaseDots, trend.purchase)
    }
    onTrendChanged: refill()
    Component.onCompleted: refill()
}
