import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One turn of the thread, by kind, under its day separator when it has one.
Column {
    id: root
    objectName: "askEntry_" + index
    required property AskTabPanelState panel
    property Component answerBuilder
    property bool wide: false
    signal fullScreenRequested(int row)

    required property int index
    required property string kind
    required property string text
    required property string title
    required property var options
    required property string metaLine
    required property bool showRetry
    required property bool resolved
    required property string verdict
    required property string eventUuid
    required property bool expanded
    required property string dayLabel
    required property var decoded
    required property string driftTarget
    required property string driftSubject
    required property bool driftHasAdapter
    required property bool driftFresh
    required property string copyText

    spacing: 4

    // The day separator.
    RowLayout {
        objectName: "askDay_" + root.index
        visible: root.dayLabel !== ""
        width: root.width
        spacing: 8
        Rectangle { Layout.fillWidth: true; height: 1; color: AppColors.divider }
        Label { text: root.dayLabel; color: AppColors.textSecondary; font.pixelSize: 12 }
        Rectangle { Layout.fillWidth: true; height: 1; color: AppColors.divider }
    }

    // The user's turn: a tinted bubble towards the right.
    Item {
        visible: root.kind === "user"
        width: root.width
        height: visible ? bubble.height : 0
        Rectangle {
            id: bubble
            anchors.right: parent.right
            width: Math.min(userText.implicitWidth + 28, parent.width - 48)
            height: userText.implicitHeight + 20
            radius: 14
            color: AppColors.accentTint
            TextEdit {
                id: userText
                objectName: "askUserText_" + root.index
                anchors.fill: parent
                anchors.margins: 10
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                readOnly: true
                selectByMouse: true
                wrapMode: Text.Wrap
                text: root.text
                color: AppColors.textPrimary
                font.pixelSize: 14
            }
        }
    }

    // Notices, errors and clarifications: a card towards the left.
    Rectangle {
        visible: root.kind === "info" || root.kind === "error" || root.kind === "clarify"
        width: root.width - 24
        height: visible ? cardColumn.implicitHeight + 24 : 0
        radius: 12
        color: AppColors.surface
        border.color: AppColors.divider
        ColumnLayout {
            id: cardColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
            spacing: 10
            TextEdit {
                objectName: "askCardText_" + root.index
                Layout.fillWidth: true
                readOnly: true
                selectByMouse: true
                wrapMode: Text.Wrap
                text: root.text
                font.pixelSize: 14
                font.weight: root.kind === "clarify" ? Font.DemiBold : Font.Normal
                color: root.kind === "error" ? AppColors.dangerFg : AppColors.textPrimary
            }
            Flow {
                visible: root.kind === "clarify" && root.options.length > 0
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: root.kind === "clarify" ? root.options : []
                    delegate: AskChip {
                        required property string modelData
                        required property int index
                        objectName: "askOption_" + root.index + "_" + index
                        text: modelData
                        inert: root.resolved
                        enabled: !root.resolved
                        onClicked: root.panel.rowActions.tapOption(root.index, index)
                    }
                }
            }
            AskChip {
                objectName: "askRetry_" + root.index
                visible: root.showRetry
                text: "Try again"
                iconName: "refresh"
                onClicked: root.panel.retry()
            }
        }
    }

    // An answer: collapsed to its title, or the answer view with its actions.
    Rectangle {
        objectName: "askCollapsed_" + root.index
        visible: root.kind === "answer" && !root.expanded
        width: root.width - 24
        height: visible ? Math.max(44, collapsedTitle.implicitHeight + 20) : 0
        radius: 12
        color: AppColors.surface
        border.color: AppColors.divider
        RowLayout {
            anchors.fill: parent
            anchors.margins: 10
            Label {
                id: collapsedTitle
                Layout.fillWidth: true
                text: root.title !== "" ? root.title : "Answer"
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                color: AppColors.textPrimary
                font.weight: Font.DemiBold
            }
            MaterialIcon { name: "unfold_more"; size: 20; color: AppColors.textSecondary }
        }
        TapHandler { onTapped: root.panel.rowActions.expand(root.index) }
    }

    Loader {
        active: root.kind === "answer" && root.expanded
        visible: active
        width: root.width - (root.wide ? 24 : 0)
        sourceComponent: AskEmbeddedAnswer {
            panel: root.panel
            row: root.index
            title: root.title
            text: root.text
            decoded: root.decoded
            eventUuid: root.eventUuid
            verdict: root.verdict
            copyText: root.copyText
            answerBuilder: root.answerBuilder
            onFullScreenRequested: root.fullScreenRequested(root.index)
        }
    }

    Loader {
        active: root.kind === "drift"
        visible: active
        width: root.width - 24
        sourceComponent: AskDriftCard {
            panel: root.panel
            row: root.index
            text: root.text
            resolved: root.resolved
            subject: root.driftSubject
            target: root.driftTarget
            targetHasAdapter: root.driftHasAdapter
            fresh: root.driftFresh
        }
    }

    Label {
        objectName: "askMeta_" + root.index
        visible: root.metaLine !== "" && root.kind !== "user"
        text: root.metaLine
        color: AppColors.textSecondary
        font.pixelSize: 11
    }
}
