import QtQuick
import Zuvo

// `_TableCell` (and `_TableHeaderCell` with `header`): one line with an ellipsis inside an inner
// margin of 12 a side, right-aligned when numeric. Accent wins over muted.
Item {
    id: root
    property string text
    property bool header: false
    property bool numeric: false
    property bool muted: false
    property bool mono: false
    property bool strong: false
    property bool accent: false
    property int weight: header ? 800 : (strong ? 800 : 600)
    property color tone: header ? UdColors.textTertiary
                                : accent ? UdColors.accent : muted ? UdColors.textMuted : UdColors.textPrimary
    height: parent ? parent.height : 40
    DrilldownText {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: root.numeric ? Text.AlignRight : Text.AlignLeft
        role: root.header ? "xs" : (root.mono ? "monoXs" : "body")
        weight: root.weight
        spacing: root.header ? 0.5 : 0
        caps: root.header
        tone: root.tone
        elide: Text.ElideRight
        maximumLineCount: 1
        text: root.text
    }
}
