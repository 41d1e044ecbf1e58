pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// The payment queue: this week's due bills, most overdue first.
RavOzeCustomCard {
    id: root
    objectName: "queueBody"
    required property RavOzeAnswerScreenState screen
    readonly property var model: screen.bodies.model
    spacing: 0

    Repeater {
        model: root.model.rows ?? []
        delegate: Column {
            id: line
            required property var modelData
            required property int index
            width: parent ? parent.width : 0
            Item {
                visible: line.index > 0
                width: parent.width
                height: 16
                Rectangle { anchors.verticalCenter: parent.verticalCenter; width: parent.width; height: 1; color: AppColors.of(root.dark).answerHairline }
            }
            RowLayout {
                objectName: "queueRow"
                width: parent.width
                spacing: 12
                Rectangle {
                    Layout.preferredWidth: 30
                    Layout.preferredHeight: 30
                    radius: 15
                    color: line.modelData.tinted ? root.model.light : AppColors.of(root.dark).answerHairline
                    Label {
                        anchors.centerIn: parent
                        text: line.modelData.rank
                        font.pixelSize: 13
                        font.weight: Font.Bold
                        color: line.modelData.tinted ? root.model.base : AppColors.of(root.dark).answerMuted
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "queueParty"
                        Layout.fillWidth: true
                        text: line.modelData.party
                        elide: Text.ElideRight
                        font.pixelSize: 14
                        font.weight: Font.Bold
                        font.underline: line.modelData.tappable && partyTap.hovered
                        color: AppColors.of(root.dark).answerInk
                        HoverHandler { id: partyTap; enabled: line.modelData.tappable; cursorShape: Qt.PointingHandCursor }
                        TapHandler {
                            enabled: line.modelData.tappable
                            onTapped: root.screen.drills.openLedger(line.modelData.party)
                        }
                    }
                    Label {
                        objectName: "queueDue"
                        Layout.fillWidth: true
                        text: line.modelData.sub
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: AppColors.of(root.dark).answerMuted
                    }
                }
                Label {
                    text: line.modelData.amount
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: AppColors.of(root.dark).answerInk
                }
            }
        }
    }
    Label {
        objectName: "queueMore"
        visible: text !== ""
        topPadding: 10
        text: root.model.more ?? ""
        font.pixelSize: 12
        color: AppColors.of(root.dark).answerMuted
    }
    Label {
        objectName: "queueEmpty"
        visible: text !== ""
        text: root.model.empty ?? ""
        font.pixelSize: 13
        color: AppColors.of(root.dark).answerMuted
    }
}
