import QtQuick
import QtQuick.Layouts
import Zuvo

// The "Key Metrics" card holding its rows.
DashboardCard {
    id: root
    objectName: "kpiSection"
    default property alias rows: column.data
    bordered: false
    implicitHeight: column.implicitHeight + 8
    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top }
        Item {
            width: parent.width
            height: heading.implicitHeight + 16 + 12
            Text {
                id: heading
                x: 20; y: 16
                text: "Key Metrics"
                font.pixelSize: 13
                font.weight: Font.DemiBold
                font.letterSpacing: 0.5
                color: AppColors.current.chartLabel
            }
        }
    }
}
