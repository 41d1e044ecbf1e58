import QtQuick
import Zuvo

// A small square check box: blue with a white tick when on, white with a grey border when off.
Rectangle {
    id: root
    property bool checked: false
    signal toggled(bool value)
    implicitWidth: 18
    implicitHeight: 18
    radius: 4
    color: checked ? "#0A66FF" : "white"
    border.color: checked ? "#0A66FF" : "#C7C7CC"
    MaterialIcon { anchors.centerIn: parent; name: "check"; size: 14; color: "white"; visible: root.checked }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.toggled(!root.checked) }
}
