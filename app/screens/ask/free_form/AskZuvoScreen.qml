pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// The free-form assistant's chat: the selected company above, the messages (or the introduction),
// "Thinking…" while a question runs, and the composer.
Page {
    id: root
    objectName: "askZuvoScreen"
    background: Rectangle { color: AppColors.background }

    AskZuvoScreenState {
        id: chatState
        dark: AppBrightness.dark
        Component.onCompleted: start()
        onScrollDown: {
            list.followEnd = true
            Qt.callLater(list.keepToEnd)
        }
    }

    header: ToolBar {
        background: Rectangle { color: AppColors.surface }
        RowLayout {
            anchors.fill: parent
            spacing: 8
            ToolButton {
                objectName: "askZuvoBack"
                contentItem: MaterialIcon { name: "arrow_back"; size: 22; color: AppColors.textPrimary }
                onClicked: AppNavigator.pop()
            }
            Column {
                Layout.fillWidth: true
                Label { text: "Ask Zuvo"; font.pixelSize: 17; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                Label { objectName: "askZuvoCompany"; text: chatState.companyLabel; font.pixelSize: 12; color: AppColors.textSecondary }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        ListView {
            id: list
            objectName: "askZuvoMessages"
            visible: chatState.hasMessages
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 12
            model: chatState.messages
            // A new message keeps the list at its end while it finishes laying out (its card's
            // layout settles a frame or more after it is added); the user's own scroll ends that.
            property bool followEnd: false
            function keepToEnd() { if (followEnd) positionViewAtEnd() }
            onContentHeightChanged: Qt.callLater(keepToEnd)
            onHeightChanged: Qt.callLater(keepToEnd)
            onMovementStarted: followEnd = false
            delegate: AskZuvoBubble {
                width: list.width
                chat: chatState
            }
        }

        Item {
            visible: !chatState.hasMessages
            Layout.fillWidth: true
            Layout.fillHeight: true
            Column {
                objectName: "askZuvoIntro"
                anchors.centerIn: parent
                width: Math.min(parent.width - 24, 520)
                spacing: 12
                MaterialIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "auto_awesome"; size: 56; color: AppColors.accent }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "Ask Zuvo anything about your Tally data"
                    font.pixelSize: 18; font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "e.g. \"Top 10 debtors by closing balance\" or \"Monthly sales this year\""
                    font.pixelSize: 13
                    color: AppColors.textSecondary
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, 420)
                    height: tip.implicitHeight + 24
                    radius: 10
                    color: AppColors.iconBgAmber
                    RowLayout {
                        id: tip
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
                        spacing: 10
                        MaterialIcon { name: "lightbulb"; size: 20; color: AppColors.current.answerHint; Layout.alignment: Qt.AlignTop }
                        Column {
                            Layout.fillWidth: true
                            spacing: 4
                            Text { text: "Ask about one context at a time"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                            Text {
                                width: parent.width
                                wrapMode: Text.WordWrap
                                text: "Do not combine multiple contexts or contradictory logic in one question — ask them one after another instead."
                                font.pixelSize: 12
                                color: AppColors.textSecondary
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            objectName: "askZuvoTyping"
            visible: chatState.busy
            spacing: 8
            BusyIndicator { running: chatState.busy; implicitWidth: 20; implicitHeight: 20 }
            Label { text: "Thinking…"; color: AppColors.textSecondary }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            ScrollView {
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(Math.max(input.implicitHeight, 40), 4 * 20 + 20)
                TextArea {
                    id: input
                    objectName: "askZuvoInput"
                    placeholderText: "Ask about your data…"
                    wrapMode: TextEdit.Wrap
                    text: chatState.composerText
                    color: AppColors.textPrimary
                    onTextChanged: chatState.composerText = text
                    Keys.onPressed: function(event) { event.accepted = chatState.handleInputKey(event.key, event.modifiers) }
                }
            }
            Button {
                objectName: "askZuvoSend"
                text: "Send"
                highlighted: true
                onClicked: chatState.submit()
            }
        }
    }
}
