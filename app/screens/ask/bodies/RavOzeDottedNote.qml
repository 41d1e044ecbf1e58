import QtQuick
import QtQuick.Controls
import Zuvo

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
    color: AppColors.of(dark).answerHeaderBand
    border.color: AppColors.of(dark).answerTrack
    Label {
        id: label
        x: 12
        y: 10
        width: parent.width - 24
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        font.pixelSize: 12
        color: AppColors.of(root.dark).answerMutedSlate
    }
    MouseArea {
        objectName: "dottedNoteTap"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
