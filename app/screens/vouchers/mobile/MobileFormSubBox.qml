import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A box inside a section of the phone's invoice ("Add by Item", "Add by Amount"), collapsible on its own.
Rectangle {
    id: root
    required property string title
    required property string subtitle
    required property bool open
    property string icon: "inventory_2"
    property color accent: AppColors.accent
    default property alias body: inner.data
    signal toggled()
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 12
    radius: 10
    color: "transparent"
    border.color: AppColors.divider
    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 6
        ItemDelegate {
            Layout.fillWidth: true
            padding: 4
            onClicked: root.toggled()
            contentItem: RowLayout {
                MaterialIcon { name: root.icon; size: 18; color: root.accent }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label { text: root.title; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                    Label { Layout.fillWidth: true; text: root.subtitle; font.pixelSize: 12; color: AppColors.textSecondary; elide: Text.ElideRight }
                }
                MaterialIcon {
                    name: "expand_more"
                    color: AppColors.textSecondary
                    rotation: root.open ? 180 : 0
                    Behavior on rotation { NumberAnimation { duration: 180 } }
                }
            }
        }
        ColumnLayout {
            id: inner
            Layout.fillWidth: true
            visible: opacity > 0
            opacity: root.open ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 180 } }
        }
    }
}
