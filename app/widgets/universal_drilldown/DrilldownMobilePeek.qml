import QtQuick
import Zuvo

// The strip above the phone's sheet: a menu icon and the company. Not tappable.
Item {
    id: root
    objectName: "drilldownMobilePeek"
    property string text
    implicitHeight: 44

    MaterialIcon {
        id: menuIcon
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        name: "menu"
        size: 18
        color: UdColors.textTertiary
    }
    DrilldownText {
        anchors.left: menuIcon.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        role: "small"
        weight: 600
        tone: UdColors.textTertiary
        elide: Text.ElideRight
        maximumLineCount: 1
        text: root.text
    }
}
