pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One numbered section of the voucher form: badge, title, subtitle and the content below.
Rectangle {
    id: root
    property string number
    property string title
    property string subtitle
    default property alias content: body.data
    implicitHeight: column.implicitHeight + 24
    radius: 10
    color: AppColors.surface
    border.color: AppColors.divider

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 10
        RowLayout {
            spacing: 10
            Rectangle {
                width: 24
                height: 24
                radius: 12
                color: AppColors.accent
                Label { anchors.centerIn: parent; text: root.number; color: "white"; font.pixelSize: 12; font.weight: Font.Bold }
            }
            ColumnLayout {
                spacing: 0
                Layout.fillWidth: true
                Label { text: root.title; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                Label {
                    text: root.subtitle
                    font.pixelSize: 12
                    color: AppColors.textSecondary
                    maximumLineCount: 2
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
            }
        }
        ColumnLayout { id: body; Layout.fillWidth: true; spacing: 8 }
    }
}
