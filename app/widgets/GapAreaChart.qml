pragma ComponentBehavior: Bound
import QtQuick
import QtCharts
import Zuvo

// "Sales vs Purchase Trend": the sales area in green, the purchase area over it in the card's own
// colour, so green stays only where sales run above purchases.
Item {
    id: root
    objectName: "gapAreaChart"
    property var trend: ({ visible: false })
    property real textScale: 1
    readonly property bool shown: trend.visible === true
    readonly property color cardColor: AppColors.current.surface
    visible: shown
    implicitHeight: !shown ? 0 : trend.hasData ? card.implicitHeight : noData.implicitHeight

    NoDataChartCard {
        id: noData
        objectName: "gapNoData"
        visible: root.shown && !root.trend.hasData
        anchors { left: parent.left; right: parent.right; leftMargin: 20; rightMargin: 20 }
        title: "Sales vs Purchase Trend"
        subtitle: "Shaded area = Profit"
    }

    DashboardCard {
        id: card
        visible: root.shown && root.trend.hasData === true
        anchors { left: parent.left; right: parent.right; leftMargin: 20; rightMargin: 20 }
        implicitHeight: column.implicitHeight + 40
        Column {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            Text {
                text: "Sales vs Purchase Trend"
                font.pixelSize: 13; font.weight: Font.DemiBold; font.letterSpacing: 0.5
                color: AppColors.current.chartLabel
            }
            Item { width: 1; height: 4 }
            Text { text: "Shaded area = sales less purchases"; font.pixelSize: 11; color: AppColors.current.textSecondary }
            Item { width: 1; height: 12 }
            Flow {
                width: parent.width
                spacing: 16
                LegendChip { swatch: AppColors.current.brandLight; label: "Sales" }
                LegendChip { swatch: AppColors.current.chartSecondary; label: "Purchase" }
                LegendChip { swatch: AppColors.current.marginSwatch; swatchBorder: AppColors.current.marginLine; swatchWidth: 14; swatchHeight: 8; label: "Trading margin" }
            }
            Item { width: 1; height: 16 }
            Item {
                width: parent.width - 16
                height: MetricCardMetrics.chartHeight("gap", root.textScale)
                ChartView {
                    id: chart
                    anchors.fill: parent
                    antialiasing: true
                    legend.visible: false
                    backgroundColor: "transparent"
                    margins { left: 42 * root.textScale; bottom: 50 * root.textScale; top: 4; right: 4 }
                    ValueAxis { id: xAxis; min: -0.5; max: (root.trend.count || 1) - 0.5; visible: false }
                    ValueAxis {
                        id: yAxis
                        min: 0; max: root.trend.maxY || 1
                        // Only the range: the grid and labels are drawn over the chart, at the card's own ticks.
                        tickCount: 2
                        labelsVisible: false; lineVisible: false; gridVisible: false
                    }
                    AreaSeries {
                        axisX: xAxis; axisY: yAxis
                        color: AppColors.current.marginArea
                        borderColor: AppColors.current.brandLight; borderWidth: 2.5
                        upperSeries: LineSeries { id: salesLine }
                    }
                    AreaSeries {
                        axisX: xAxis; axisY: yAxis
                        color: root.cardColor
                        borderColor: AppColors.current.chartSecondary; borderWidth: 2.5
                        upperSeries: LineSeries { id: purchaseLine }
                    }
                    ScatterSeries { id: salesDots; axisX: xAxis; axisY: yAxis; visible: root.trend.showDots === true; markerSize: 6; color: AppColors.current.brandLight; borderColor: AppColors.current.brandLight }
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
                    objectName: "gapTouch"
                    anchors.fill: parent
                    plotArea: chart.plotArea
                    count: root.trend.count || 0
                    yMax: root.trend.maxY || 1
                    xMin: -0.5; xMax: (root.trend.count || 1) - 0.5
                    tipsAt: function(index, x, y) {
                        return { items: root.trend.tips[index], large: true,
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
    function refill() {
        fill(salesLine, trend.sales); fill(purchaseLine, trend.purchase)
        fill(salesDots, trend.sales); fill(purchaseDots, trend.purchase)
    }
    onTrendChanged: refill()
    Component.onCompleted: refill()
}
