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
Item {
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
    // Embedded in an Ask panel turn the blocks keep a side margin, wider on a wide layout; on its
    // page the scrolling list around the screen sets the margins.
    readonly property real sideMargin: !embedded ? 0 : (width >= 700 ? 16 : 4)
    implicitHeight: column.implicitHeight
    readonly property bool askFirst: root.answered && answerState.ageing.askAnswerFirst
    readonly property bool answered: !answerState.loading && answerState.hasResult && answerState.message === ""
                                         && answerState.crashText === "" && !answerState.cards.showEmpty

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

    // The controls, above the answer (or under it when the question asks for the answer first).
    component Controls: ColumnLayout {
        id: controls
        required property RavOzeAnswerScreenState screen
        spacing: 12
        RavOzeAnswerControls {
            Layout.fillWidth: true
            screen: controls.screen
        }
        RavOzeAgeingControls {
            Layout.fillWidth: true
            screen: controls.screen
            part: "inputs"
            visible: controls.screen.ageing.showDaysControl || controls.screen.ageing.hasMinAmount
        }
    }
    // The ageing views, their clock and where the number comes from.
    component Views: ColumnLayout {
        id: views
        required property RavOzeAnswerScreenState screen
        readonly property var reco: screen.explain.reco
        spacing: 12
        RavOzeAgeingControls {
            Layout.fillWidth: true
            screen: views.screen
            part: "views"
            visible: views.screen.ageing.showViewSelector || views.screen.ageing.clock !== ""
        }
        RavOzeDuesStrip {
            Layout.fillWidth: true
            screen: views.screen
        }
        RavOzeRecoCard {
            visible: views.reco.lines !== undefined && !views.reco.story
            Layout.fillWidth: true
            lines: views.reco.lines ?? []
            footer: views.reco.footer ?? ""
            onLineTapped: label => views.screen.explain.tapRecoLine(label)
        }
        RavOzeRecoStoryCards {
            visible: views.reco.lines !== undefined && views.reco.story === true
            Layout.fillWidth: true
            lines: views.reco.lines ?? []
            footer: views.reco.footer ?? ""
            onLineTapped: label => views.screen.explain.tapRecoLine(label)
        }
    }

    ColumnLayout {
        id: column
        objectName: "answerColumn"
        x: root.sideMargin
        width: root.width - 2 * root.sideMargin
        spacing: 12

        Controls {
            visible: !answerState.loading && !root.askFirst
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
        RavOzeStatusCard {
            visible: !answerState.loading && !root.answered
            Layout.fillWidth: true
            screen: answerState
        }
        RavOzeForecastTiles {
            visible: root.answered && tiles.now !== undefined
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
        Views {
            visible: root.answered && !root.askFirst
            Layout.fillWidth: true
            screen: answerState
        }
        // The bespoke body or a body rule's; without one the generic renderer draws the rows.
        Binding { target: answerState.bodies; property: "width"; value: root.width }
        RavOzeCustomBody {
            visible: root.answered && answerState.bodies.qml !== ""
            Layout.fillWidth: true
            screen: answerState
        }
        // The generic renderer, in a white bordered card on a wide layout.
        Rectangle {
            id: rendererFrame
            objectName: "rendererFrame"
            readonly property bool framed: root.width >= 700
            readonly property real inset: framed ? 6 : 0
            visible: root.answered && answerState.bodies.qml === ""
            Layout.fillWidth: true
            implicitHeight: body.implicitHeight + 2 * inset
            radius: 14
            color: framed ? AppColors.of(root.dark).answerCard : "transparent"
            border.width: framed ? 1 : 0
            border.color: AppColors.of(root.dark).answerBorder
            RavOzeAnswerRenderer {
                id: body
                objectName: "answerBody"
                x: rendererFrame.inset
                y: rendererFrame.inset
                width: parent.width - 2 * rendererFrame.inset
                viewportWidth: root.width
                rows: answerState.body.rows
                spec: answerState.body.spec
                meta: answerState.body.meta
                context: answerState.context
                partyDrill: answerState.drills.partyDrill
                itemDrill: answerState.drills.itemDrill
                monthDrill: answerState.drills.monthDrill
                expansionColumn: answerState.drawers.active && !root.askFirst ? "Party" : ""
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
        // Density mode: how much of the money the party list shows, and ten more on request.
        ColumnLayout {
            objectName: "densityFooter"
            visible: root.answered && answerState.bodies.footer.text !== undefined
            Layout.fillWidth: true
            spacing: 8
            Label {
                objectName: "densityFooterText"
                Layout.fillWidth: true
                text: answerState.bodies.footer.text ?? ""
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 12
                color: AppColors.of(root.dark).answerMuted
            }
            Button {
                objectName: "densityLoadMore"
                visible: (answerState.bodies.footer.button ?? "") !== ""
                Layout.fillWidth: true
                flat: true
                text: answerState.bodies.footer.button ?? ""
                onClicked: answerState.bodies.loadMoreParties()
                background: Rectangle {
                    radius: 10
                    color: "transparent"
                    border.color: AppColors.of(root.dark).answerBorder
                }
            }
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
            color: badge.red ? AppColors.of(root.dark).answerNegative : AppColors.of(root.dark).answerAccent
            background: Rectangle {
                radius: 14
                color: parent.badge.red ? AppColors.of(root.dark).answerNegativeSoft : AppColors.of(root.dark).answerAccentSoft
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
                color: AppColors.of(root.dark).answerMuted
            }
            Repeater {
                model: answerState.cards.meaning
                delegate: Label {
                    required property string modelData
                    width: parent ? parent.width : 0
                    text: "•  " + modelData
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: AppColors.of(root.dark).answerInk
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
                    color: AppColors.of(root.dark).answerMuted
                }
            }
        }
        Controls {
            visible: root.askFirst
            Layout.fillWidth: true
            screen: answerState
        }
        Views {
            visible: root.askFirst
            Layout.fillWidth: true
            screen: answerState
        }
        AbstractButton {
            id: whyButton
            objectName: "whyDiffers"
            readonly property var why: answerState.explain.whyDiffers
            visible: root.answered && why.title !== undefined
            Layout.fillWidth: true
            implicitHeight: whyRow.implicitHeight + 20
            onClicked: {
                const sheet = answerState.explain.recoSheet()
                if (sheet.lines !== undefined) {
                    const opened = recoSheet.createObject(root.Window.window ? root.Window.window.contentItem : root,
                                                          { sheet: sheet, dark: root.dark })
                    opened.lineTapped.connect(label => answerState.explain.tapRecoLine(label))
                    opened.open()
                }
            }
            contentItem: RowLayout {
                id: whyRow
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "whyDiffersTitle"
                        Layout.fillWidth: true
                        text: whyButton.why.title ?? ""
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: AppColors.of(root.dark).answerAccent
                    }
                    Label {
                        objectName: "whyDiffersSub"
                        Layout.fillWidth: true
                        text: whyButton.why.sub ?? ""
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: AppColors.of(root.dark).answerMuted
                    }
                }
                MaterialIcon { name: "chevron_right"; size: 20; color: AppColors.of(root.dark).answerMuted }
            }
            background: Rectangle {
                radius: 12
                color: AppColors.of(root.dark).answerCard
                border.color: AppColors.of(root.dark).answerBorder
            }
        }
        Component {
            id: recoSheet
            RavOzeRecoSheet {}
        }
        RavOzeActionsRow {
            visible: root.answered && answerState.explain.actions.length > 0
            Layout.fillWidth: true
            screen: answerState
        }
        RavOzeVerdictCard {
            visible: !answerState.loading && look !== ""
            Layout.fillWidth: true
            cards: answerState.cards
        }
        RavOzeShareRow {
            visible: answerState.share.shown
            Layout.fillWidth: true
            screen: answerState
            anchorItem: root
        }
        Label {
            objectName: "basisLine"
            visible: text !== ""
            Layout.fillWidth: true
            text: answerState.explain.basisLine
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: AppColors.of(root.dark).answerMuted
        }
        Button {
            objectName: "openFullLedger"
            visible: answerState.explain.showFullLedger
            flat: true
            text: "Open the full ledger"
            icon.source: ""
            contentItem: RowLayout {
                spacing: 6
                MaterialIcon { name: "account_balance_wallet"; size: 18; color: AppColors.of(root.dark).answerAccent }
                Label { text: "Open the full ledger"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.of(root.dark).answerAccent }
            }
            background: Rectangle { radius: 10; color: "transparent"; border.color: AppColors.of(root.dark).answerTrackStrong }
            onClicked: answerState.explain.openFullLedger()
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
                        color: AppColors.of(root.dark).answerAccent
                    }
                    background: Rectangle { radius: 16; color: AppColors.current.answerBrandWash }
                    onClicked: answerState.layout.tapRelated(chip.modelData.kind, chip.modelData.index)
                }
            }
        }
        RavOzeHowWorkedOut {
            visible: !answerState.loading && explained.method !== undefined
            Layout.fillWidth: true
            explained: answerState.explain.howWorkedOut
        }
    }
}
