import QtQuick
import Zuvo

// The small upper-case label that opens a card or a list.
OnbLabel {
    styleName: "kicker"
    font.capitalization: Font.AllUppercase
}
