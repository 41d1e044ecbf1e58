import QtQuick
import QtQuick.Controls
import Zuvo

// One text of the drill-down kit in a type role (h1, mobileH1, h2, body, small, xs, xxs, mono,
// monoXs); a piece changes its weight, size, tone or letter spacing from there.
Label {
    id: root
    property string role: "body"
    readonly property var style: { UdColors.isDark; return UdColors.text(root.role) }
    property int weight: style.weight
    property real size: style.pixelSize
    property real spacing: 0
    property bool mono: style.mono
    property color tone: style.color
    property bool caps: false
    font.family: mono ? UdColors.figureFamily : UdColors.labelFamily
    font.pixelSize: size
    font.weight: weight
    font.letterSpacing: spacing
    font.capitalization: caps ? Font.AllUppercase : Font.MixedCase
    lineHeight: style.lineHeight > 0 ? style.lineHeight : 1
    color: tone
}
