pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One collapsible card of the phone's voucher form: a numbered badge, the title and its one-line
// summary, and an arrow that turns half a turn as the body fades in or out.
Rectangle {
    id: root
    required property string badge
    required property string title
    required property string subtitle
    required property bool open
    property color accent: AppColors.accent
    default property alias body: bodyColumn.data
    signal toggled()

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 16
    radius: 12
    color: AppColors.surface
    border.color: AppColors.divider

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        spacing: 8

        ItemDelegate {
            objectName: "sectionHeader"
            Layout.fillWidth: true
            padding: 4
            onClicked: root.toggled()
            contentItem: RowLayout {
                spacing: 10
                Rectangle {
                    implicitWidth: 26
                    implicitHeight: 26
                    radius: 6
                    color: root.accent
                    Label { anchors.centerIn: parent; text: root.badge; color: "white"; font.bold: true }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label {
                        text: root.title
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: AppColors.textPrimary
                    }
                    Label {
                        objectName: "sectionSubtitle"
                        Layout.fillWidth: true
                        text: root.subtitle
                        font.pixelSize: 12
                        color: AppColors.textSecondary
                        elide: Text.ElideRight
                    }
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
            id: bodyColumn
            objectName: "sectionBody"
            Layout.fillWidth: true
            spacing: 8
            visible: opacity > 0
            opacity: root.open ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 180 } }
        }
    }
}
