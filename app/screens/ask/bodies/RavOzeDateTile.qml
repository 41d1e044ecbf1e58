import QtQuick
import QtQuick.Controls

// The day, month and year of a bill or entry, right-aligned beside its card; blank when undated.
Column {
    id: root
    required property var tile
    required property color ink
    required property color muted
    width: 44
    Label { anchors.right: parent.right; text: root.tile.day ?? ""; font.pixelSize: 20; font.weight: Font.Black; color: root.ink }
    Label { anchors.right: parent.right; text: root.tile.month ?? ""; font.pixelSize: 10; color: root.muted }
    Label { anchors.right: parent.right; text: root.tile.year ?? ""; font.pixelSize: 10; color: root.muted }
}
