pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zuvo

// How old an outstanding total is: one bar split by the buckets' weights in their age shades, a
// plain track when nothing is aged, and the buckets' shares named under it.
ColumnLayout {
    id: root
    objectName: "onbAgeStrip"
    property var segments: [] // [{label, weight, color}]
    property string caption
    spacing: 6
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 8
        radius: 4
        color: OnbStyle.track
        clip: true
        RowLayout {
            anchors.fill: parent
            spacing: 1
            Repeater {
                model: root.segments
                delegate: Rectangle {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: modelData.weight
                    color: modelData.color
                }
            }
        }
    }
    OnbLabel {
        objectName: "onbAgeStripCaption"
        Layout.fillWidth: true
        visible: root.caption !== ""
        styleName: "caption"
        text: OnbStyle.unbroken(root.caption)
        wrapMode: Text.WordWrap
    }
}
