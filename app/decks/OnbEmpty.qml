import QtQuick
import Zuvo

// Where a card has nothing to list.
OnbLabel {
    styleName: "caption"
    wrapMode: Text.Wrap
    topPadding: 8
    bottomPadding: 8
}
