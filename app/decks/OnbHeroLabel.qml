import QtQuick
import Zuvo

// Names a card's headline figure, upper case in ink.
OnbLabel {
    styleName: "kicker"
    options: ({ color: OnbStyle.ink })
    font.capitalization: Font.AllUppercase
}
