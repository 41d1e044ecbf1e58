import QtQuick
import Zuvo

// The outstanding headline: an amount in compact money on one line, in the metric style sized by
// the screen's width, shrunk to fit but never grown.
OnbLabel {
    id: root
    property string text_
    readonly property real screenWidth: Window.window ? Window.window.width : 360
    objectName: "onbCompactHero"
    styleName: "metric"
    options: ({ size: OnbBlocks.heroSize(screenWidth) })
    lineHeight: 1.05
    maximumLineCount: 1
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: 12
    horizontalAlignment: Text.AlignLeft
    text: text_
}
