import QtQuick
import QtQuick.Controls.Material
import Zuvo

// The bodies' full-width white outlined button in the link colour, centred: "Show all …",
// "Load next 10". Hidden while it has no text.
Button {
    id: root
    readonly property bool dark: Material.theme === Material.Dark
    visible: text !== ""
    flat: true
    Material.foreground: AppColors.of(dark).answerAccent
    background: Rectangle {
        implicitHeight: 40
        radius: 10
        color: AppColors.of(root.dark).answerCard
        border.color: AppColors.of(root.dark).answerBorder
    }
}
