pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Dues by age: a tile per band that holds money, then the total; a band's tile opens its bills.
ColumnLayout {
    id: root
    objectName: "duesStrip"
    required property RavOzeAnswerScreenState screen
    readonly property var strip: screen.bodies.strip
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color red: AppColors.of(dark).answerNegative
    readonly property color muted: AppColors.of(dark).answerMuted
    readonly property color ink: AppColors.of(dark).answerInk
    readonly property color blue: AppColors.of(dark).answerAccent
    // Equal tiles, as many to a row as fit at 118 or more each, filling the row.
    readonly property int columns: Math.max(1, Math.floor((grid.width + 8) / 126))
    readonly property real tileWidth: Math.floor((grid.width - 8 * (columns - 1)) / columns)
    visible: strip.tiles !== undefined
    spacing: 8

    RavOzeControlLabel { text: (root.strip.heading ?? "").toUpperCase() }
    Flow {
        id: grid
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: root.strip.tiles ?? []
            delegate: Rectangle {
                id: tile
                required property var modelData
                objectName: "duesTile"
                width: root.tileWidth
                height: 58
                radius: 10
                color: AppColors.of(root.dark).answerCard
                border.color: AppColors.of(root.dark).answerBorder
                Column {
                    x: 10
                    y: 9
                    width: parent.width - 20
                    spacing: 4
                    Label {
                        objectName: "duesTileLabel"
                        width: parent.width
                        text: tile.modelData.label + "  ›"
                        elide: Text.ElideRight
                        font.pixelSize: 11
                        font.weight: Font.Bold
                        color: tile.modelData.old ? root.red : root.muted
                    }
                    Label {
                        objectName: "duesTileAmount"
                        text: tile.modelData.amount
                        font.pixelSize: 15
                        font.weight: Font.Bold
                        color: tile.modelData.old ? root.red : root.ink
                    }
                }
                TapHandler { onTapped: root.screen.bodies.openBand(tile.modelData.band) }
            }
        }
        Rectangle {
            objectName: "duesTotal"
            width: root.tileWidth
            height: 58
            radius: 10
            color: AppColors.of(root.dark).answerAccentSoft
            border.color: root.blue
            Column {
                x: 10
                y: 9
                spacing: 4
                Label { text: "TOTAL"; font.pixelSize: 11; font.weight: Font.Bold; color: root.blue }
                Label {
                    objectName: "duesTotalAmount"
                    text: root.strip.total ?? ""
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: root.blue
                }
            }
        }
    }
    Label {
        objectName: "duesSentence"
        Layout.fillWidth: true
        text: root.strip.sentence ?? ""
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: root.muted
    }
}
