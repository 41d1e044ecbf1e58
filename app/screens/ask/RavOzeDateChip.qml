import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A tappable rounded date box: an optional prefix, the date and a calendar icon.
AbstractButton {
    id: root
    property string prefix
    property string dateText
    implicitHeight: 40
    implicitWidth: row.implicitWidth + 24
    contentItem: RowLayout {
        id: row
        spacing: 6
        Label { text: root.prefix + root.dateText; color: AppColors.textPrimary; font.pixelSize: 14 }
        MaterialIcon { name: "calendar_today"; size: 16; color: AppColors.textSecondary }
    }
    background: Rectangle {
        radius: 10
        color: AppColors.current.answerChip
        border.color: AppColors.current.answerBorder
    }
}
