pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// The deck's Receivables or Payables page: by the quick read's state a skeleton, a failure view,
// the nothing-outstanding card, or the total, parties and ageing cards.
Item {
    id: root
    objectName: "onbOutstandingPage"
    property OnbOutstandingSwipe pageData
    readonly property alias osState: os

    OnbOutstandingSwipeState { id: os; swipe: root.pageData }

    readonly property int family: os.payable ? OnbStyle.Expense : OnbStyle.Income

    component Hairline: Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: OnbStyle.border }

    component RevealLinks: RowLayout {
        id: links
        property string more
        property bool showLess
        property int menuTotal: 0
        property int menuShown: 0
        signal moreTapped()
        signal lessTapped()
        signal menuChose(int rows)
        Layout.fillWidth: true
        visible: more !== "" || showLess || OnbBlocks.rowCountWorthShowing(menuTotal)
        OnbTextAction { objectName: "osMore"; visible: links.more !== ""; text: links.more; onTapped: links.moreTapped() }
        Item { Layout.fillWidth: true }
        OnbRowCountMenu { total: links.menuTotal; shown: links.menuShown; onChose: rows => links.menuChose(rows) }
        OnbTextAction { objectName: "osLess"; visible: links.showLess; text: "Show less"; onTapped: links.lessTapped() }
    }

    Flickable {
        id: scroll
        objectName: "onb-os-scroll"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ColumnLayout {
            id: column
            width: scroll.width
            spacing: 12

            ColumnLayout {
                objectName: "osSkeleton"
                visible: os.phase === "loading"
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 12
                Repeater {
                    model: [220, 170, 170]
                    delegate: Rectangle {
                        required property int modelData
                        Layout.fillWidth: true
                        implicitHeight: modelData
                        radius: 16
                        color: OnbStyle.card
                        border.color: OnbStyle.border
                    }
                }
                OnbLabel { Layout.alignment: Qt.AlignHCenter; styleName: "caption"; text: "Reading your books" }
            }
            ColumnLayout {
                objectName: "osFailed"
                visible: os.phase === "failed"
                Layout.fillWidth: true
                Layout.topMargin: 40
                spacing: 8
                OnbLabel { Layout.alignment: Qt.AlignHCenter; styleName: "title"; text: "Your outstanding could not be read" }
                OnbLabel {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    styleName: "caption"
                    wrapMode: Text.Wrap
                    text: "The books are there, but this reading failed. Nothing on this screen is a partial figure."
                }
                OnbTextAction { objectName: "osRetry"; Layout.alignment: Qt.AlignHCenter; text: "Try again"; onTapped: os.retry() }
            }
            OnbCard {
                objectName: "osEmpty"
                visible: os.phase === "empty"
                Layout.fillWidth: true
                Layout.topMargin: 8
                OnbHeroLabel { text: os.kicker }
                OnbEmpty { Layout.fillWidth: true; text: OnbStyle.unbroken(os.emptyText) }
            }

            OnbCard {
                objectName: "osTotal"
                visible: os.phase === "data"
                Layout.fillWidth: true
                Layout.topMargin: 8
                OnbHeroLabel { text: os.kicker }
                OnbCompactHero { objectName: "osHero"; Layout.fillWidth: true; text_: os.totalCard.hero || "" }
                OnbBasisLine { objectName: "osBasis"; Layout.fillWidth: true; text: OnbStyle.unbroken(os.totalCard.basis || "") }
                OnbBasisLine { Layout.fillWidth: true; visible: text !== ""; text: OnbStyle.unbroken(os.totalCard.booksEnd || "") }
                OnbCreditSide { visible: os.totalCard.credit === true; Layout.fillWidth: true; Layout.topMargin: 6; card: os.totalCard }
            }

            OnbCard {
                id: partiesCard
                objectName: "osParties"
                readonly property var info: os.partiesCard
                visible: os.phase === "data"
                Layout.fillWidth: true
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    OnbKicker { objectName: "osPartiesKicker"; Layout.fillWidth: true; text: partiesCard.info.kicker || "" }
                    OnbPillToggle {
                        objectName: "osSort"
                        visible: partiesCard.info.showSort === true
                        labels: ["Biggest", "Oldest"]
                        selectedIndex: partiesCard.info.sortIndex || 0
                        onPicked: index => os.setSort(index)
                    }
                }
                OnbEmpty { Layout.fillWidth: true; visible: text !== ""; text: OnbStyle.unbroken(partiesCard.info.empty || "") }
                Repeater {
                    model: partiesCard.info.rows || []
                    delegate: ColumnLayout {
                        id: partyEntry
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        spacing: 0
                        Hairline { visible: partyEntry.index > 0 }
                        OnbOsRankRow {
                            objectName: "osPartyRow"
                            Layout.fillWidth: true
                            row: partyEntry.modelData
                            family: root.family
                            onToggled: os.toggleParty(partyEntry.modelData.name)
                            onLoadMoreBills: os.loadMoreBills(partyEntry.modelData.name)
                            onChoseBills: rows => os.showBills(partyEntry.modelData.name, rows)
                        }
                    }
                }
                RevealLinks {
                    more: partiesCard.info.more || ""
                    showLess: partiesCard.info.showLess === true
                    onMoreTapped: os.revealParties()
                    onLessTapped: os.collapseParties()
                    menuTotal: partiesCard.info.total || 0
                    menuShown: partiesCard.info.shown || 0
                    onMenuChose: rows => os.showParties(rows)
                }
                OnbBasisLine { Layout.fillWidth: true; visible: text !== ""; text: OnbStyle.unbroken(partiesCard.info.basis || "") }
                OnbBasisLine { objectName: "osConcentration"; Layout.fillWidth: true; visible: text !== ""; text: OnbStyle.unbroken(partiesCard.info.concentration || "") }
            }

            OnbCard {
                id: ageingCard
                objectName: "osAgeing"
                readonly property var info: os.ageingCard
                visible: os.phase === "data"
                Layout.fillWidth: true
                spacing: 8
                OnbLabel { styleName: "title"; text: "Ageing" }
                OnbBasisLine { Layout.fillWidth: true; text: "Outstanding ageing" }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    OnbPillToggle {
                        objectName: "osViewToggle"
                        visible: (ageingCard.info.views || []).length >= 2
                        labels: ageingCard.info.views || []
                        selectedIndex: ageingCard.info.viewIndex || 0
                        onPicked: index => os.pickView(index)
                    }
                    OnbPillToggle {
                        objectName: "osClockToggle"
                        visible: (ageingCard.info.clocks || []).length >= 2
                        labels: ageingCard.info.clocks || []
                        selectedIndex: ageingCard.info.clockIndex || 0
                        onPicked: index => os.pickClock(index)
                    }
                }
                OnbEmpty { Layout.fillWidth: true; visible: ageingCard.info.empty === true; text: "Nothing is outstanding, so there is nothing to age." }
                OnbAgeBars {
                    objectName: "osAgeBars"
                    visible: ageingCard.info.empty !== true
                    Layout.fillWidth: true
                    bars: ageingCard.info.bars || []
                    onTapped: position => os.tapBracket(position)
                }
                OnbDataCrossfade {
                    visible: ageingCard.info.empty !== true
                    Layout.fillWidth: true
                    key: ageingCard.info.readoutKey || ""
                    sourceComponent: OnbAgeReadout { card: ageingCard.info }
                }
                ColumnLayout {
                    id: drill
                    objectName: "osBracketDrill"
                    readonly property var info: ageingCard.info.drill || ({})
                    visible: drill.info.visible === true
                    Layout.fillWidth: true
                    spacing: 4
                    Hairline {}
                    OnbBasisLine { Layout.fillWidth: true; text: OnbStyle.unbroken(drill.info.title || "") }
                    Repeater {
                        model: drill.info.rows || []
                        delegate: OnbOsRankRow {
                            required property var modelData
                            objectName: "osBracketRow"
                            Layout.fillWidth: true
                            row: modelData
                            family: root.family
                        }
                    }
                    RevealLinks {
                        more: drill.info.more || ""
                        showLess: drill.info.showLess === true
                        onMoreTapped: os.revealBracket()
                        onLessTapped: os.collapseBracket()
                    }
                    OnbBasisLine { Layout.fillWidth: true; visible: text !== ""; text: OnbStyle.unbroken(drill.info.basis || "") }
                }
                Hairline { visible: ageingCard.info.empty !== true }
                OnbBasisLine { objectName: "osAgeingBasis"; Layout.fillWidth: true; visible: ageingCard.info.empty !== true; text: OnbStyle.unbroken(ageingCard.info.basis || "") }
                OnbBasisLine { objectName: "osViewGap"; Layout.fillWidth: true; visible: ageingCard.info.empty !== true && text !== ""; text: OnbStyle.unbroken(ageingCard.info.gap || "") }
                OnbBasisLine { objectName: "osTerms"; Layout.fillWidth: true; visible: ageingCard.info.empty !== true && text !== ""; text: OnbStyle.unbroken(ageingCard.info.terms || "") }
            }
        }
    }
}
