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
        color: emphasised ? AppColors.of(root.dark).answerAccentSoft : AppColors.of(root.dark).answerHairline
        border.color: emphasised ? AppColors.of(root.dark).answerAccent : "transparent"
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
                color: AppColors.of(root.dark).answerMuted
            }
            Label {
                objectName: "forecastValue"
                text: tile.figure.value ?? ""
                font.pixelSize: 22
                font.weight: Font.Bold
                color: tile.emphasised ? AppColors.of(root.dark).answerAccent : AppColors.of(root.dark).answerInk
            }
        }
    }

    RowLayout {
        width: parent.width
        spacing: 8
        Tile { figure: root.tiles.now ?? ({}) }
        Label { text: "→"; font.pixelSize: 20; color: AppColors.of(root.dark).answerMuted }
        Tile { figure: root.tiles.future ?? ({}); emphasised: true }
    }
}
