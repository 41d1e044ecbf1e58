pragma ComponentBehavior: Bound
import QtQuick
import QtCharts
import Zuvo

// An answer's bar chart (grouped or stacked) or line chart on Qt Charts, with the prepared axis
// range, left labels and series colours.
Item {
    id: root
    required property var view
    readonly property bool isLine: view.kind === "line"
    readonly property int count: (view.categories || []).length
    implicitHeight: 260

    ChartView {
        id: chart
        anchors.fill: parent
        antialiasing: true
        legend.visible: false
        backgroundColor: "transparent"
        backgroundRoundness: 0
        animationOptions: ChartView.SeriesAnimations
        animationDuration: 150
        margins { left: 48; bottom: 4; top: 4; right: 4 }
        ValueAxis {
            id: lineX
            min: 0
            max: Math.max(1, root.count - 1)
            visible: false
        }
        BarCategoryAxis {
            id: barX
            categories: root.isLine ? [] : (root.view.categories || [])
            labelsAngle: -29 // about -0.5 radians
            labelsFont.pixelSize: 9
            labelsColor: AppColors.textSecondary
            gridVisible: false
            lineVisible: false
            visible: !root.isLine
        }
        ValueAxis {
            id: yAxis
            min: root.view.axisMin || 0
            max: root.view.axisMax || 1
            tickCount: (root.view.valueTicks || []).length + 1
            labelsVisible: false
            lineVisible: false
            gridLineColor: AppColors.chartGrid
        }
        BarSeries { id: grouped; axisX: barX; axisY: yAxis; barWidth: 0.8 }
        StackedBarSeries { id: stacked; axisX: barX; axisY: yAxis; barWidth: 0.5 }
    }
    Repeater {
        model: root.view.valueTicks || []
        delegate: Text {
            required property var modelData
            x: chart.plotArea.x - implicitWidth - 4
            y: chart.plotArea.y + chart.plotArea.height * (1 - (modelData.value - yAxis.min) / Math.max(1e-9, yAxis.max - yAxis.min)) - implicitHeight / 2
            text: modelData.label
            font.pixelSize: 10
            color: AppColors.textSecondary
        }
    }
    Row {
        visible: root.isLine
        y: chart.plotArea.y + chart.plotArea.height + 4
        Repeater {
            model: root.isLine ? root.view.categories : []
            delegate: Text {
                required property var modelData
                required property int index
                visible: index % Math.max(1, root.view.labelInterval) === 0
                x: chart.plotArea.x + chart.plotArea.width * index / Math.max(1, root.count - 1) - implicitWidth / 2
                text: modelData
                font.pixelSize: 9
                color: AppColors.textSecondary
            }
        }
    }

    function refill() {
        grouped.clear()
        stacked.clear()
        for (let i = chart.count - 1; i >= 0; --i) {
            const s = chart.series(i)
            if (s !== grouped && s !== stacked)
                chart.removeSeries(s)
        }
        const series = view.series || []
        for (let s = 0; s < series.length; ++s) {
            if (isLine) {
                const line = chart.createSeries(ChartView.SeriesTypeLine, series[s].name, lineX, yAxis)
                line.color = series[s].colour
                line.width = 2
                for (let i = 0; i < series[s].values.length; ++i)
                    line.append(i, series[s].values[i])
            } else {
                const set = (view.stacked ? stacked : grouped).append(series[s].name, series[s].values)
                set.color = series[s].colour
                set.borderWidth = 0
            }
        }
        const slot = chart.plotArea.width / Math.max(1, count)
        const wanted = view.stacked ? view.barWidth : view.barWidth * series.length + 2 * (series.length - 1)
        grouped.barWidth = Math.min(1, wanted / Math.max(1, slot))
        stacked.barWidth = Math.min(1, view.barWidth / Math.max(1, slot))
    }
    onViewChanged: refill()
    Component.onCompleted: refill()
}
