import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// An outlined button with a provider's mark and name; without an action, disabled.
Item {
    id: root
    property url iconSource
    property string label
    // A function, or null.
    property var action: null

    Layout.fillWidth: true
    implicitHeight: 46
    enabled: typeof action === "function"
    opacity: enabled ? 1 : 0.55

    AbstractButton {
        id: button
        anchors.fill: parent
        onClicked: if (typeof root.action === "function") root.action()
        background: Rectangle {
            radius: 10
            color: button.hovered ? AppColors.pillBg : AppColors.surface
            border.width: 1
            border.color: AppColors.divider
        }
        contentItem: Item {
            RowLayout {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 16)
                spacing: 10
                Image {
                    source: root.iconSource
                    sourceSize: Qt.size(36, 36)
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 18
                }
                Label {
                    Layout.fillWidth: true
                    text: root.label
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppColors.textPrimary
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
