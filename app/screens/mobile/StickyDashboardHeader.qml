import QtQuick
import Zuvo

// The pinned header of the phone dashboard: the status-area inset, the title row fading out as the
// page scrolls, and the date-range bar that stays.
Rectangle {
    id: root
    objectName: "stickyDashboardHeader"
    property real topInset: 0
    property real shrink: 0
    property alias titleRow: titleBox.data
    property alias dateSelector: dateBox.data
    color: AppColors.background
    height: DashboardLayout.headerHeight(topInset, shrink)
    clip: true

    Item {
        id: titleBox
        objectName: "headerTitleBox"
        y: root.topInset
        width: parent.width
        height: DashboardLayout.titleRoom(root.shrink)
        clip: true
        opacity: DashboardLayout.titleOpacity(root.shrink)
    }
    Item {
        id: dateBox
        y: root.topInset + titleBox.height
        width: parent.width
        height: 61
    }
}
