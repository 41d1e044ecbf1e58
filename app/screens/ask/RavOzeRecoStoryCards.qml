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
                color: slot.modelData.warning ? AppColors.of(root.dark).answerNegative : AppColors.of(root.dark).answerMuted
            }
            Rectangle {
                id: storyCard
                objectName: "recoStoryCard"
                visible: !slot.modelData.informative
                readonly property bool result: slot.modelData.result
                width: parent.width
                implicitHeight: row.implicitHeight + 24
                radius: 12
                color: result ? AppColors.of(root.dark).answerAccentSoft : AppColors.of(root.dark).answerCard
                border.color: result ? AppColors.of(root.dark).answerAccentBorder : AppColors.of(root.dark).answerBorder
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
                        color: AppColors.of(root.dark).answerHairline
                        Label {
                            anchors.centerIn: parent
                            text: slot.modelData.op
                            font.pixelSize: 14
                            font.weight: Font.Bold
                            color: AppColors.of(root.dark).answerInk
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
                            color: slot.modelData.tappable ? AppColors.of(root.dark).answerAccent : AppColors.of(root.dark).answerInk
                        }
                        Label {
                            visible: text !== ""
                            Layout.fillWidth: true
                            text: slot.modelData.remark
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: AppColors.of(root.dark).answerMuted
                        }
                    }
                    Label {
                        text: slot.modelData.cardAmount
                        font.pixelSize: storyCard.result ? 16 : 14
                        font.weight: storyCard.result ? Font.Bold : Font.DemiBold
                        color: AppColors.of(root.dark).answerInk
                    }
                    MaterialIcon {
                        visible: slot.modelData.tappable
                        name: "chevron_right"
                        size: 20
                        color: AppColors.of(root.dark).answerMuted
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
        color: AppColors.of(root.dark).answerMuted
    }
}
