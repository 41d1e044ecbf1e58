pragma ComponentBehavior: Bound
import QtQuick
import Zuvo

// A scrollable row of segments, one per option; the selected one raised on the card colour.
Rectangle {
    id: root
    property var labels: []
    property int selectedIndex: 0
    signal picked(int index)
    implicitHeight: 52
    radius: 14
    color: OnbStyle.fill
    Flickable {
        anchors.fill: parent
        anchors.margins: 4
        contentWidth: row.width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: row
            width: Math.max(implicitWidth, root.width - 8)
            Repeater {
                model: root.labels
                delegate: Rectangle {
                    id: segment
                    required property string modelData
                    required property int index
                    readonly property bool selected: index === root.selectedIndex
                    objectName: "segment_" + modelData
                    width: Math.max(label.implicitWidth + 20, (root.width - 8) / root.labels.length)
                    height: 44
                    radius: 11
                    color: selected ? OnbStyle.card : "transparent"
                    border.color: selected ? OnbStyle.border : "transparent"
                    Behavior on color { ColorAnimation { duration: OnbStyle.durationFor(160); easing.type: Easing.OutCubic } }
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData
                    Accessible.checked: selected
                    OnbLabel {
                        id: label
                        anchors.centerIn: parent
                        styleName: "chip"
                        options: ({ selected: segment.selected, color: segment.selected ? OnbStyle.ink : OnbStyle.muted })
                        text: segment.modelData
                    }
                    TapHandler { onTapped: root.picked(segment.index) }
                }
            }
        }
    }
}
