pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The Question Bank: the catalogue by business area, or the questions and cards a search finds.
Page {
    id: root
    objectName: "ravOzeScreen"
    property string initialQuestion
    property string companyGuid
    property string companyName
    property string fyStartYmd
    property string todayYmd
    property string booksSyncedTillYmd
    readonly property alias screenState: bank
    background: Rectangle { color: AppColors.background }

    RavOzeScreenState {
        id: bank
        initialQuestion: root.initialQuestion
        companyGuid: root.companyGuid
        companyName: root.companyName
        fyStartYmd: root.fyStartYmd
        todayYmd: root.todayYmd
        booksSyncedTillYmd: root.booksSyncedTillYmd
    }
    Component.onCompleted: bank._load()

    header: ToolBar {
        Material.background: AppColors.surface
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "bankBack"
                contentItem: MaterialIcon { name: "arrow_back"; size: 22; color: AppColors.textPrimary }
                onClicked: AppNavigator.pop()
            }
            Label {
                Layout.fillWidth: true
                text: "Question Bank"
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
        }
    }

    BusyIndicator { anchors.centerIn: parent; visible: bank.loading && bank.error === ""; running: visible }
    Label {
        objectName: "bankNoCompany"
        anchors.centerIn: parent
        visible: !bank.loading && !bank.hasContext && bank.error === ""
        text: "Select a company first, then reopen the Question Bank."
        color: AppColors.textSecondary
    }
    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: bank.error !== ""
        spacing: 12
        Label {
            objectName: "bankError"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: bank.error
            color: AppColors.textSecondary
        }
        Button {
            objectName: "bankRetry"
            Layout.alignment: Qt.AlignHCenter
            text: "Retry"
            font.capitalization: Font.MixedCase
            onClicked: bank._load()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        visible: bank.hasContext
        spacing: 0
        Rectangle {
            objectName: "bankNotFound"
            visible: bank.notFoundText !== ""
            Layout.fillWidth: true
            implicitHeight: notFound.implicitHeight + 20
            color: AppColors.current.answerWarningFill
            Label {
                id: notFound
                x: 16; y: 10
                width: parent.width - 32
                wrapMode: Text.Wrap
                text: bank.notFoundText
                color: AppColors.current.answerWarning
            }
        }
        TextField {
            id: search
            objectName: "bankSearch"
            Layout.fillWidth: true
            Layout.margins: 12
            placeholderText: "Search — gross profit, who owes me, closing stock"
            leftPadding: 38
            rightPadding: 40
            EnterKey.type: Qt.EnterKeySearch
            onTextChanged: bank.query = text
            MaterialIcon { x: 10; anchors.verticalCenter: parent.verticalCenter; name: "search"; size: 20; color: AppColors.textSecondary }
            ToolButton {
                objectName: "bankClear"
                visible: search.text !== ""
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                contentItem: MaterialIcon { name: "close"; size: 18; color: AppColors.textSecondary }
                ToolTip.visible: hovered
                ToolTip.text: "Clear"
                onClicked: { search.text = ""; search.focus = false }
            }
        }

        // The grouped list.
        Flickable {
            objectName: "bankGroups"
            visible: !bank.searching
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: groupColumn.implicitHeight + 24
            ColumnLayout {
                id: groupColumn
                x: 12
                width: parent.width - 24
                spacing: 8
                Rectangle {
                    objectName: "bankIntro"
                    Layout.fillWidth: true
                    implicitHeight: introColumn.implicitHeight + 24
                    radius: 12
                    color: AppColors.current.answerAccentSoft
                    ColumnLayout {
                        id: introColumn
                        x: 12; y: 12
                        width: parent.width - 24
                        spacing: 4
                        Label { objectName: "bankIntroName"; text: bank.introName; font.weight: Font.Bold; color: AppColors.textPrimary }
                        Label { Layout.fillWidth: true; wrapMode: Text.Wrap; text: bank.introLine; font.pixelSize: 13; color: AppColors.textSecondary }
                    }
                }
                Repeater {
                    model: bank.groups
                    delegate: ColumnLayout {
                        id: group
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 8
                        RavOzeControlLabel { Layout.leftMargin: 2; Layout.topMargin: 8; text: group.modelData.name }
                        Repeater {
                            model: group.modelData.cards
                            delegate: RavOzeCapabilityCard {
                                required property var modelData
                                objectName: "bankCard_" + modelData.id
                                Layout.fillWidth: true
                                card: modelData
                                onClicked: bank.openCapability(modelData.id)
                            }
                        }
                    }
                }
            }
        }

        // The search results.
        ListView {
            objectName: "bankResults"
            visible: bank.searching && bank.results.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 8
            model: bank.results
            onMovementStarted: search.focus = false
            // One delegate for the three kinds of row: a loader cannot take a bound component.
            delegate: Item {
                id: row
                required property var modelData
                readonly property string kind: modelData.kind
                width: ListView.view.width
                implicitHeight: kind === "header" ? headerText.implicitHeight + 8
                              : kind === "card" ? card.implicitHeight : tile.implicitHeight
                RavOzeControlLabel {
                    id: headerText
                    visible: row.kind === "header"
                    x: 14; y: 6
                    text: row.modelData.text || ""
                }
                RavOzeCapabilityCard {
                    id: card
                    visible: row.kind === "card"
                    objectName: row.kind === "card" ? "bankCard_" + row.modelData.id : ""
                    x: 12; width: parent.width - 24
                    card: row.kind === "card" ? row.modelData : ({})
                    onClicked: bank.openCapability(row.modelData.id)
                }
                RavOzeQuestionTile {
                    id: tile
                    visible: row.kind === "question"
                    objectName: row.kind === "question" ? "bankHit_" + row.modelData.id + "_" + row.modelData.index : ""
                    x: 12; width: parent.width - 24
                    label: row.modelData.label || ""
                    note: row.modelData.capabilityTitle || ""
                    onClicked: bank.openHit(row.modelData.id, row.modelData.index)
                }
            }
        }

        // Nothing matches.
        Flickable {
            objectName: "bankNoMatch"
            visible: bank.searching && bank.results.length === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: noMatch.implicitHeight + 48
            onMovementStarted: search.focus = false
            ColumnLayout {
                id: noMatch
                y: 32
                width: parent.width
                spacing: 10
                MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "search_off"; size: 40; color: AppColors.textSecondary }
                Label { objectName: "bankNoMatchText"; Layout.alignment: Qt.AlignHCenter; text: bank.noMatchText; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                Label { Layout.alignment: Qt.AlignHCenter; text: "Try one of these"; color: AppColors.textSecondary }
                Flow {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: Math.min(root.width - 32, 420)
                    Layout.preferredWidth: Math.min(root.width - 32, 420)
                    spacing: 8
                    Repeater {
                        model: bank.noMatchChips()
                        delegate: RavOzeToggleChip {
                            required property string modelData
                            objectName: "bankChip_" + modelData
                            text: modelData
                            onClicked: { search.text = modelData; search.cursorPosition = search.text.length }
                        }
                    }
                }
            }
        }
    }
}
