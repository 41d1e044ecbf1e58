pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The assistant's front door: ask in your own words; the question opens the capability that
// answers it, or asks which one was meant, or is declined with the Question Bank offered instead.
Page {
    id: root
    objectName: "askZuvoRouterScreen"
    readonly property alias screenState: router
    background: Rectangle { color: AppColors.background }

    AskZuvoRouterScreenState {
        id: router
        onDropFocus: input.focus = false
    }
    Component.onCompleted: router.start()

    function submit(text) {
        if (router._submit(text))
            input.text = ""
    }

    header: ToolBar {
        Material.background: AppColors.surface
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "routerBack"
                contentItem: MaterialIcon { name: "arrow_back"; size: 22; color: AppColors.textPrimary }
                onClicked: AppNavigator.pop()
            }
            Label {
                Layout.fillWidth: true
                text: "Ask Zuvo"
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            ToolButton {
                objectName: "routerQuestionBank"
                contentItem: RowLayout {
                    spacing: 4
                    MaterialIcon { name: "menu_book"; size: 20; color: AppColors.current.brand }
                    Label { text: "Question Bank"; color: AppColors.current.brand; font.weight: Font.DemiBold }
                }
                onClicked: router._openQuestionBank()
            }
        }
    }

    BusyIndicator { anchors.centerIn: parent; visible: router.loading; running: visible }
    Label {
        objectName: "routerNoCompany"
        anchors.centerIn: parent
        visible: !router.loading && !router.hasContext
        text: "Select a company first, then ask your question."
        color: AppColors.textSecondary
    }

    component SectionLabel: RavOzeControlLabel { font.letterSpacing: 1.2 }
    component AskedBubble: Item {
        id: bubble
        property string text
        Layout.fillWidth: true
        implicitHeight: bubbleBox.height
        Rectangle {
            id: bubbleBox
            anchors.right: parent.right
            width: Math.min(320, bubbleText.implicitWidth + 24, bubble.width)
            height: bubbleText.implicitHeight + 16
            radius: 14
            color: AppColors.current.answerAccentSoft
            TextEdit {
                id: bubbleText
                objectName: "routerAsked"
                x: 12; y: 8
                width: parent.width - 24
                readOnly: true
                selectByMouse: true
                wrapMode: Text.Wrap
                text: bubble.text
                color: AppColors.textPrimary
                font.pixelSize: 14
            }
        }
    }
    component ExampleRow: ItemDelegate {
        id: example
        property string exampleText
        property bool favourite: false
        Layout.fillWidth: true
        background: Rectangle {
            radius: 10
            color: AppColors.current.answerCard
            border.color: AppColors.current.answerBorder
        }
        contentItem: RowLayout {
            spacing: 8
            Label { Layout.fillWidth: true; wrapMode: Text.Wrap; text: example.exampleText; color: AppColors.textPrimary }
            ToolButton {
                visible: example.favourite
                contentItem: MaterialIcon { name: "star"; size: 20; color: AppColors.current.answerStar }
                ToolTip.visible: hovered
                ToolTip.text: "Remove from saved"
                onClicked: router.toggleFavourite(example.exampleText)
            }
            MaterialIcon { visible: !example.favourite; name: "arrow_forward"; size: 18; color: AppColors.textSecondary }
        }
        onClicked: root.submit(exampleText)
    }

    ColumnLayout {
        anchors.fill: parent
        visible: !router.loading && router.hasContext
        spacing: 0

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: blocks.implicitHeight + 32
            clip: true
            ColumnLayout {
                id: blocks
                x: 16; y: 16
                width: parent.width - 32
                spacing: 10

                // The intro.
                ColumnLayout {
                    objectName: "routerIntro"
                    visible: router.block === "intro"
                    Layout.fillWidth: true
                    spacing: 10
                    Label { text: "Ask anything about your books"; font.pixelSize: 20; font.weight: Font.Bold; color: AppColors.textPrimary; Layout.fillWidth: true; wrapMode: Text.Wrap }
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "Every answer is computed by an audited report, never written by the AI. Ask in your own words — English or Gujarati."
                        color: AppColors.textSecondary
                    }
                    SectionLabel { objectName: "routerSaved"; visible: router.favourites.length > 0; text: "SAVED BY YOU"; Layout.topMargin: 6 }
                    Repeater {
                        model: router.favourites
                        delegate: ExampleRow {
                            required property string modelData
                            objectName: "routerFavourite"
                            exampleText: modelData
                            favourite: true
                        }
                    }
                    SectionLabel { text: "TRY"; Layout.topMargin: 6 }
                    Repeater {
                        model: router.suggestions
                        delegate: ExampleRow {
                            required property string modelData
                            objectName: "routerTry"
                            exampleText: modelData
                        }
                    }
                }

                // The decline card.
                ColumnLayout {
                    objectName: "routerDeclined"
                    visible: router.block === "declined"
                    Layout.fillWidth: true
                    spacing: 10
                    AskedBubble { text: router.declined }
                    RavOzeCardFrame {
                        Layout.fillWidth: true
                        Label { width: parent.width; wrapMode: Text.Wrap; text: "There is no audited report for that yet"; font.weight: Font.Bold; color: AppColors.textPrimary }
                        Label {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: "Rather than answer it from a report that does not fit, we have noted the question — it goes on the list of what to build next. Try asking it another way, or browse what we do answer."
                            font.pixelSize: 13
                            color: AppColors.textSecondary
                        }
                        Button {
                            objectName: "routerBrowse"
                            width: parent.width
                            flat: true
                            font.capitalization: Font.MixedCase
                            text: "Browse the Question Bank"
                            background: Rectangle { radius: 10; color: "transparent"; border.color: AppColors.divider }
                            onClicked: router._openQuestionBank()
                        }
                    }
                }

                // The ambiguity block.
                ColumnLayout {
                    objectName: "routerAmbiguous"
                    visible: router.block === "ambiguous"
                    Layout.fillWidth: true
                    spacing: 10
                    AskedBubble { text: router.asked }
                    Label { text: "Which one did you mean?"; font.weight: Font.Bold; font.pixelSize: 16; color: AppColors.textPrimary }
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "These answer differently, so it is worth one tap rather than a guess."
                        color: AppColors.textSecondary
                    }
                    Repeater {
                        model: router.candidates
                        delegate: ItemDelegate {
                            id: candidate
                            required property var modelData
                            required property int index
                            objectName: "routerCandidate_" + modelData.id
                            Layout.fillWidth: true
                            background: Rectangle {
                                radius: 12
                                color: AppColors.current.answerCard
                                border.color: AppColors.current.answerAccentBorder
                            }
                            contentItem: RowLayout {
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Label { Layout.fillWidth: true; wrapMode: Text.Wrap; text: candidate.modelData.label; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                                    Label { visible: !candidate.modelData.hasAdapter; text: "Opens its ready questions"; font.pixelSize: 12; color: AppColors.textSecondary }
                                }
                                MaterialIcon { name: "chevron_right"; size: 22; color: AppColors.current.brand }
                            }
                            onClicked: router.pickCandidate(index)
                        }
                    }
                    Button {
                        objectName: "routerNoneOfThese"
                        flat: true
                        Material.foreground: AppColors.current.brand
                        font.capitalization: Font.MixedCase
                        text: "None of these — browse the Question Bank"
                        onClicked: router._openQuestionBank()
                    }
                }
            }
        }

        // The composer.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: composer.implicitHeight + 20
            color: AppColors.surface
            Rectangle { width: parent.width; height: 1; color: AppColors.divider }
            RowLayout {
                id: composer
                x: 12; y: 10
                width: parent.width - 24
                spacing: 8
                FontMetrics { id: inputMetrics; font: input.font }
                ScrollView {
                    objectName: "routerInputScroll"
                    Layout.fillWidth: true
                    // One to four lines; longer text scrolls inside the field.
                    Layout.maximumHeight: input.topPadding + input.bottomPadding + 4 * inputMetrics.lineSpacing
                    TextArea {
                        id: input
                        objectName: "routerInput"
                        placeholderText: "Ask about your books…"
                        wrapMode: TextEdit.Wrap
                        EnterKey.type: Qt.EnterKeySend
                        background: Rectangle { radius: 18; color: AppColors.current.answerChip }
                        leftPadding: 14
                        rightPadding: 14
                        onTextChanged: router.textChanged()
                        Keys.onReturnPressed: event => {
                            if (event.modifiers & Qt.ShiftModifier) {
                                event.accepted = false
                                return
                            }
                            root.submit(text)
                        }
                    }
                }
                RoundButton {
                    objectName: "routerSend"
                    readonly property bool ready: input.text.trim() !== ""
                    Material.background: ready ? AppColors.current.brand : AppColors.current.answerBorder
                    contentItem: MaterialIcon { name: "arrow_upward"; size: 20; color: parent.ready ? "white" : AppColors.textSecondary; horizontalAlignment: Text.AlignHCenter }
                    onClicked: if (ready) root.submit(input.text)
                }
            }
        }
    }
}
