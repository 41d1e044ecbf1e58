import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The footer of a long list: "Load next N" while rows are left, else "Showing all N.".
Item {
    id: root
    objectName: "loadMore"
    required property bool more
    required property string text
    signal loadMore()
    readonly property color linkBlue: Material.theme === Material.Dark ? "#7FB2F0" : "#1A6FD8"
    implicitHeight: more ? 40 : caption.implicitHeight
    implicitWidth: 200

    Rectangle {
        objectName: "loadMoreButton"
        visible: root.more
        anchors.fill: parent
        radius: 8
        color: Material.theme === Material.Dark ? Qt.rgba(1, 1, 1, 0.04) : "white"
        border.color: Material.theme === Material.Dark ? Qt.rgba(1, 1, 1, 0.14) : "#E5E7EB"
        Row {
            anchors.centerIn: parent
            spacing: 4
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                font.pixelSize: 13
                font.weight: Font.Medium
                color: root.linkBlue
            }
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "keyboard_arrow_down"
                size: 18
                color: root.linkBlue
            }
        }
        TapHandler { onTapped: root.loadMore() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
    Label {
        id: caption
        objectName: "loadMoreCaption"
        visible: !root.more
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.text
        font.pixelSize: 13
        color: Material.theme === Material.Dark ? Material.hintTextColor : "#6B7280"
    }
}
