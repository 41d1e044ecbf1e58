import QtQuick
import Zuvo

// A ledger or party name, re-cased when written all in capitals, on at most two lines.
OnbLabel {
    property string name
    styleName: "rowName"
    text: OnbBlocks.displayCase(name)
    wrapMode: Text.Wrap
    maximumLineCount: 2
    elide: Text.ElideRight
}
