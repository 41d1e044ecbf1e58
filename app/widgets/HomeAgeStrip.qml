pragma ComponentBehavior: Bound
import QtQuick
import Zuvo

// How old what is outstanding is: an 8-unit bar split by the buckets' shares, fresh to old, and
// the buckets named under it.
Column {
    id: root
    objectName: "homeAgeStrip"
    property var buckets: [] // [{label, share}]
    property string caption
    readonly property var tones: ["#22C55E", "#84CC16", "#F59E0B", "#F97316", "#EF4444"]
    spacing: 6
    Row {
        width: root.width
        height: 8
        Repeater {
            model: root.buckets
            delegate: Rectangle {
                required property var modelData
                required property int index
                width: root.width * modelData.share
                height: 8
                color: root.tones[Math.min(index, root.tones.length - 1)]
            }
        }
    }
    Text {
        width: root.width
        text: root.caption
        wrapMode: Text.WordWrap
        font.pixelSize: 11
        color: AppColors.textSecondary
    }
}
