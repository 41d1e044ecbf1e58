pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// The forecast: today's overdue money, an arrow, and what is overdue n days on if nothing comes in.
RavOzeCustomCard {
    id: root
    objectName: "forecastTiles"
    required property RavOzeAnswerScreenState screen
    readonly property var tiles: screen.bodies.forecast
    visible: tiles.now !== undefined

    component Tile: Rectangle {
        id: tile
        property var figure: ({})
        property bool emphasised: false
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: tileColumn.implicitHeight + 24
        radius: 10
        color: emphasised ? (root.dark ? "#1E3A5F" : "#E8F1FD") : (root.dark ? "#374151" : "#F3F4F6")
        border.color: emphasised ? (root.dark ? "#7FB2F0" : "#1A6FD8") : "transparent"
        Column {
            id: tileColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 6
            Label {
                objectName: "forecastLabel"
                width: parent.width
                text: tile.figure.label ?? ""
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: root.dark ? "#9CA3AF" : "#6B7280"
            }
            Label {
                objectName: "forecastValue"
                text: tile.figure.value ?? ""
                font.pixelSize: 22
                font.weight: Font.Bold
                color: tile.emphasised ? (root.dark ? "#7FB2F0" : "#1A6FD8") : (root.dark ? "#F3F4F6" : "#1A1A2E")
            }
        }
    }

    RowLayout {
        width: parent.width
        spacing: 8
        Tile { figure: root.tiles.now ?? ({}) }
        Label { text: "→"; font.pixelSize: 20; color: root.dark ? "#9CA3AF" : "#6B7280" }
        Tile { figure: root.tiles.future ?? ({}); emphasised: true }
    }
}
