pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// An answer inside the thread: its title, the answer view, the assumption lines, the feedback bar,
// the copy control and "Open full screen".
Rectangle {
    id: root
    required property AskTabPanelState panel
    property int row: -1
    property string title
    property string text
    property var decoded
    property string eventUuid
    property string verdict
    property string copyText
    property Component answerBuilder
    signal fullScreenRequested()

    implicitHeight: column.implicitHeight + 28
    radius: 12
    color: AppColors.surface
    border.color: AppColors.divider

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 14 }
        spacing: 10
        Label {
            objectName: "askAnswerTitle_" + root.row
            visible: root.title !== ""
            Layout.fillWidth: true
            text: root.title
            wrapMode: Text.Wrap
            font.pixelSize: 17
            font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        Loader {
            id: view
            objectName: "askAnswerView_" + root.row
            // The body has drawn (a view without a run of its own draws at once): the turn's
            // "Answered in" may show.
            readonly property bool drawn: item !== null && (!item.screenState || !item.screenState.loading)
            onDrawnChanged: if (drawn) root.panel.rowActions.answerShown(root.row)
            Layout.fillWidth: true
            sourceComponent: root.answerBuilder
            onLoaded: {
                item.width = Qt.binding(() => view.width)
                item.title = root.title
                item.decoded = root.decoded
                item.eventId = root.eventUuid
                item.embedded = true
                item.digested.connect(digest => root.panel.rowActions.setDigest(root.row, digest))
                item.retitled.connect(title => root.panel.rowActions.retitle(root.row, title))
            }
        }
        TextEdit {
            objectName: "askAssumptions_" + root.row
            visible: root.text !== ""
            Layout.fillWidth: true
            readOnly: true
            selectByMouse: true
            wrapMode: Text.Wrap
            text: root.text
            color: AppColors.textSecondary
            font.pixelSize: 12
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            AskFeedbackBar {
                objectName: "askFeedback_" + root.row
                verdictState: root.verdict === "up" ? "helpful" : (root.verdict === "down" ? "inaccurate" : "")
                onVerdict: (note, reason, verdict) => root.panel.rowActions.recordVerdict(root.row, note, reason, verdict)
            }
            Item { width: Math.max(0, parent.width - 8 - (copy.width + full.width + 8) - 260); height: 1 }
            AskCopyButton {
                id: copy
                objectName: "askCopy_" + root.row
                textToCopy: root.copyText
            }
            Button {
                id: full
                objectName: "askOpenFull_" + root.row
                flat: true
                contentItem: Row {
                    spacing: 6
                    MaterialIcon { name: "fullscreen"; size: 18; color: AppColors.accent; anchors.verticalCenter: parent.verticalCenter }
                    Label { text: "Open full screen"; color: AppColors.accent; anchors.verticalCenter: parent.verticalCenter }
                }
                onClicked: root.fullScreenRequested()
            }
        }
    }
}
