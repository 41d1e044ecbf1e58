import QtQuick
import Zuvo

// `_CaveatLine`: a full-width note in italic, muted, on the soft background under a soft border.
Rectangle {
    id: root
    objectName: "drilldownCaveat"
    property string text
    implicitHeight: caveatText.implicitHeight + 16
    color: UdColors.bgSoft
    Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: UdColors.borderSoft }
    DrilldownText {
        id: caveatText
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        role: "xs"
        tone: UdColors.textMuted
        font.italic: true
        wrapMode: Text.Wrap
        text: root.text
    }
}
