pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The ask panel: a page stack of its own whose first page is the thread; the history screen and
// full-screen answers are pushed onto it. Every rule lives in AskTabPanelState.
Item {
    id: root
    objectName: "askTabPanel"

    property string capabilityId
    property var context: ({})
    property string seedQuestion
    property var routeInfo: ({})
    // Builds an answer view: given title, decoded, embedded and eventId; signals digested(text)
    // and retitled(title).
    property Component answerBuilder
    signal driftRequested(string capabilityId, string question)
    signal seedConsumed()

    readonly property alias panel: panelState
    readonly property alias pages: pages

    AskTabPanelState {
        id: panelState
        capabilityId: root.capabilityId
        context: root.context
        seedQuestion: root.seedQuestion
        routeInfo: root.routeInfo
        onDrift: (id, question) => root.driftRequested(id, question)
        onSeedConsumed: root.seedConsumed()
    }

    // The seed is asked after the first frame, while the panel is still shown.
    Component.onCompleted: Qt.callLater(panelState.start)

    StackView {
        id: pages
        objectName: "askPages"
        anchors.fill: parent
        initialItem: AskThreadView {
            panel: panelState
            answerBuilder: root.answerBuilder
            onHistoryRequested: pages.push(historyPage)
            onFullScreenRequested: row => root.openFull(row)
        }
    }

    Component {
        id: historyPage
        AskHistoryPage {
            panel: panelState
            onBack: pages.pop()
            onRowChosen: row => {
                pages.pop()
                panelState.historyPage.openHistoryRow(row)
            }
            onCleared: {
                pages.pop()
                pages.push(historyPage)
            }
        }
    }

    Component {
        id: fullPage
        Page {
            id: full
            objectName: "askFullAnswer"
            property int row: -1
            property string answerTitle
            property var decoded
            property string eventId
            background: Rectangle { color: AppColors.background }
            header: ToolBar {
                Material.background: AppColors.surface
                RowLayout {
                    anchors.fill: parent
                    ToolButton {
                        objectName: "askFullBack"
                        contentItem: MaterialIcon { name: "arrow_back"; size: 22; color: AppColors.textPrimary }
                        onClicked: pages.pop()
                    }
                    Label {
                        Layout.fillWidth: true
                        text: full.answerTitle
                        elide: Text.ElideRight
                        font.weight: Font.DemiBold
                        color: AppColors.textPrimary
                    }
                }
            }
            Flickable {
                anchors.fill: parent
                anchors.margins: 16
                contentHeight: fullLoader.height
                clip: true
                Loader {
                    id: fullLoader
                    width: parent.width
                    sourceComponent: root.answerBuilder
                    onLoaded: {
                        item.title = full.answerTitle
                        item.decoded = full.decoded
                        item.eventId = full.eventId
                        item.embedded = false
                        item.digested.connect(digest => panelState.setDigest(full.row, digest))
                        item.retitled.connect(title => {
                            full.answerTitle = title
                            panelState.retitle(full.row, title)
                        })
                    }
                }
            }
        }
    }

    function openFull(row) {
        if (!pages || pages.busy || !panelState.rowActions.canOpenFull(row))
            return
        const index = panelState.entries.index(row, 0)
        pages.push(fullPage, {
            row: row,
            answerTitle: panelState.entries.data(index, AskEntryListModel.TitleRole),
            decoded: panelState.entries.data(index, AskEntryListModel.DecodedRole),
            eventId: panelState.entries.data(index, AskEntryListModel.EventUuidRole)
        })
    }
}
