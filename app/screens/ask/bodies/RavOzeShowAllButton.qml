import QtQuick
import QtQuick.Controls.Material

// The bodies' full-width white outlined button in the link colour, centred: "Show all …",
// "Load next 10". Hidden while it has no text.
Button {
    id: root
    readonly property bool dark: Material.theme === Material.Dark
    visible: text !== ""
    flat: true
    Material.foreground: dark ? "#7FB2F0" : "#1A6FD8"
    background: Rectangle {
        implicitHeight: 40
        radius: 10
        color: root.dark ? "#1F2937" : "#FFFFFF"
        border.color: root.dark ? "#374151" : "#E5E7EB"
    }
}
