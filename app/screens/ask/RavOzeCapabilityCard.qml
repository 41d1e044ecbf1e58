import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A capability of the Question Bank: its title and a chevron, its tagline and its count line.
ItemDelegate {
    id: root
    property var card: ({})
    implicitHeight: column.implicitHeight + 24
    background: Rectangle {
        radius: 12
        color: AppColors.current.answerCard
        border.color: AppColors.current.answerBorder
    }
    contentItem: ColumnLayout {
        id: column
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; text: root.card.title || ""; font.weight: Font.Bold; font.pixelSize: 15; color: AppColors.textPrimary; wrapMode: Text.Wrap }
            MaterialIcon { name: "chevron_right"; size: 22; color: AppColors.textSecondary }
        }
        Label { Layout.fillWidth: true; text: root.card.tagline || ""; wrapMode: Text.Wrap; font.pixelSize: 13; color: AppColors.textSecondary }
        Label { Layout.fillWidth: true; text: root.card.meta || ""; elide: Text.ElideRight; font.pixelSize: 13; font.weight: Font.Bold; color: AppColors.current.brand }
    }
}
