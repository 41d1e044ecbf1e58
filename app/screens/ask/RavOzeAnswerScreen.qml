pragma ComponentBehavior: Bound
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
    readonly property RavOzeAnswerScreenState screenState: screen
    readonly property string liveTitle: screen.liveTitle
    readonly property bool dark: Material.theme === Material.Dark
    spacing: 12

    RavOzeAnswerScreenState {
        id: screen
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
    Timer { id: kick; interval: 0; onTriggered: screen.start() }
    Component.onCompleted: kick.start()

    RavOzeAnswerControls {
        Layout.fillWidth: true
        screen: screen
    }
    RavOzeAgeingControls {
        Layout.fillWidth: true
        screen: screen
    }
    BusyIndicator {
        objectName: "answerBusy"
        visible: screen.loading
        running: visible
        Layout.alignment: Qt.AlignHCenter
    }
    Label {
        objectName: "answerMessage"
        visible: !screen.loading && (screen.message !== "" || screen.crashText !== "")
        Layout.fillWidth: true
        text: screen.message !== "" ? screen.message : screen.crashText
        wrapMode: Text.Wrap
        color: root.dark ? "#FCA5A5" : "#991B1B"
    }
    RavOzeAnswerRenderer {
        id: body
        objectName: "answerBody"
        visible: !screen.loading && screen.hasResult && screen.message === ""
        Layout.fillWidth: true
        viewportWidth: root.width
        rows: screen.bodyRows
        spec: screen.bodySpec
        meta: screen.bodyMeta
        context: screen.context
        partyDrill: screen.partyDrill
        itemDrill: screen.itemDrill
        monthDrill: screen.monthDrill
        expansionColumn: screen.drawerActive ? "Party" : ""
        openKeys: screen.openDrawerKeys
        expansionPanel: Component {
            RavOzeBillDrawerPanel { screen: screen }
        }
        onPartyTapped: party => screen.tapParty(party)
        onItemTapped: item => screen.tapItem(item)
        onMonthTapped: month => screen.tapMonth(month)
        onExpansionToggled: key => screen._toggleBillDrawer(key)
    }
}
