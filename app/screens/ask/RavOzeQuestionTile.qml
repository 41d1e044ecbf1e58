import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A question of a capability page: a play icon, the label and its note; a delete button on the
// user's own questions.
ItemDelegate {
    id: root
    property string label
    property string note
    property bool deletable: false
    signal deleteClicked()
    implicitHeight: Math.max(52, row.implicitHeight + 20)
    background: Rectangle {
        radius: 12
        color: AppColors.current.answerCard
        border.color: AppColors.current.answerBorder
    }
    contentItem: RowLayout {
        id: row
        spacing: 10
        MaterialIcon { name: "play_arrow"; size: 22; color: AppColors.current.brand }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label { Layout.fillWidth: true; wrapMode: Text.Wrap; text: root.label; color: AppColors.textPrimary; font.pixelSize: 14 }
            Label {
                visible: root.note !== ""
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: root.note
                font.pixelSize: 12
                color: AppColors.textSecondary
            }
        }
        ToolButton {
            objectName: "tileDelete"
            visible: root.deletable
            contentItem: MaterialIcon { name: "delete_outline"; size: 20; color: AppColors.textSecondary }
            onClicked: root.deleteClicked()
        }
    }
}
