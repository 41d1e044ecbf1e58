pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The answer screen's pill toggle: pale blue and blue text when selected, light grey otherwise.
// It does nothing while a run is out.
AbstractButton {
    id: root
    property bool selected: false
    property bool busy: false
    readonly property bool dark: Material.theme === Material.Dark
    implicitHeight: 32
    implicitWidth: chipText.implicitWidth + 28
    enabled: !busy
    contentItem: Label {
        id: chipText
        text: root.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: root.selected ? (root.dark ? "#7FB2F0" : "#1A6FD8") : (root.dark ? "#9CA3AF" : "#6B7280")
    }
    background: Rectangle {
        radius: height / 2
        color: root.selected ? (root.dark ? "#1E3A5F" : "#E8F1FD") : (root.dark ? "#1F2937" : "#F3F4F6")
        border.color: root.selected ? (root.dark ? "#3B6EA8" : "#B9D5F6") : (root.dark ? "#374151" : "#E5E7EB")
    }
}
