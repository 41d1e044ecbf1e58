import QtQuick
import QtQuick.Controls

// A full-width note box on the header band whose whole box answers a tap.
Rectangle {
    id: root
    objectName: "dottedNote"
    required property bool dark
    property alias text: label.text
    signal tapped()
    width: parent ? parent.width : implicitWidth
    implicitHeight: label.implicitHeight + 20
    radius: 10
    color: dark ? "#1E2A3A" : "#F4F7FB"
    border.color: dark ? "#4B5563" : "#D1D5DB"
    Label {
        id: label
        x: 12
        y: 10
        width: parent.width - 24
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        font.pixelSize: 12
        color: root.dark ? "#9CA3AF" : "#64748B"
    }
    MouseArea {
        objectName: "dottedNoteTap"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
