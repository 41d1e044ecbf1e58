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
    readonly property color linkBlue: AppColors.of(Material.theme === Material.Dark).answerAccent
    implicitHeight: more ? 40 : caption.implicitHeight
    implicitWidth: 200

    Rectangle {
        objectName: "loadMoreButton"
        visible: root.more
        anchors.fill: parent
        radius: 8
        color: AppColors.of(Material.theme === Material.Dark).answerLoadMore
        border.color: AppColors.of(Material.theme === Material.Dark).answerRule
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
        color: Material.theme === Material.Dark ? Material.hintTextColor : AppColors.light.answerMuted
    }
}
