pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The thread: top bar, the entries or the empty panel, the busy row and the input box.
Item {
    id: root
    objectName: "askThread"
    required property AskTabPanelState panel
    property Component answerBuilder
    signal historyRequested()
    signal fullScreenRequested(int row)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            id: topBar
            Layout.fillWidth: true
            Layout.margins: 8
            spacing: 8
            Button {
                objectName: "askHistoryButton"
                flat: true
                text: "History"
                icon.width: 0
                contentItem: Row {
                    spacing: 6
                    MaterialIcon { name: "history"; size: 18; color: AppColors.accent; anchors.verticalCenter: parent.verticalCenter }
                    Label { text: "History"; color: AppColors.accent; anchors.verticalCenter: parent.verticalCenter }
                }
                onClicked: root.historyRequested()
            }
            Item {
                id: memorySlot
                Layout.fillWidth: true
                implicitHeight: 32
                Row {
                    objectName: "askMemory"
                    visible: root.panel.rememberedQuestions > 0
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    width: memorySlot.width
                    MaterialIcon { name: "memory"; size: 16; color: AppColors.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                    Label {
                        objectName: "askMemoryText"
                        width: parent.width - 20
                        anchors.verticalCenter: parent.verticalCenter
                        text: memorySlot.width < 118 ? root.panel.rememberedQuestions + "/10"
                                                     : "Remembers " + root.panel.rememberedQuestions + " of 10"
                        color: AppColors.textSecondary
                        font.pixelSize: 12
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    HoverHandler { id: memoryHover }
                    ToolTip.visible: memoryHover.hovered
                    ToolTip.text: "Ask Zuvo reads the last 10 questions on this chat when working out the next one. Older ones drop off."
                }
            }
            Button {
                objectName: "askNewChat"
                visible: root.panel.hasEntries
                enabled: !root.panel.busy
                flat: true
                contentItem: Row {
                    spacing: 6
                    MaterialIcon { name: "add_comment"; size: 18; color: parent.parent.enabled ? AppColors.accent : AppColors.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                    Label { text: "New chat"; color: parent.parent.enabled ? AppColors.accent : AppColors.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                }
                onClicked: root.panel.newChat()
            }
        }

        ListView {
            id: list
            objectName: "askEntryList"
            visible: root.panel.hasEntries
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 10
            leftMargin: 12
            rightMargin: 12
            topMargin: 4
            bottomMargin: 12
            model: root.panel.entries
            delegate: AskEntryTile {
                width: list.width - list.leftMargin - list.rightMargin
                panel: root.panel
                answerBuilder: root.answerBuilder
                wide: root.width >= 700
                onFullScreenRequested: row => root.fullScreenRequested(row)
            }
            onContentYChanged: root.panel.scroll.followBottom = (contentHeight - (contentY + height)) < 120
            NumberAnimation { id: scrollAnimation; target: list; property: "contentY"; duration: 200; easing.type: Easing.OutCubic }
            function moveTo(y) {
                scrollAnimation.stop()
                scrollAnimation.to = Math.max(originY, y)
                scrollAnimation.start()
            }
        }

        Connections {
            target: root.panel.scroll
            function onScrollToEnd(animated) {
                Qt.callLater(() => {
                    if (!list.visible)
                        return
                    if (animated)
                        list.moveTo(list.contentHeight + list.originY - list.height + list.bottomMargin)
                    else
                        list.positionViewAtEnd()
                })
            }
            function onScrollToAnswer(row) {
                Qt.callLater(() => {
                    const item = list.itemAtIndex(row)
                    if (item)
                        list.moveTo(item.y - list.topMargin)
                    else
                        list.positionViewAtEnd()
                })
            }
        }

        AskEmptyState {
            visible: !root.panel.hasEntries
            Layout.fillWidth: true
            Layout.fillHeight: true
            panel: root.panel
        }

        RowLayout {
            objectName: "askBusyRow"
            visible: root.panel.busy
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 4
            spacing: 10
            BusyIndicator { implicitWidth: 24; implicitHeight: 24; running: root.panel.busy }
            Label {
                objectName: "askStatusText"
                text: root.panel.statusText !== "" ? root.panel.statusText : "Working…"
                color: AppColors.textSecondary
            }
            Button {
                objectName: "askStopButton"
                text: "Stop"
                flat: true
                font.capitalization: Font.MixedCase
                onClicked: root.panel.stop()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8
            TextArea {
                id: input
                objectName: "askInput"
                Layout.fillWidth: true
                Layout.maximumHeight: font.pixelSize * 4 * 1.5 + topPadding + bottomPadding
                placeholderText: root.panel.hint
                wrapMode: TextEdit.Wrap
                text: root.panel.composer.inputText
                onTextChanged: if (root.panel.composer.inputText !== text) root.panel.composer.inputText = text
                Keys.onReturnPressed: event => {
                    if (event.modifiers & Qt.ShiftModifier) {
                        event.accepted = false
                        return
                    }
                    root.panel.composer.submit()
                }
                Connections {
                    target: root.panel.composer
                    function onInputCursorToEnd() {
                        input.forceActiveFocus()
                        input.cursorPosition = input.length
                    }
                }
            }
            RoundButton {
                objectName: "askSend"
                enabled: root.panel.composer.canSend
                highlighted: true
                contentItem: MaterialIcon { name: "arrow_upward"; size: 20; color: "white" }
                onClicked: root.panel.composer.submit()
            }
        }
    }
}
