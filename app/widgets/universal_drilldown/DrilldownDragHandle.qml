import QtQuick
import Zuvo

// The grab bar at the top of a phone sheet: the light form in the border colour, else darker.
Item {
    id: root
    property bool light: false
    implicitHeight: 16
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: 38
        height: 4
        radius: 2
        color: root.light ? UdColors.border : UdColors.handleDark
    }
}
