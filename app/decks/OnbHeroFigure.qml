import QtQuick
import Zuvo

// A card's large figure (already formatted), on one line, shrunk to fit but never grown.
OnbLabel {
    id: root
    readonly property real screenWidth: Window.window ? Window.window.width : 360
    styleName: "hero"
    options: ({ size: OnbBlocks.heroSize(screenWidth) })
    maximumLineCount: 1
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: 12
    horizontalAlignment: Text.AlignLeft
}
