pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A collapsible tile of the invoice's third section: title, subtitle and the block under it.
Rectangle {
    id: root
    property string title
    property string subtitle
    property string icon
    property bool expanded: false
    signal toggled(bool open)
    default property alias content: body.data
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 8
    radius: 8
    color: "transparent"
    border.color: AppColors.divider

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 4
        spacing: 4
        ItemDelegate {
            objectName: "tileHeader"
            Layout.fillWidth: true
            onClicked: root.toggled(!root.expanded)
            contentItem: RowLayout {
                spacing: 10
                MaterialIcon { name: root.icon; size: 18; color: AppColors.textSecondary }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label { text: root.title; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                    Label {
                        objectName: "tileSubtitle"
                        visible: root.subtitle.length > 0
                        text: root.subtitle
                        font.pixelSize: 11
                        color: AppColors.textSecondary
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                }
                MaterialIcon { name: root.expanded ? "expand_less" : "expand_more"; color: AppColors.textSecondary }
            }
        }
        ColumnLayout {
            id: body
            visible: root.expanded
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.bottomMargin: 8
            spacing: 8
        }
    }
}
