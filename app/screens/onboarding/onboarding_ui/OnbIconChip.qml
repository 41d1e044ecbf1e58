import QtQuick
import Zuvo

// A square tile with an icon in its middle.
Rectangle {
    id: root
    property string icon
    property color background: Onb.primarySoft
    property color iconColor: Onb.primary
    property real size: 42
    property real cornerRadius: 13
    property real iconSize: 19
    implicitWidth: size
    implicitHeight: size
    radius: cornerRadius
    color: background
    MaterialIcon {
        anchors.centerIn: parent
        name: root.icon
        size: root.iconSize
        color: root.iconColor
    }
}
