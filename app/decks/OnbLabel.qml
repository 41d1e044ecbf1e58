import QtQuick
import Zuvo

// A text in one of the deck's styles ("title", "caption", "chip", …) with that style's options.
Text {
    id: root
    property string styleName: "label"
    property var options: ({})
    // Naming OnbStyle.dark makes the style follow a change of look.
    readonly property var look: OnbStyle.dark === OnbStyle.dark ? OnbStyle.text(styleName, options) : ({})
    color: look.color
    // Grows with the user's text size, as every other page does.
    font.pixelSize: Math.round(look.size * FontScaleNotifier.textScale)
    font.weight: look.weight
    font.letterSpacing: look.letterSpacing
    lineHeight: look.lineHeight
    textFormat: Text.PlainText
}
