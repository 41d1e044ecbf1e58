pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zuvo

// The age bars: one row per bucket with its amount and a track filled to its share of the largest.
// A tap reports the bar's position; the owner keeps the selection.
ColumnLayout {
    id: root
    property var bars: []
    signal tapped(int position)
    spacing: 2

    Repeater {
        model: root.bars
        delegate: Rectangle {
            id: bar
            required property var modelData
            required property int index
            objectName: "ageBar" + index
            Layout.fillWidth: true
            implicitHeight: Math.max(44, content.implicitHeight + 12)
            radius: 4
            color: bar.modelData.selected ? Qt.rgba(OnbStyle.track.r, OnbStyle.track.g, OnbStyle.track.b, 0.55) : "transparent"
            Accessible.role: Accessible.Button
            Accessible.name: bar.modelData.accessibleName
            Accessible.description: bar.modelData.accessibleHint
            Accessible.selected: bar.modelData.selected
            enabled: !bar.modelData.barEmpty
            ColumnLayout {
                id: content
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                spacing: 5
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    OnbLabel {
                        Layout.preferredWidth: 58
                        styleName: "chip"
                        options: ({ selected: bar.modelData.selected, color: bar.modelData.barEmpty ? OnbStyle.muted : OnbStyle.ink })
                        maximumLineCount: 1
                        text: bar.modelData.label
                    }
                    OnbLabel {
                        objectName: "ageBarAmount"
                        Layout.fillWidth: true
                        styleName: "metric"
                        options: ({ color: bar.modelData.barEmpty ? OnbStyle.muted : OnbStyle.ink })
                        maximumLineCount: 1
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                        text: bar.modelData.text
                    }
                    OnbLabel {
                        visible: !bar.modelData.barEmpty
                        styleName: "chartMeta"
                        color: bar.modelData.selected ? OnbStyle.ink : bar.modelData.color
                        text: "View list"
                    }
                    MaterialIcon {
                        visible: !bar.modelData.barEmpty
                        name: "chevron_right"
                        size: 16
                        color: bar.modelData.selected ? OnbStyle.ink : bar.modelData.color
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 6
                    radius: 3
                    color: OnbStyle.track
                    Rectangle {
                        visible: !bar.modelData.barEmpty
                        width: parent.width * bar.modelData.fill
                        height: parent.height
                        radius: 3
                        color: bar.modelData.color
                        opacity: bar.modelData.selected ? 1 : 0.8
                        Behavior on width { NumberAnimation { duration: OnbStyle.durationFor(160); easing.type: Easing.OutCubic } }
                    }
                }
            }
            TapHandler { enabled: !bar.modelData.barEmpty; onTapped: root.tapped(bar.index) }
        }
    }
}
