pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Zuvo

// The hero figure: the sign and the rest small, the figure large, on one line scaled down to fit.
// It counts up from 0 in abbreviated rupees and settles on the composer's own text.
Item {
    id: root
    required property RavOzeAnswerCardsState cards
    property string text
    property var value // a number, or undefined
    readonly property bool reducedMotion: cards.reducedMotion
    property real shown: 0
    readonly property bool dark: Material.theme === Material.Dark
    readonly property bool counting: anim.running && root.shown !== root.value
    readonly property string shownText: counting ? root.cards.heroFrame(root.shown) : root.text
    implicitWidth: line.implicitWidth
    implicitHeight: line.implicitHeight
    baselineOffset: line.baselineOffset * line.scale

    readonly property var parts: cards.heroSplit(shownText)
    readonly property color grey: AppColors.of(dark).answerMuted
    readonly property color ink: AppColors.of(dark).answerInk

    NumberAnimation {
        id: anim
        target: root
        property: "shown"
        duration: 650
        easing.type: Easing.OutCubic
    }
    Component.onCompleted: restart()
    onValueChanged: restart()
    function restart() {
        anim.stop()
        if (typeof root.value !== "number" || root.reducedMotion || root.value === 0) {
            root.shown = typeof root.value === "number" ? root.value : 0
            return
        }
        anim.from = 0
        anim.to = root.value
        root.shown = 0
        anim.start()
    }

    // The three spans share the figure's baseline; the line shrinks to the width, never grows.
    Item {
        id: line
        objectName: "heroText"
        readonly property string plain: root.shownText
        implicitWidth: sign.implicitWidth + figure.implicitWidth + rest.implicitWidth
        implicitHeight: figure.implicitHeight
        baselineOffset: figure.baselineOffset
        width: implicitWidth
        height: implicitHeight
        transformOrigin: Item.TopLeft
        scale: root.width > 0 && implicitWidth > root.width ? root.width / implicitWidth : 1
        Text {
            id: sign
            text: root.parts[0]
            anchors.baseline: figure.baseline
            font.pixelSize: 22
            font.weight: Font.Medium
            color: root.grey
        }
        Text {
            id: figure
            x: sign.implicitWidth
            text: root.parts[1]
            font.pixelSize: 32
            font.weight: Font.Bold
            font.letterSpacing: -0.5
            lineHeight: 1.05
            color: root.ink
        }
        Text {
            id: rest
            x: sign.implicitWidth + figure.implicitWidth
            text: root.parts[2]
            anchors.baseline: figure.baseline
            font.pixelSize: 22
            font.weight: Font.Medium
            color: root.grey
        }
    }
}
