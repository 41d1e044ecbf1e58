import QtQuick
import Zuvo

// The chart's empty state: its text centred in muted grey in a box of the chart's height.
Item {
    id: root
    property string text: ""
    property color muted: AppColors.current.textSecondary
    Text {
        objectName: "chartEmptyText"
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: root.text
        color: root.muted
        font.pixelSize: 14
    }
}
