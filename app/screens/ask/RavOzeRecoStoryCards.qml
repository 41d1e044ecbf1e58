pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "WHERE THIS NUMBER COMES FROM" as a column of story cards: an operator chip, the title over its
// remark, the amount and a chevron when the card opens a drill; the result cards highlighted; a
// line without an amount is plain text, red when it warns.
ColumnLayout {
    id: root
    objectName: "recoStoryCards"
    required property var lines
    property string footer
    readonly property bool dark: Material.theme === Material.Dark
    signal lineTapped(string label)
    spacing: 8

    RavOzeControlLabel { text: "WHERE THIS NUMBER COMES FROM" }
    Repeater {
        model: root.lines
        delegate: Item {
            id: slot
            required property var modelData
            Layout.fillWidth: true
            implicitHeight: modelData.informative ? plain.implicitHeight : storyCard.implicitHeight
            Label {
                id: plain
                objectName: "recoStoryText"
                visible: slot.modelData.informative
                width: parent.width
                text: slot.modelData.label
                wrapMode: Text.Wrap
                font.pixelSize: 13
                font.weight: slot.modelData.warning ? Font.DemiBold : Font.Normal
                color: slot.modelData.warning ? (root.dark ? "#FCA5A5" : "#991B1B") : (root.dark ? "#9CA3AF" : "#6B7280")
            }
            Rectangle {
                id: storyCard
                objectName: "recoStoryCard"
                visible: !slot.modelData.informative
                readonly property bool result: slot.modelData.result
                width: parent.width
                implicitHeight: row.implicitHeight + 24
                radius: 12
                color: result ? (root.dark ? "#1E3A5F" : "#E8F1FD") : (root.dark ? "#1F2937" : "#FFFFFF")
                border.color: result ? (root.dark ? "#3B6EA8" : "#B9D5F6") : (root.dark ? "#374151" : "#E5E7EB")
                RowLayout {
                    id: row
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 10
                    Rectangle {
                        visible: slot.modelData.op !== ""
                        Layout.preferredWidth: 26
                        Layout.preferredHeight: 26
                        radius: 6
                        color: root.dark ? "#374151" : "#F3F4F6"
                        Label {
                            anchors.centerIn: parent
                            text: slot.modelData.op
                            font.pixelSize: 14
                            font.weight: Font.Bold
                            color: root.dark ? "#F3F4F6" : "#1A1A2E"
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            objectName: "recoStoryTitle"
                            Layout.fillWidth: true
                            text: slot.modelData.title
                            wrapMode: Text.Wrap
                            font.pixelSize: 14
                            font.weight: storyCard.result ? Font.Bold : Font.DemiBold
                            color: slot.modelData.tappable ? (root.dark ? "#7FB2F0" : "#1A6FD8") : (root.dark ? "#F3F4F6" : "#1A1A2E")
                        }
                        Label {
                            visible: text !== ""
                            Layout.fillWidth: true
                            text: slot.modelData.remark
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: root.dark ? "#9CA3AF" : "#6B7280"
                        }
                    }
                    Label {
                        text: slot.modelData.cardAmount
                        font.pixelSize: storyCard.result ? 16 : 14
                        font.weight: storyCard.result ? Font.Bold : Font.DemiBold
                        color: root.dark ? "#F3F4F6" : "#1A1A2E"
                    }
                    MaterialIcon {
                        visible: slot.modelData.tappable
                        name: "chevron_right"
                        size: 20
                        color: root.dark ? "#9CA3AF" : "#6B7280"
                    }
                }
                TapHandler {
                    enabled: slot.modelData.tappable
                    onTapped: root.lineTapped(slot.modelData.label)
                }
            }
        }
    }
    Label {
        visible: root.footer !== ""
        Layout.fillWidth: true
        text: root.footer
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: root.dark ? "#9CA3AF" : "#6B7280"
    }
}
