import QtQuick
import QtQuick.Layouts
import Zuvo

// A section's heading: its kicker, an optional tag pill, and a hairline to the end of the line.
RowLayout {
    id: root
    property string title
    property string tag
    property color tagColor: OnbStyle.muted
    spacing: 8
    OnbKicker { text: root.title }
    Rectangle {
        visible: root.tag !== ""
        implicitWidth: tagText.implicitWidth + 12
        implicitHeight: tagText.implicitHeight + 4
        radius: height / 2
        color: Qt.rgba(root.tagColor.r, root.tagColor.g, root.tagColor.b, 0.12)
        OnbLabel {
            id: tagText
            anchors.centerIn: parent
            styleName: "kicker"
            options: ({ color: root.tagColor })
            text: root.tag
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: OnbStyle.border
    }
}
