pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zuvo

// A rounded pill button of the risk list's open row: filled green with white text, or white with a
// hairline border and dark text.
AbstractButton {
    id: root
    property bool filled: false
    readonly property bool dark: Material.theme === Material.Dark
    implicitWidth: label.implicitWidth + 28
    implicitHeight: 32
    contentItem: Label {
        id: label
        text: root.text
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: root.filled ? "white" : (root.dark ? root.Material.foreground : AppColors.current.answerInkLight)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: height / 2
        color: root.filled ? AppColors.current.answerWhatsApp : (root.dark ? "transparent" : "white")
        border.width: root.filled ? 0 : 1
        border.color: AppColors.of(root.dark).answerPillBorder
        opacity: root.pressed ? 0.8 : 1
    }
}
