pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A bottom sheet of the profile tab: drag handle, rounded top corners, a title and its rows, at
// most 80 % of the screen high.
Drawer {
    id: root
    property string title
    property alias heading: headingSlot.data
    font.capitalization: Font.MixedCase
    default property alias content: rows.data

    edge: Qt.BottomEdge
    width: parent ? parent.width : 0
    height: Math.min(sheet.implicitHeight + 16, (parent ? parent.height : 0) * 0.8)

    background: Rectangle {
        color: AppColors.surface
        radius: 20
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 20; color: parent.color }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: sheet.implicitHeight + 16
        clip: true
        ColumnLayout {
            id: sheet
            width: parent.width
            spacing: 0
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 10
                width: 40; height: 4; radius: 2
                color: AppColors.divider
            }
            Label {
                objectName: root.objectName + "Title"
                visible: root.title !== ""
                Layout.fillWidth: true
                Layout.margins: 16
                Layout.bottomMargin: 8
                text: root.title
                font.pixelSize: Math.round(17 * FontScaleNotifier.textScale)
                font.weight: Font.Bold
                color: AppColors.textPrimary
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            ColumnLayout { id: headingSlot; Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16 }
            ColumnLayout {
                id: rows
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 0
            }
        }
    }
}
