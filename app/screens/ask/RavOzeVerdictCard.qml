pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "Is this answer right?" with its two buttons, or the thanks once a verdict is given.
RavOzeCardFrame {
    id: root
    objectName: "verdictCard"
    required property RavOzeAnswerCardsState cards
    readonly property string look: cards.verdictLook
    readonly property bool given: look === "helpful" || look === "inaccurate"
    tone: given ? "" : "ask"
    color: given ? AppColors.of(dark).answerInset : AppColors.of(dark).answerCard

    RowLayout {
        visible: root.given
        width: parent.width
        spacing: 8
        MaterialIcon {
            name: root.look === "helpful" ? "check_circle" : "flag"
            size: 18
            color: root.look === "helpful" ? AppColors.light.answerPositive : AppColors.of(root.dark).answerNegative
        }
        Label {
            objectName: "verdictThanks"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: root.look === "helpful" ? "Thanks — noted as correct." : "Noted. This answer is flagged for review."
            font.pixelSize: 13
            color: AppColors.of(root.dark).answerInk
        }
    }
    Label {
        visible: !root.given
        text: "Is this answer right?"
        font.pixelSize: 15
        font.weight: Font.Bold
        color: AppColors.of(root.dark).answerInk
    }
    Label {
        visible: !root.given
        text: "One tap. It tells us what to fix next."
        font.pixelSize: 13
        color: AppColors.of(root.dark).answerMuted
    }
    Flow {
        visible: !root.given
        width: parent.width
        spacing: 10
        Repeater {
            model: [{ key: "helpful", icon: "thumb_up", label: "Yes, correct" },
                    { key: "inaccurate", icon: "thumb_down", label: "No, something's off" }]
            delegate: Button {
                id: button
                required property var modelData
                objectName: "verdict_" + modelData.key
                flat: true
                implicitHeight: 44
                enabled: !root.cards.asking
                icon.source: ""
                text: modelData.label
                contentItem: RowLayout {
                    spacing: 6
                    MaterialIcon { name: button.modelData.icon; size: 18; color: AppColors.of(root.dark).answerAccent }
                    Label { text: button.text; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.of(root.dark).answerInk }
                }
                background: Rectangle {
                    radius: 10
                    color: "transparent"
                    border.color: AppColors.of(root.dark).answerTrackStrong
                }
                onClicked: modelData.key === "helpful" ? root.cards.sayHelpful() : root.cards.sayInaccurate()
            }
        }
    }
}
