pragma ComponentBehavior: Bound
import QtQuick
import Zuvo

// In a row's chart place while its points are on their way: three axis bars and twelve bars under a
// moving highlight, 150 high.
Shimmer {
    id: root
    objectName: "miniChartSkeleton"
    implicitHeight: 150
    implicitWidth: 300
    Item {
        width: root.width
        height: 150
        Column {
            id: axis
            y: 0
            height: 130
            spacing: (130 - 3 * 8) / 2
            Repeater { model: 3; SkeletonBar { width: 30; height: 8 } }
        }
        Row {
            id: bars
            x: axis.width + 8
            width: parent.width - x
            height: 130
            spacing: 4
            Repeater {
                model: [0.45, 0.7, 0.35, 0.85, 0.55, 0.95, 0.4, 0.65, 0.5, 0.8, 0.6, 0.3]
                Rectangle {
                    required property real modelData
                    y: 130 - height
                    width: (bars.width - 11 * 4) / 12
                    height: 130 * modelData
                    radius: 2.5
                    color: AppColors.current.divider
                    opacity: 0.55
                }
            }
        }
    }
}
