import QtQuick
import QtQuick.Controls.Material
import Zuvo

// A rounded choice of the ask panel; inert once `inert` is set (a grey pill).
AbstractButton {
    id: root
    property bool inert: false
    property string iconName
    implicitHeight: 34
    implicitWidth: row.implicitWidth + 28
    hoverEnabled: !inert
    background: Rectangle {
        radius: height / 2
        color: root.inert ? AppColors.pillBg : (root.down ? AppColors.accentTint : AppColors.surface)
        border.color: root.inert ? "transparent" : AppColors.accent
        border.width: 1
        opacity: root.enabled || root.inert ? 1 : 0.5
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            MaterialIcon {
                visible: root.iconName !== ""
                name: root.iconName
                size: 16
                color: root.inert ? AppColors.textSecondary : AppColors.accent
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: root.text
                color: root.inert ? AppColors.textSecondary : AppColors.accent
                font.pixelSize: 13
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    onClicked: {}
}
