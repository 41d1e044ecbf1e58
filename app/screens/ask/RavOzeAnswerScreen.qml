// Not "ComponentBehavior: Bound": the bill drawer's component is handed to the renderer's loader,
// and a loader of Qt 6.4 refuses a bound component from another file.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The answer of one catalogue question: inline in an Ask panel turn (embedded) or on its page. It
// runs on arrival; it shows its controls, a progress ring while a run is out, a failed run's
// message, and the body drawn by the renderer with the screen's drills and bill drawers.
ColumnLayout {
    id: root
    objectName: "ravOzeAnswerScreen"
    property string title
    property var decoded
    property var context: ({})
    property string questionId
    property var related
    property bool embedded: false
    property string eventId
    signal digested(string digest)
    signal retitled(string title)
    readonly property RavOzeAnswerScreenState screenState: answerState
    readonly property string liveTitle: answerState.periods.liveTitle
    readonly property bool dark: Material.theme === Material.Dark
    spacing: 12

    RavOzeAnswerScreenState {
        id: answerState
        title: root.title
        decoded: root.decoded
        context: root.context
        questionId: root.questionId
        related: root.related
        embedded: root.embedded
        eventUuid: root.eventId
        onDigested: digest => root.digested(digest)
        onRetitled: title => root.retitled(title)
    }
    // The inputs arrive one by one after loading; the first run starts once they are all there.
    Timer { id: kick; interval: 0; onTriggered: answerState.start() }
    Component.onCompleted: kick.start()

    RavOzeAnswerControls {
        Layout.fillWidth: true
        screen: answerState
    }
    RavOzeAgeingControls {
        Layout.fillWidth: true
        screen: answerState
    }
    BusyIndicator {
        objectName: "answerBusy"
        visible: answerState.loading
        running: visible
        Layout.alignment: Qt.AlignHCenter
    }
    // The state block: a failed, crashed or empty run says so.
    readonly property bool answered: !answerState.loading && answerState.hasResult && answerState.message === ""
                                     && answerState.crashText === "" && !answerState.cards.showEmpty
    RavOzeStatusCard {
        visible: !answerState.loading && !root.answered
        Layout.fillWidth: true
        screen: answerState
    }
    RavOzeHeadlineCard {
        visible: root.answered && answerState.cards.showHeadline
        Layout.fillWidth: true
        screen: answerState
        onHeroTapped: {
            const sheet = answerState.body.heroCalcSheet()
            if (sheet.rows !== undefined)
                calcSheet.createObject(root.Window.window ? root.Window.window.contentItem : root,
                                       { sheet: sheet, dark: root.dark }).open()
        }
    }
    Component {
        id: calcSheet
        RavOzeCalcSheetView {}
    }
    RavOzeAnswerRenderer {
        id: body
        objectName: "answerBody"
        visible: root.answered
        Layout.fillWidth: true
        viewportWidth: root.width
        rows: answerState.body.rows
        spec: answerState.body.spec
        meta: answerState.body.meta
        context: answerState.context
        partyDrill: answerState.drills.partyDrill
        itemDrill: answerState.drills.itemDrill
        monthDrill: answerState.drills.monthDrill
        expansionColumn: answerState.drawers.active ? "Party" : ""
        openKeys: answerState.drawers.openKeys
        expansionPanel: Component {
            RavOzeBillDrawerPanel { screen: answerState }
        }
        onPartyTapped: party => answerState.drills.tapParty(party)
        onItemTapped: item => answerState.drills.tapItem(item)
        onMonthTapped: month => answerState.drills.tapMonth(month)
        onExpansionToggled: key => answerState.drawers._toggleBillDrawer(key)
    }
    Label {
        objectName: "tieBadge"
        readonly property var badge: answerState.cards.tieBadge
        visible: root.answered && badge.text !== undefined
        Layout.fillWidth: true
        text: badge.text ?? ""
        wrapMode: Text.Wrap
        font.pixelSize: 13
        font.weight: Font.DemiBold
        leftPadding: 12
        rightPadding: 12
        topPadding: 6
        bottomPadding: 6
        color: badge.red ? (root.dark ? "#FCA5A5" : "#991B1B") : (root.dark ? "#7FB2F0" : "#1A6FD8")
        background: Rectangle {
            radius: 14
            color: parent.badge.red ? (root.dark ? "#3B1D1D" : "#FEF2F2") : (root.dark ? "#1E3A5F" : "#E8F1FD")
        }
    }
    RavOzeCardFrame {
        objectName: "meaningCard"
        visible: root.answered && answerState.cards.showMeaning
        Layout.fillWidth: true
        Label {
            visible: answerState.cards.meaning.length > 0
            text: "WHAT THIS MEANS FOR YOU"
            font.pixelSize: 11
            font.weight: Font.Bold
            font.letterSpacing: 0.6
            color: root.dark ? "#9CA3AF" : "#6B7280"
        }
        Repeater {
            model: answerState.cards.meaning
            delegate: Label {
                required property string modelData
                width: parent ? parent.width : 0
                text: "•  " + modelData
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: root.dark ? "#F3F4F6" : "#1A1A2E"
            }
        }
        Item { visible: answerState.cards.meaning.length > 0 && answerState.cards.notes.length > 0; width: 1; height: 4 }
        Repeater {
            model: answerState.cards.notes
            delegate: Label {
                required property string modelData
                width: parent ? parent.width : 0
                text: modelData
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: root.dark ? "#9CA3AF" : "#6B7280"
            }
        }
    }
    RavOzeVerdictCard {
        visible: !answerState.loading && look !== ""
        Layout.fillWidth: true
        cards: answerState.cards
    }
    RavOzeControlLabel {
        visible: !answerState.loading && answerState.layout.relatedChips.length > 0
        text: "RELATED"
    }
    Flow {
        objectName: "relatedChips"
        visible: !answerState.loading && answerState.layout.relatedChips.length > 0
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: answerState.layout.relatedChips
            delegate: AbstractButton {
                id: chip
                required property var modelData
                objectName: "relatedChip"
                text: modelData.label
                implicitHeight: 32
                implicitWidth: chipLabel.implicitWidth + 24
                contentItem: Label {
                    id: chipLabel
                    text: chip.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: root.dark ? "#7FB2F0" : "#1A6FD8"
                }
                background: Rectangle { radius: 16; color: Qt.rgba(0.102, 0.435, 0.847, 0.08) }
                onClicked: answerState.layout.tapRelated(chip.modelData.kind, chip.modelData.index)
            }
        }
    }
}
