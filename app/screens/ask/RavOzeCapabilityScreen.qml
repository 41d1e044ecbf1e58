// Not "ComponentBehavior: Bound": the panel and its answer view are components handed to loaders,
// and a loader of Qt 6.4 refuses a bound component (its own here, the panel's in other files).
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A capability page: what the family shows, its builder cards, its ready questions and the user's
// own, and the ask panel beside the list from 720 px, in its place below.
Page {
    id: root
    objectName: "ravOzeCapabilityScreen"
    property string capabilityId
    property var context: ({})
    property string seedQuestion
    property var routeInfo: ({})
    property bool askOpen: true
    readonly property alias pageState: page

    background: Rectangle { color: AppColors.background }

    RavOzeCapabilityPageState {
        id: page
        capabilityId: root.capabilityId
        context: root.context
        seedQuestion: root.seedQuestion
        askOpen: root.askOpen
        Component.onCompleted: load()
    }

    header: ToolBar {
        Material.background: AppColors.surface
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "capabilityBack"
                contentItem: MaterialIcon { name: "arrow_back"; size: 22; color: AppColors.textPrimary }
                onClicked: AppNavigator.pop()
            }
            Label {
                Layout.fillWidth: true
                text: page.capabilityTitle
                elide: Text.ElideRight
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            ToolButton {
                objectName: "capabilityAskToggle"
                contentItem: RowLayout {
                    spacing: 4
                    MaterialIcon { name: page.askOpen ? "close" : "chat"; size: 20; color: AppColors.current.brand }
                    Label { objectName: "capabilityAskToggleText"; text: page.askOpen ? "Close" : "Ask Zuvo"; color: AppColors.current.brand; font.weight: Font.DemiBold }
                }
                onClicked: page.askOpen = !page.askOpen
            }
        }
    }

    Item {
        id: body
        anchors.fill: parent
        readonly property string wrap: page.askPlacement
        onWidthChanged: page.bodyWidth = width
        Component.onCompleted: page.bodyWidth = width

        Flickable {
            id: list
            objectName: "capabilityList"
            visible: body.wrap !== "panel"
            x: 0
            width: body.wrap === "split" ? Math.floor(body.width / 2) : body.width
            height: body.height
            contentHeight: column.implicitHeight + 24
            clip: true
            ColumnLayout {
                id: column
                x: 12
                y: 12
                width: list.width - 24
                spacing: 10

                RavOzeCardFrame {
                    objectName: "capabilityMeta"
                    Layout.fillWidth: true
                    Label { width: parent.width; wrapMode: Text.Wrap; text: page.description; color: AppColors.textPrimary }
                    Repeater {
                        model: [{ key: "Shows", value: page.measure }, { key: "Broken down by", value: page.dimensions }]
                        delegate: Row {
                            required property var modelData
                            width: parent.width
                            Label {
                                width: 104
                                rightPadding: 8
                                wrapMode: Text.Wrap
                                text: parent.modelData.key
                                font.pixelSize: 12
                                font.weight: Font.Bold
                                color: AppColors.textSecondary
                            }
                            Label {
                                width: parent.width - 104
                                wrapMode: Text.Wrap
                                text: parent.modelData.value
                                font.pixelSize: 13
                                color: AppColors.textPrimary
                            }
                        }
                    }
                }

                Loader {
                    Layout.fillWidth: true
                    active: page.capabilityId === "C10" && page.hasContext
                    visible: active
                    sourceComponent: C10InputCard {
                        context: page.context
                        onRunRequested: decoded => page.questions.openCard(decoded)
                    }
                }
                Loader {
                    Layout.fillWidth: true
                    active: page.capabilityId === "C10" && page.hasContext
                    visible: active
                    sourceComponent: F7InputCard { context: page.context }
                }
                Loader {
                    Layout.fillWidth: true
                    active: page.capabilityId === "C4" && page.hasContext
                    visible: active
                    sourceComponent: C4InputCard {
                        context: page.context
                        onRunRequested: decoded => page.questions.openCard(decoded)
                    }
                }
                Loader {
                    Layout.fillWidth: true
                    active: page.capabilityId === "C15" && page.hasContext
                    visible: active
                    sourceComponent: C15InputCard {
                        context: page.context
                        onRunRequested: decoded => page.questions.openCard(decoded)
                    }
                }

                RavOzeControlLabel { objectName: "capabilitySection"; text: page.questions.sectionLabel }
                Repeater {
                    model: page.questions.premade
                    delegate: RavOzeQuestionTile {
                        required property var modelData
                        required property int index
                        objectName: "premade_" + index
                        Layout.fillWidth: true
                        label: modelData.label
                        note: modelData.note
                        onClicked: page.questions.openPremade(index)
                    }
                }
                RavOzeControlLabel { visible: page.questions.custom.length > 0; text: "YOUR QUESTIONS" }
                Repeater {
                    model: page.questions.custom
                    delegate: RavOzeQuestionTile {
                        required property var modelData
                        required property int index
                        objectName: "custom_" + index
                        Layout.fillWidth: true
                        label: modelData.label
                        note: modelData.note
                        deletable: true
                        onClicked: page.questions.openCustom(index)
                        onDeleteClicked: page.questions.deleteCustom(index)
                    }
                }
                Button {
                    objectName: "addQuestion"
                    Layout.fillWidth: true
                    flat: true
                    font.capitalization: Font.MixedCase
                    text: "+  Add a question"
                    background: Rectangle { radius: 10; color: "transparent"; border.color: AppColors.divider }
                    onClicked: addDialog.openFresh()
                }
            }
        }

        Rectangle {
            visible: body.wrap === "split"
            x: list.width
            width: 1
            height: body.height
            color: AppColors.divider
        }

        // The ask panel.
        Rectangle {
            objectName: "capabilityAskArea"
            visible: body.wrap !== "list"
            x: body.wrap === "split" ? list.width + 1 : 0
            width: body.wrap === "split" ? body.width - list.width - 1 : body.width
            height: body.height
            color: AppColors.surface

            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 14
                    Layout.rightMargin: 4
                    MaterialIcon { name: "chat"; size: 18; color: AppColors.current.brand }
                    Label {
                        Layout.fillWidth: true
                        text: "Ask Zuvo"
                        font.weight: Font.DemiBold
                        color: AppColors.textPrimary
                    }
                    ToolButton {
                        objectName: "capabilityAskClose"
                        contentItem: MaterialIcon { name: "close"; size: 20; color: AppColors.textSecondary }
                        onClicked: page.askOpen = false
                    }
                }
                Rectangle { Layout.fillWidth: true; height: 1; color: AppColors.divider }

                Loader {
                    objectName: "capabilityPanelLoader"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    active: page.askOpen && page.hasAdapter && page.hasContext
                    visible: active
                    sourceComponent: AskTabPanel {
                        capabilityId: page.capabilityId
                        context: page.context
                        seedQuestion: page.seedQuestion
                        routeInfo: root.routeInfo
                        answerBuilder: Component {
                            RavOzeAnswerScreen { context: page.context }
                        }
                        onDriftRequested: (id, question) => page.drift(id, question)
                        onSeedConsumed: page.consumeSeed()
                    }
                }
                BusyIndicator {
                    Layout.alignment: Qt.AlignCenter
                    visible: page.hasAdapter && page.loading
                    running: visible
                }
                Label {
                    objectName: "capabilityNoCompany"
                    visible: page.hasAdapter && !page.loading && !page.hasContext && page.error !== ""
                    Layout.alignment: Qt.AlignCenter
                    text: page.error
                    color: AppColors.textSecondary
                }
                ColumnLayout {
                    objectName: "capabilityNoAdapter"
                    visible: !page.hasAdapter
                    Layout.alignment: Qt.AlignCenter
                    Layout.maximumWidth: 360
                    Layout.margins: 20
                    spacing: 12
                    MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "chat"; size: 36; color: AppColors.textSecondary }
                    // A question brought here is answered by the report's own ready questions.
                    Label {
                        objectName: "capabilitySeedHeading"
                        visible: page.seedMatches.length > 0
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "“" + page.seedQuestion + "” — these ready questions answer it:"
                        font.weight: Font.Bold
                        color: AppColors.textPrimary
                    }
                    Repeater {
                        model: page.seedMatches
                        delegate: Button {
                            required property var modelData
                            required property int index
                            objectName: "capabilitySeedMatch_" + index
                            Layout.fillWidth: true
                            flat: true
                            font.capitalization: Font.MixedCase
                            contentItem: RowLayout {
                                spacing: 8
                                MaterialIcon { name: "play_arrow"; size: 18; color: AppColors.current.brand }
                                Label {
                                    Layout.fillWidth: true
                                    wrapMode: Text.Wrap
                                    text: modelData.label
                                    color: AppColors.textPrimary
                                }
                            }
                            background: Rectangle { radius: 10; color: "transparent"; border.color: AppColors.divider }
                            onClicked: page.questions.openPremade(modelData.index)
                        }
                    }
                    Label {
                        visible: page.seedMatches.length === 0
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "Ask Zuvo does not answer this report yet"
                        font.weight: Font.Bold
                        color: AppColors.textPrimary
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: page.seedMatches.length > 0
                              ? "Questions in your own words go to Sales & Purchases and to Outstanding & ageing; here the ready questions give the checked numbers."
                              : "It answers questions in your own words on Sales & Purchases and on Outstanding & ageing. Open either of those to ask freely.\n\nHere, use the ready questions on this report — they give you the same checked numbers."
                        font.pixelSize: 13
                        color: AppColors.textSecondary
                    }
                    Button {
                        objectName: "capabilityBackToReport"
                        Layout.alignment: Qt.AlignHCenter
                        text: "Back to the report"
                        flat: true
                        font.capitalization: Font.MixedCase
                        background: Rectangle { radius: 10; color: "transparent"; border.color: AppColors.divider }
                        onClicked: page.askOpen = false
                    }
                }
            }
        }
    }

    RavOzeAddQuestionDialog {
        id: addDialog
        reportOptions: page.questions.reportOptions
        basisOptions: page.questions.basisOptions
        onAddRequested: (reportKey, topN, basis, label) => page.questions.add(reportKey, topN, basis, label)
    }
}
