pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// The deck's Burn Report page: the window controls, then by the read's state a skeleton, a failure
// view, the empty card, or the summary card with its charts and the "where" card.
Item {
    id: root
    objectName: "onbBurnPage"
    property OnbBurnSwipe pageData
    readonly property alias burnState: burn

    OnbBurnSwipeState {
        id: burn
        swipe: root.pageData
        onDateSheetRequested: (first, from, to, last, today) => dateSheet.show(first, from, to, last, today)
        onGoToRequested: key => root.goTo(key)
    }

    function goTo(key) {
        const heading = root.findHeading(column, "burnSection_" + key)
        if (!heading)
            return
        const y = heading.mapToItem(column, 0, 0).y - scroll.height * 0.06
        const target = Math.max(0, Math.min(y, scroll.contentHeight - scroll.height))
        const ms = OnbStyle.durationFor(280)
        if (ms === 0) {
            scroll.contentY = target
            return
        }
        jump.to = target
        jump.duration = ms
        jump.restart()
    }
    function findHeading(item, name) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.objectName === name && child.visible)
                return child
            const found = root.findHeading(child, name)
            if (found)
                return found
        }
        return null
    }

    component Hairline: Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: OnbStyle.border }

    Component {
        id: summaryCard
        OnbCard {
            id: summary
            readonly property var s: burn.summary
            OnbHeroLabel { text: "Total burn" }
            OnbHeroFigure { objectName: "burnHero"; Layout.fillWidth: true; text: summary.s.hero || "" }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                OnbDeltaChip { change: summary.s.delta; family: OnbStyle.Expense; compareLabel: summary.s.compareLabel || "" }
                OnbLabel { Layout.fillWidth: true; visible: text !== ""; styleName: "caption"; wrapMode: Text.Wrap; text: OnbStyle.unbroken(summary.s.nothingToCompare || "") }
            }
            OnbLabel { visible: text !== ""; styleName: "caption"; text: summary.s.compareLine || "" }
            OnbBasisLine { objectName: "burnBasis"; Layout.fillWidth: true; text: OnbStyle.unbroken(summary.s.basis || "") }
            RowLayout {
                objectName: "burnSectionBar"
                visible: summary.s.barVisible === true
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 0
                Rectangle {
                    visible: (summary.s.slices || []).length === 0
                    Layout.fillWidth: true
                    implicitHeight: 10
                    radius: 5
                    color: OnbStyle.track
                }
                Repeater {
                    model: summary.s.slices || []
                    delegate: Item {
                        id: slice
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: modelData.weight
                        implicitHeight: 10
                        Rectangle { anchors.fill: parent; anchors.rightMargin: 1; radius: 3; color: slice.modelData.color }
                    }
                }
            }
            Repeater {
                model: summary.s.rows || []
                delegate: ColumnLayout {
                    id: sectionRow
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0
                    Hairline { visible: sectionRow.index > 0 }
                    RowLayout {
                        objectName: "burnSummaryRow"
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        Layout.bottomMargin: 8
                        spacing: 8
                        Accessible.role: Accessible.Button
                        Accessible.name: "Go to " + sectionRow.modelData.title
                        Rectangle { implicitWidth: 8; implicitHeight: 8; radius: 4; color: sectionRow.modelData.tone }
                        OnbLabel { Layout.fillWidth: true; styleName: "label"; elide: Text.ElideRight; maximumLineCount: 1; text: sectionRow.modelData.title }
                        OnbLabel { styleName: "metric"; text: sectionRow.modelData.text }
                        TapHandler { onTapped: burn.goTo(sectionRow.modelData.key) }
                    }
                }
            }
            ColumnLayout {
                objectName: "burnPace"
                visible: burn.pace.visible === true
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 6
                OnbSectionHead { Layout.fillWidth: true; title: "The pace of burn" }
                OnbBurnPaceChart {
                    objectName: "burnPaceChart"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 150
                    totals: burn.pace.totals || []
                    compare: burn.pace.compare || []
                    crossing: burn.pace.crossing === undefined ? -1 : burn.pace.crossing
                    crossingLabel: burn.pace.crossingLabel || ""
                    endLabel: burn.pace.endLabel || ""
                    lineColor: OnbStyle.base(OnbStyle.Expense)
                    labelColor: OnbStyle.ink
                    compareColor: OnbStyle.muted
                    baselineColor: OnbStyle.border
                    haloColor: OnbStyle.card
                }
                RowLayout {
                    Layout.fillWidth: true
                    OnbLabel { styleName: "axis"; text: burn.pace.from || "" }
                    Item { Layout.fillWidth: true }
                    OnbLabel { styleName: "axis"; text: burn.pace.to || "" }
                }
                OnbBasisLine { objectName: "burnPaceText"; Layout.fillWidth: true; text: OnbStyle.unbroken(burn.pace.text || "") }
            }
            ColumnLayout {
                objectName: "burnHeat"
                visible: burn.heat.visible === true
                Layout.fillWidth: true
                Layout.topMargin: 10
                spacing: 6
                OnbSectionHead { Layout.fillWidth: true; title: "The days money left" }
                OnbBurnDayMap {
                    id: dayMap
                    objectName: "burnDayMap"
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                    opacities: burn.heat.opacities || []
                    shown: burn.heat.shown === undefined ? -1 : burn.heat.shown
                    lineColor: OnbStyle.base(OnbStyle.Expense)
                    trackColor: OnbStyle.track
                    inkColor: OnbStyle.ink
                    Accessible.role: Accessible.Graphic
                    Accessible.name: (burn.heat.names || [])[burn.heat.shown] || ""
                    onTapped: index => burn.selectCell(index)
                }
                RowLayout {
                    Layout.fillWidth: true
                    OnbLabel { styleName: "axis"; text: burn.heat.from || "" }
                    Item { Layout.fillWidth: true }
                    OnbLabel { styleName: "axis"; text: burn.heat.to || "" }
                }
                OnbDataCrossfade {
                    Layout.fillWidth: true
                    key: burn.heat.key || ""
                    sourceComponent: OnbLabel { objectName: "burnDayReadout"; styleName: "metric"; text: burn.heat.readout || "" }
                }
            }
        }
    }

    Flickable {
        id: scroll
        objectName: "onb-burn-scroll"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        NumberAnimation on contentY { id: jump; running: false; easing.type: Easing.OutCubic }
        ColumnLayout {
            id: column
            width: scroll.width
            spacing: 12
            OnbSegmented {
                objectName: "burnPeriods"
                Layout.fillWidth: true
                Layout.topMargin: 8
                labels: ["Last month", "3 months", "This FY", "Last FY", "Custom"]
                selectedIndex: burn.kindIndex
                onPicked: index => burn.pickChip(index)
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Rectangle {
                    objectName: "burnDates"
                    Layout.fillWidth: true
                    implicitHeight: Math.max(44, burnWindowText.implicitHeight + 16) // large text wraps the dates
                    radius: 12
                    color: OnbStyle.fill
                    Accessible.role: Accessible.Button
                    Accessible.name: "Edit burn dates" + (burn.windowText !== "" ? ", " + burn.windowText : "")
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        MaterialIcon { name: "calendar_today"; size: 16; color: OnbStyle.muted }
                        OnbLabel { id: burnWindowText; objectName: "burnWindow"; Layout.fillWidth: true; styleName: "chip"; elide: Text.ElideRight; text: OnbStyle.unbroken(burn.windowText); wrapMode: Text.Wrap; maximumLineCount: 2 }
                        MaterialIcon { name: "edit"; size: 16; color: OnbStyle.muted }
                    }
                    TapHandler { onTapped: burn.pickDates() }
                }
                Rectangle {
                    objectName: "burnCompare"
                    implicitWidth: compareRow.implicitWidth + 24
                    implicitHeight: 44
                    radius: 12
                    color: OnbStyle.fill
                    Accessible.role: Accessible.Button
                    Accessible.checkable: true
                    Accessible.checked: burn.compare
                    Accessible.name: burn.compare ? "Comparison on" : "Compare with previous period"
                    Row {
                        id: compareRow
                        anchors.centerIn: parent
                        spacing: 6
                        MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "compare_arrows"; size: 18; color: burn.compare ? OnbStyle.accent : OnbStyle.muted }
                        OnbLabel { styleName: "chip"; options: ({ color: burn.compare ? OnbStyle.accent : OnbStyle.muted }); text: "Compare" }
                    }
                    TapHandler { onTapped: burn.toggleCompare() }
                }
            }
            RowLayout {
                objectName: "burnRefreshNote"
                Layout.fillWidth: true
                visible: burn.refreshNote !== ""
                OnbLabel { Layout.fillWidth: true; styleName: "caption"; options: ({ color: OnbStyle.danger }); wrapMode: Text.Wrap; text: OnbStyle.unbroken(burn.refreshNote) }
                OnbTextAction { objectName: "burnRefreshRetry"; text: "Try again"; onTapped: burn.retry() }
            }

            ColumnLayout {
                objectName: "burnSkeleton"
                visible: burn.phase === "loading"
                Layout.fillWidth: true
                spacing: 12
                Repeater {
                    model: [300, 220]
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
                objectName: "burnFailed"
                visible: burn.phase === "failed"
                Layout.fillWidth: true
                Layout.topMargin: 40
                spacing: 8
                OnbLabel { Layout.alignment: Qt.AlignHCenter; styleName: "title"; text: "Your burn could not be read" }
                OnbLabel {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    styleName: "caption"
                    wrapMode: Text.Wrap
                    text: "The books are there, but this reading failed. Nothing on this screen is a partial figure."
                }
                OnbTextAction { objectName: "burnRetry"; Layout.alignment: Qt.AlignHCenter; text: "Try again"; onTapped: burn.retry() }
            }
            OnbCard {
                objectName: "burnEmpty"
                visible: burn.phase === "empty"
                Layout.fillWidth: true
                OnbHeroLabel { text: "Total burn" }
                OnbEmpty { Layout.fillWidth: true; text: OnbStyle.unbroken(burn.emptyText) }
            }
            OnbDataCrossfade {
                objectName: "burnSummary"
                visible: burn.phase === "data"
                Layout.fillWidth: true
                key: burn.summaryKey
                sourceComponent: burn.phase === "data" ? summaryCard : null
            }
            OnbCard {
                objectName: "burnWhere"
                visible: burn.phase === "data"
                Layout.fillWidth: true
                spacing: 4
                Repeater {
                    model: burn.where
                    delegate: ColumnLayout {
                        id: section
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        Layout.topMargin: index > 0 ? 14 : 0
                        spacing: 4
                        OnbSectionHead {
                            objectName: "burnSection_" + section.modelData.key
                            Layout.fillWidth: true
                            title: section.modelData.title
                            tag: section.modelData.tag
                            tagColor: section.modelData.tone
                        }
                        Repeater {
                            model: section.modelData.units
                            delegate: ColumnLayout {
                                id: unitBlock
                                required property var modelData
                                required property int index
                                Layout.fillWidth: true
                                spacing: 0
                                Rectangle { visible: unitBlock.index > 0; Layout.fillWidth: true; Layout.leftMargin: 14; implicitHeight: 1; color: OnbStyle.border }
                                Repeater {
                                    model: unitBlock.modelData
                                    delegate: Item {
                                        id: unitRow
                                        required property var modelData
                                        readonly property bool isNote: modelData.kind === "note"
                                        objectName: isNote ? "burnUnitNote" : "burnUnit"
                                        Layout.fillWidth: true
                                        implicitHeight: isNote ? note.implicitHeight + 4 : Math.max(36, line.implicitHeight + 12)
                                        OnbLabel {
                                            id: note
                                            visible: unitRow.isNote
                                            anchors.left: parent.left
                                            anchors.right: parent.right
                                            anchors.leftMargin: unitRow.modelData.depth * 14 + 14
                                            styleName: "caption"
                                            wrapMode: Text.Wrap
                                            text: unitRow.isNote ? OnbStyle.unbroken(unitRow.modelData.text) : ""
                                        }
                                        RowLayout {
                                            id: line
                                            visible: !unitRow.isNote
                                            anchors.left: parent.left
                                            anchors.right: parent.right
                                            anchors.verticalCenter: parent.verticalCenter
                                            anchors.leftMargin: (unitRow.modelData.depth || 0) * 14
                                            spacing: 4
                                            Item {
                                                Layout.preferredWidth: 14
                                                Layout.alignment: Qt.AlignTop
                                                implicitHeight: 16
                                                MaterialIcon {
                                                    visible: unitRow.modelData.hasChildren === true
                                                    name: unitRow.modelData.open === true ? "expand_more" : "chevron_right"
                                                    size: 14
                                                    color: OnbStyle.muted
                                                }
                                            }
                                            MaterialIcon {
                                                objectName: "burnUnitFlag"
                                                visible: unitRow.modelData.flagged === true
                                                Layout.alignment: Qt.AlignTop
                                                name: "error"
                                                size: 16
                                                color: OnbStyle.danger
                                            }
                                            OnbLedgerName {
                                                Layout.fillWidth: true
                                                color: (unitRow.modelData.depth || 0) > 0 ? OnbStyle.muted : OnbStyle.ink
                                                name: unitRow.isNote ? "" : unitRow.modelData.name
                                            }
                                            OnbLabel { Layout.alignment: Qt.AlignTop; styleName: "metric"; text: unitRow.isNote ? "" : unitRow.modelData.text }
                                        }
                                        TapHandler {
                                            enabled: !unitRow.isNote && unitRow.modelData.hasChildren === true
                                            onTapped: burn.toggleUnit(unitRow.modelData.path)
                                        }
                                    }
                                }
                            }
                        }
                        OnbBasisLine { objectName: "burnConcentration"; Layout.fillWidth: true; visible: text !== ""; text: OnbStyle.unbroken(section.modelData.concentration || "") }
                    }
                }
                Hairline { Layout.topMargin: 10 }
                RowLayout {
                    Layout.fillWidth: true
                    OnbLabel { Layout.fillWidth: true; styleName: "kicker"; text: "TOTAL BURN" }
                    OnbLabel { objectName: "burnTotalMoney"; styleName: "metric"; text: burn.totalMoney }
                }
                OnbBasisLine { Layout.fillWidth: true; text: OnbStyle.unbroken(burn.whereBasis) }
            }
        }
    }

    OnbDateSheet {
        id: dateSheet
        parent: Overlay.overlay
        onChosen: (from, to) => burn.applyDates(from, to)
    }
}
