import QtQuick
import Zuvo

// A chart card with nothing above the value threshold.
DashboardCard {
    id: root
    property string title
    property string subtitle
    implicitHeight: column.implicitHeight + 40
    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
        spacing: 0
        Text {
            objectName: "noDataTitle"
            text: root.title
            font.pixelSize: 13
            font.weight: Font.DemiBold
            font.letterSpacing: 0.5
            color: AppColors.current.chartLabel
        }
        Item { width: 1; height: root.subtitle !== "" ? 4 : 0 }
        Text { visible: root.subtitle !== ""; text: root.subtitle; font.pixelSize: 11; color: AppColors.textSecondary }
        Item { width: 1; height: 22 }
        Item {
            width: parent.width
            height: 150
            Text {
                objectName: "noDataText"
                anchors.centerIn: parent
                text: "No data for this period"
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: AppColors.textSecondary
            }
        }
    }
}
