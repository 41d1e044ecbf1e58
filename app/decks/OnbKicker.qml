import QtQuick
import Zuvo

// The small upper-case label that opens a card or a list. Given a width, it wraps rather than
// running under what sits beside it.
OnbLabel {
    styleName: "kicker"
    wrapMode: Text.Wrap
    font.capitalization: Font.AllUppercase
}
