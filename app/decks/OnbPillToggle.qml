pragma ComponentBehavior: Bound
import QtQuick
import Zuvo

// A compact row of pills, one per option; nothing at all with fewer than two.
Rectangle {
    id: root
    property var labels: []
    property int selectedIndex: 0
    signal picked(int index)
    visible: labels.length >= 2
    implicitWidth: visible ? row.implicitWidth + 4 : 0
    implicitHeight: visible ? row.implicitHeight + 4 : 0
    radius: height / 2
    color: OnbStyle.fill
    Row {
        id: row
        anchors.centerIn: parent
        Repeater {
            model: root.labels
            delegate: Rectangle {
                id: pill
                required property string modelData
                required property int index
                readonly property bool selected: index === root.selectedIndex
                objectName: "pill_" + modelData
                width: label.implicitWidth + 20
                height: label.implicitHeight + 8
                radius: height / 2
                color: selected ? OnbStyle.card : "transparent"
                border.color: selected ? OnbStyle.border : "transparent"
                Behavior on color { ColorAnimation { duration: OnbStyle.durationFor(160); easing.type: Easing.OutCubic } }
                OnbLabel {
                    id: label
                    anchors.centerIn: parent
                    text: pill.modelData
                    color: pill.selected ? OnbStyle.ink : OnbStyle.muted
                    font.weight: pill.selected ? Font.Bold : Font.Medium
                    font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
                }
                TapHandler { onTapped: root.picked(pill.index) }
            }
        }
    }
}
