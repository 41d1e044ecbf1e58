pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// The deck's Sales page: the window controls, then by the read's state a skeleton, a failure view,
// an empty card, or the summary, customers and items cards.
Item {
    id: root
    objectName: "onbSalesPage"
    property OnbSalesSwipe pageData
    readonly property alias salesState: sales

    OnbSalesSwipeState {
        id: sales
        swipe: root.pageData
        onDateSheetRequested: (first, from, to, last, today) => dateSheet.show(first, from, to, last, today)
    }

    component Hairline: Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: OnbStyle.border }

    component RankedCard: OnbCard {
        id: card
        required property var info
        required property OnbSalesSwipeState page
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            OnbKicker { objectName: "salesRankedKicker"; Layout.fillWidth: true; text: card.info.kicker || "" }
            OnbPillToggle {
                visible: card.info.showSort === true
                labels: ["Biggest", "Oldest"]
                selectedIndex: card.page.sortIndex
                onPicked: index => card.page.setSort(index)
            }
        }
        Repeater {
            model: card.info.rows || []
            delegate: ColumnLayout {
                id: rankEntry
                required property var modelData
                required property int index
                Layout.fillWidth: true
                spacing: 8
                Rectangle { visible: rankEntry.index > 0; Layout.fillWidth: true; Layout.leftMargin: 18; implicitHeight: 1; color: OnbStyle.border }
                OnbRankRow {
                    objectName: "rankRow"
                    Layout.fillWidth: true
                    rank: rankEntry.index
                    rowCount: (card.info.rows || []).length
                    name: rankEntry.modelData.name
                    amountText: rankEntry.modelData.text
                    share: rankEntry.modelData.share
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: (card.info.more || "") !== "" || card.info.showLess === true
            OnbTextAction {
                objectName: "rankMore"
                visible: (card.info.more || "") !== ""
                text: card.info.more || ""
                onTapped: card.page.revealMore(card.info.kind)
            }
            Item { Layout.fillWidth: true }
            OnbTextAction {
                objectName: "rankLess"
                visible: card.info.showLess === true
                text: "Show less"
                onTapped: card.page.collapse(card.info.kind)
            }
        }
        OnbBasisLine { Layout.fillWidth: true; visible: text !== ""; text: OnbStyle.unbroken(card.info.basis || "") }
        OnbEmpty { Layout.fillWidth: true; visible: text !== ""; text: OnbStyle.unbroken(card.info.empty || "") }
        OnbBasisLine { Layout.fillWidth: true; Layout.topMargin: 6; visible: text !== ""; text: OnbStyle.unbroken(card.info.footnote || "") }
    }

    Component {
        id: summaryCard
        OnbCard {
            id: summary
            readonly property var s: sales.summary
            OnbHeroLabel { text: "Sales Summary" }
            OnbHeroFigure { objectName: "salesHero"; Layout.fillWidth: true; text: summary.s.hero || "" }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                OnbDeltaChip { change: summary.s.delta; compareLabel: summary.s.compareLabel || "" }
                OnbLabel {
                    objectName: "salesNothingToCompare"
                    Layout.fillWidth: true
                    visible: text !== ""
                    styleName: "caption"
                    wrapMode: Text.Wrap
                    text: OnbStyle.unbroken(summary.s.nothingToCompare || "")
                }
            }
            OnbLabel { visible: text !== ""; styleName: "caption"; text: summary.s.compareLine || "" }
            OnbChart {
                id: chart
                objectName: "salesChart"
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.preferredHeight: implicitHeight
                visible: sales.chart.visible === true
                points: sales.chart.points || []
                compare: sales.chart.compare || []
                forceLine: sales.chart.forceLine === true
                family: OnbStyle.Income
                plotHeight: 96
                selected: sales.chart.selected === undefined ? -1 : sales.chart.selected
                onTapped: index => sales.chartTapped(index)
            }
            OnbLabel {
                objectName: "salesReadout"
                visible: chart.visible
                Layout.fillWidth: true
                styleName: summary.s.readoutMetric ? "metric" : "caption"
                wrapMode: Text.Wrap
                text: OnbStyle.unbroken(summary.s.readout || "")
            }
            OnbLabel {
                objectName: "salesPace"
                visible: chart.visible && text !== ""
                Layout.fillWidth: true
                styleName: "caption"
                wrapMode: Text.Wrap
                text: OnbStyle.unbroken(summary.s.pace || "")
            }
            Hairline { Layout.topMargin: 6 }
            Repeater {
                model: summary.s.statement || []
                delegate: ColumnLayout {
                    id: line
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 6
                    Hairline { visible: line.index > 0 }
                    RowLayout {
                        objectName: "statementRow"
                        Layout.fillWidth: true
                        OnbLabel {
                            objectName: "statementLabel"
                            Layout.fillWidth: true
                            elide: Text.ElideRight
                            styleName: line.modelData.strong ? "labelStrong" : "label"
                            text: line.modelData.label + (line.modelData.note !== "" ? " · " + line.modelData.note : "")
                        }
                        OnbLabel {
                            objectName: "statementValue"
                            styleName: "metric"
                            text: line.modelData.value
                        }
                    }
                }
            }
            Hairline { Layout.topMargin: 6; visible: (summary.s.slices || []).length > 0 }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Repeater {
                    model: summary.s.slices || []
                    delegate: ColumnLayout {
                        id: slice
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        spacing: 2
                        OnbLabel { styleName: "label"; text: slice.modelData.label }
                        OnbLabel { styleName: "metric"; text: slice.modelData.figure }
                        OnbLabel { Layout.fillWidth: true; styleName: "detail"; maximumLineCount: 3; wrapMode: Text.Wrap; elide: Text.ElideRight; text: OnbStyle.unbroken(slice.modelData.detail) }
                    }
                }
            }
        }
    }

    Flickable {
        id: scroll
        objectName: "onb-swipe-scroll"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ColumnLayout {
            id: column
            width: scroll.width
            spacing: 12
            OnbSegmented {
                objectName: "salesPeriods"
                Layout.fillWidth: true
                Layout.topMargin: 8
                labels: ["This FY", "Last FY", "3 months", "12 months", "Custom"]
                selectedIndex: sales.kindIndex
                onPicked: index => sales.pickChip(index)
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Rectangle {
                    objectName: "salesDates"
                    Layout.fillWidth: true
                    implicitHeight: Math.max(44, salesWindowText.implicitHeight + 16) // large text wraps the dates
                    radius: 12
                    color: OnbStyle.fill
                    Accessible.role: Accessible.Button
                    Accessible.name: "Edit sales dates, " + sales.windowText
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        MaterialIcon { name: "calendar_today"; size: 16; color: OnbStyle.muted }
                        OnbLabel { id: salesWindowText; objectName: "salesWindow"; Layout.fillWidth: true; styleName: "labelStrong"; elide: Text.ElideRight; text: OnbStyle.unbroken(sales.windowText); wrapMode: Text.Wrap; maximumLineCount: 2 }
                        MaterialIcon { name: "edit"; size: 16; color: OnbStyle.muted }
                    }
                    TapHandler { onTapped: sales.pickDates() }
                }
                Rectangle {
                    objectName: "salesCompare"
                    implicitWidth: compareRow.implicitWidth + 24
                    implicitHeight: 44
                    radius: 12
                    color: OnbStyle.fill
                    Accessible.role: Accessible.Button
                    Accessible.checkable: true
                    Accessible.checked: sales.compare
                    Accessible.name: sales.compare ? "Comparison on" : "Compare with previous period"
                    Row {
                        id: compareRow
                        anchors.centerIn: parent
                        spacing: 6
                        MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "compare_arrows"; size: 18; color: sales.compare ? OnbStyle.accent : OnbStyle.muted }
                        OnbLabel { styleName: "labelStrong"; color: sales.compare ? OnbStyle.accent : OnbStyle.muted; text: "Compare" }
                    }
                    TapHandler { onTapped: sales.toggleCompare() }
                }
            }
            RowLayout {
                objectName: "salesRefreshNote"
                Layout.fillWidth: true
                visible: sales.refreshNote !== ""
                OnbLabel { Layout.fillWidth: true; styleName: "caption"; options: ({ color: OnbStyle.danger }); wrapMode: Text.Wrap; text: OnbStyle.unbroken(sales.refreshNote) }
                OnbTextAction { objectName: "salesRefreshRetry"; text: "Try again"; onTapped: sales.retry() }
            }
            Item { implicitHeight: 6 }

            ColumnLayout {
                objectName: "salesSkeleton"
                visible: sales.phase === "loading"
                Layout.fillWidth: true
                spacing: 12
                Repeater {
                    model: [300, 170, 170]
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
                objectName: "salesFailed"
                visible: sales.phase === "failed"
                Layout.fillWidth: true
                Layout.topMargin: 40
                spacing: 8
                OnbLabel { Layout.alignment: Qt.AlignHCenter; styleName: "title"; text: "Your sales could not be read" }
                OnbLabel {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    styleName: "caption"
                    wrapMode: Text.Wrap
                    text: "The books are there, but this reading failed. Nothing on this screen is a partial figure."
                }
                OnbTextAction { objectName: "salesRetry"; Layout.alignment: Qt.AlignHCenter; text: "Try again"; onTapped: sales.retry() }
            }
            OnbCard {
                objectName: "salesEmpty"
                visible: sales.phase === "empty"
                Layout.fillWidth: true
                OnbHeroLabel { text: "Sales Summary" }
                OnbEmpty { Layout.fillWidth: true; text: OnbStyle.unbroken(sales.emptyText) }
            }
            OnbDataCrossfade {
                objectName: "salesPrimary"
                visible: sales.phase === "data"
                Layout.fillWidth: true
                key: sales.primaryKey
                sourceComponent: sales.phase === "data" ? summaryCard : null
            }
            RankedCard {
                objectName: "salesParties"
                visible: sales.phase === "data"
                Layout.fillWidth: true
                page: sales
                info: sales.partiesCard
            }
            RankedCard {
                objectName: "salesItems"
                visible: sales.phase === "data" && sales.itemsCard.visible === true
                Layout.fillWidth: true
                page: sales
                info: sales.itemsCard
            }
        }
    }

    OnbDateSheet {
        id: dateSheet
        parent: Overlay.overlay
        onChosen: (from, to) => sales.applyDates(from, to)
    }
}
