pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zuvo

// The error card (with "Copy details" when asked) or the empty-answer card with "Try Last FY".
RavOzeCardFrame {
    id: root
    required property RavOzeAnswerScreenState screen
    readonly property var cards: screen.cards
    readonly property bool empty: cards.showEmpty
    objectName: empty ? "emptyCard" : "errorCard"
    tone: empty ? "" : "error"
    inner: empty ? 28 : 14

    Label {
        objectName: root.empty ? "emptyText" : "answerMessage"
        width: parent.width
        wrapMode: Text.Wrap
        horizontalAlignment: root.empty ? Text.AlignHCenter : Text.AlignLeft
        text: root.empty ? root.cards.emptyText : root.cards.errorText
        font.pixelSize: root.empty ? 14 : 13
        color: root.empty ? AppColors.of(root.dark).answerMuted : AppColors.of(root.dark).answerNegative
    }
    RavOzeToggleChip {
        objectName: "tryLastFy"
        visible: root.empty && root.cards.tryLastFyOffered
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Try Last FY"
        busy: root.screen.loading
        onClicked: root.cards.tryLastFy()
    }
    AbstractButton {
        objectName: "copyDetails"
        visible: !root.empty && root.cards.errorCopy
        implicitHeight: 28
        implicitWidth: copyLabel.implicitWidth + 24
        contentItem: Label {
            id: copyLabel
            text: "Copy details"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: AppColors.of(root.dark).answerNegative
        }
        background: Rectangle { radius: height / 2; color: AppColors.of(root.dark).answerCard; border.color: AppColors.of(root.dark).answerNegativeFill }
        onClicked: root.cards.copyError()
    }
}
