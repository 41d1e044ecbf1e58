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

    function styled(t: string): string {
        const p = root.cards.heroSplit(t)
        const grey = root.dark ? "#9CA3AF" : "#6B7280"
        const ink = root.dark ? "#F3F4F6" : "#1A1A2E"
        const esc = s => s.replace(/&/g, "&amp;").replace(/</g, "&lt;")
        let html = ""
        if (p[0] !== "")
            html += "<span style='font-size:22px;font-weight:500;color:" + grey + "'>" + esc(p[0]) + "</span>"
        html += "<span style='font-size:32px;font-weight:700;letter-spacing:-0.5px;color:" + ink + "'>" + esc(p[1]) + "</span>"
        if (p[2] !== "")
            html += "<span style='font-size:22px;font-weight:500;color:" + grey + "'>" + esc(p[2]) + "</span>"
        return html
    }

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

    Text {
        id: line
        objectName: "heroText"
        property string plain: root.shownText
        text: root.styled(root.shownText)
        textFormat: Text.RichText
        wrapMode: Text.NoWrap
        lineHeight: 1.05
        transformOrigin: Item.Left
        scale: root.width > 0 && implicitWidth > root.width ? root.width / implicitWidth : 1
    }
}
