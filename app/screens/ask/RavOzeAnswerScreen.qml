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
    Label {
        objectName: "answerMessage"
        visible: !answerState.loading && (answerState.message !== "" || answerState.crashText !== "")
        Layout.fillWidth: true
        text: answerState.message !== "" ? answerState.message : answerState.crashText
        wrapMode: Text.Wrap
        color: root.dark ? "#FCA5A5" : "#991B1B"
    }
    RavOzeAnswerRenderer {
        id: body
        objectName: "answerBody"
        visible: !answerState.loading && answerState.hasResult && answerState.message === ""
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
}
