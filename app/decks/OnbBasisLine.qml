import QtQuick
import Zuvo

// How a figure was counted, under it, on as many lines as it needs.
OnbLabel {
    styleName: "caption"
    wrapMode: Text.Wrap
}
