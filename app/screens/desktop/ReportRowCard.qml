import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A tappable card: a rounded icon tile, the title in bold, an optional one-line subtitle, a chevron.
ItemDelegate {
    id: root
    property string title
    property string subtitle
    property string glyph // a MaterialIcon name
    property color tint: AppColors.current.brand
    signal tapped()

    leftPadding: 14
    rightPadding: 14
    topPadding: 12
    bottomPadding: 12
    hoverEnabled: true
    background: Rectangle {
        radius: 12
        color: root.hovered ? Qt.tint(AppColors.surface, AppColors.current.rowHoverTint) : AppColors.surface
        border.color: AppColors.divider
    }
    contentItem: RowLayout {
        id: row
        spacing: 14
        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 10
            color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.12)
            MaterialIcon { anchors.centerIn: parent; name: root.glyph; color: root.tint; size: 20 }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: root.title
                font.weight: Font.Bold
                color: AppColors.textPrimary
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                text: root.subtitle
                font.pixelSize: 12
                color: AppColors.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        MaterialIcon { name: "chevron_right"; size: 22; color: AppColors.textSecondary }
    }
    onClicked: root.tapped()
}
