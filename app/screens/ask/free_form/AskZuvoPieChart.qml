pragma ComponentBehavior: Bound
import QtQuick
import QtCharts
import Zuvo

// An answer's pie with a centre hole; the slices' labels stand in the legend below it.
Column {
    id: root
    required property var view
    spacing: 8
    ChartView {
        id: chart
        width: root.width
        height: 200
        antialiasing: true
        legend.visible: false
        backgroundColor: "transparent"
        animationOptions: ChartView.SeriesAnimations
        animationDuration: 150
        PieSeries {
            id: pie
            size: 0.9
            holeSize: 0.46
        }
    }
    AskZuvoLegend {
        width: root.width
        entries: root.view.legend || []
    }
    function refill() {
        pie.clear()
        const slices = view.slices || []
        for (let i = 0; i < slices.length; ++i) {
            const slice = pie.append(slices[i].label, slices[i].value)
            slice.color = slices[i].colour
            slice.borderWidth = 1.5
            slice.borderColor = AppColors.surface
            slice.labelVisible = false
        }
    }
    onViewChanged: refill()
    Component.onCompleted: refill()
}
