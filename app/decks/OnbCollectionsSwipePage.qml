pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// The deck's Collections page: the cover card with the two estimates, "Whom to chase" with each
// customer's bills by standing, and the chase order; or the card that says why there is nothing.
Item {
    id: root
    objectName: "onbCollectionsPage"
    property OnbCollectionsSwipe pageData
    readonly property alias collectState: cs

    OnbCollectionsSwipeState { id: cs; swipe: root.pageData }

    function toneColor(tone) {
        if (tone === "warn")
            return OnbStyle.danger
        if (tone === "warnSoft")
            return Qt.rgba(OnbStyle.danger.r, OnbStyle.danger.g, OnbStyle.danger.b, 0.45)
        return OnbStyle.base(OnbStyle.Income)
    }

    component Hairline: Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: OnbStyle.border }
    component Swatch: Rectangle { property string tone; implicitWidth: 10; implicitHeight: 10; radius: 2; color: root.toneColor(tone) }
    component Chevron: OnbLabel { property bool open; styleName: "caption"; text: open ? "▴" : "▾" }
    component ThinBar: Rectangle {
        property real fill: 0
        property color tint: OnbStyle.base(OnbStyle.Income)
        Layout.fillWidth: true
        implicitHeight: 4
        radius: 2
        color: OnbStyle.track
        Rectangle { width: parent.width * Math.max(0, Math.min(1, parent.fill)); height: parent.height; radius: 2; color: parent.tint }
    }
    component Reveal: RowLayout {
        id: reveal
        property var info: ({})
        Layout.fillWidth: true
        visible: info.drawn === true
        OnbTextAction { objectName: "collectMore"; visible: (reveal.info.loadText || "") !== ""; text: reveal.info.loadText || ""; onTapped: cs.loadMore(reveal.info.key, reveal.info.total) }
        Item { Layout.fillWidth: true }
        OnbTextAction { objectName: "collectLess"; visible: reveal.info.showLess === true; text: "Show less"; onTapped: cs.showLess(reveal.info.key) }
    }
    component BillRow: RowLayout {
        id: billRow
        property var bill: ({})
        Layout.fillWidth: true
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            OnbLabel { Layout.fillWidth: true; styleName: "labelStrong"; elide: Text.ElideRight; text: billRow.bill.ref || "" }
            OnbLabel { Layout.fillWidth: true; styleName: "caption"; text: billRow.bill.detail || "" }
        }
        OnbLabel { styleName: "metric"; text: billRow.bill.amount || "" }
    }
    component Strip: ColumnLayout {
        id: strip
        property string title
        property string caption
        property string amount
        property bool chevron: false
        property bool open: false
        signal tapped()
        Layout.fillWidth: true
        spacing: 4
        Hairline {}
        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                OnbLabel { styleName: "rowName"; text: strip.title }
                OnbLabel { styleName: "caption"; text: strip.caption }
            }
            OnbLabel { styleName: "metric"; text: strip.amount }
            Chevron { visible: strip.chevron; open: strip.open }
        }
        TapHandler { enabled: strip.chevron; onTapped: strip.tapped() }
    }

    BusyIndicator { anchors.centerIn: parent; running: cs.phase === "loading"; visible: running }

    Flickable {
        id: scroll
        objectName: "onb-collect-scroll"
        anchors.fill: parent
        visible: cs.phase !== "loading"
        contentHeight: column.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ColumnLayout {
            id: column
            width: scroll.width
            spacing: 12

            OnbCard {
                objectName: "collectOff"
                visible: cs.phase === "off"
                Layout.fillWidth: true
                Layout.topMargin: 8
                OnbKicker { text: "Whom to chase" }
                OnbEmpty { Layout.fillWidth: true; text: "This answer is not switched on in your app yet. It is left blank rather than filled with a guess." }
            }
            OnbCard {
                objectName: "collectFailed"
                visible: cs.phase === "failed"
                Layout.fillWidth: true
                Layout.topMargin: 8
                OnbKicker { text: "Whom to chase" }
                OnbEmpty { Layout.fillWidth: true; text: "This answer could not be read just now." }
                OnbTextAction { objectName: "collectRetry"; text: "Try again"; onTapped: cs.retry() }
            }

            OnbCard {
                id: cover
                objectName: "collectCover"
                readonly property var info: cs.cover
                visible: cs.phase === "data"
                Layout.fillWidth: true
                Layout.topMargin: 8
                OnbLabel { Layout.fillWidth: true; styleName: "title"; wrapMode: Text.Wrap; text: OnbStyle.unbroken(cover.info.title || "") }
                OnbEmpty { Layout.fillWidth: true; visible: text !== ""; text: OnbStyle.unbroken(cover.info.empty || "") }
                Repeater {
                    model: cover.info.rows || []
                    delegate: ColumnLayout {
                        id: heroRow
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        Hairline { visible: heroRow.index > 0 }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            Swatch { Layout.alignment: Qt.AlignTop; Layout.topMargin: 4; tone: heroRow.modelData.tone }
                            // The figure moves below its label when beside it would leave the
                            // label only a word or two a line.
                            GridLayout {
                                id: heroCell
                                Layout.fillWidth: true
                                columns: heroAmount.implicitWidth > heroCell.width * 0.45 ? 1 : 2
                                columnSpacing: 10
                                rowSpacing: 2
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    OnbLabel { objectName: "collectHeroLabel"; Layout.fillWidth: true; styleName: "labelStrong"; wrapMode: Text.Wrap; text: OnbStyle.unbroken(heroRow.modelData.label) }
                                    OnbLabel { Layout.fillWidth: true; styleName: "caption"; wrapMode: Text.Wrap; text: OnbStyle.unbroken(heroRow.modelData.note) }
                                }
                                OnbHeroFigure { id: heroAmount; objectName: "collectHeroAmount"; Layout.maximumWidth: heroCell.width; text: heroRow.modelData.amount }
                            }
                        }
                    }
                }
                OnbBasisLine { Layout.fillWidth: true; text: OnbStyle.unbroken(cover.info.basis || "") }
                OnbBasisLine { Layout.fillWidth: true; visible: text !== ""; text: OnbStyle.unbroken(cover.info.booksEnd || "") }
            }

            OnbCard {
                id: parties
                objectName: "collectParties"
                readonly property var info: cs.partyCard
                visible: cs.phase === "data"
                Layout.fillWidth: true
                spacing: 6
                OnbKicker { text: parties.info.kicker || "" }
                OnbEmpty { Layout.fillWidth: true; visible: text !== ""; text: OnbStyle.unbroken(parties.info.empty || "") }
                OnbLabel { Layout.fillWidth: true; visible: text !== ""; styleName: "caption"; wrapMode: Text.Wrap; text: OnbStyle.unbroken(parties.info.caption || "") }
                Repeater {
                    model: parties.info.rows || []
                    delegate: ColumnLayout {
                        id: partyRow
                        required property var modelData
                        required property int index
                        readonly property var p: modelData
                        objectName: "collectPartyRow"
                        Layout.fillWidth: true
                        spacing: 6
                        Hairline { visible: partyRow.index > 0 }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            RowLayout {
                                Layout.fillWidth: true
                                OnbLedgerName { Layout.fillWidth: true; name: partyRow.p.name }
                                OnbLabel { styleName: "metric"; text: partyRow.p.amount }
                                Chevron { open: partyRow.p.open }
                            }
                            ThinBar { visible: !partyRow.p.open; fill: partyRow.p.fill }
                            TapHandler { onTapped: cs.toggleParty(partyRow.p.name) }
                        }
                        ColumnLayout {
                            visible: partyRow.p.open === true
                            Layout.fillWidth: true
                            spacing: 6
                            Rectangle {
                                Layout.fillWidth: true
                                implicitHeight: tiles.implicitHeight + 16
                                radius: 8
                                color: "transparent"
                                border.color: OnbStyle.border
                                RowLayout {
                                    id: tiles
                                    anchors.fill: parent
                                    anchors.margins: 8
                                    Repeater {
                                        model: [["Pays in", partyRow.p.paysIn || "", false], ["Late", partyRow.p.late || "", partyRow.p.lateWarn === true], ["Oldest", partyRow.p.oldest || "", false]]
                                        delegate: ColumnLayout {
                                            required property var modelData
                                            Layout.fillWidth: true
                                            Layout.preferredWidth: 1
                                            spacing: 2
                                            OnbKicker { text: parent.modelData[0] }
                                            OnbLabel { styleName: "metric"; color: parent.modelData[2] ? OnbStyle.danger : OnbStyle.ink; text: parent.modelData[1] }
                                        }
                                    }
                                }
                            }
                            RowLayout {
                                objectName: "collectLateSplit"
                                Layout.fillWidth: true
                                spacing: 2
                                Rectangle {
                                    visible: (partyRow.p.splitLate || 0) > 0
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: partyRow.p.splitLate || 0
                                    implicitHeight: 6
                                    radius: 3
                                    color: root.toneColor("warnSoft")
                                }
                                Rectangle {
                                    visible: (partyRow.p.splitOnTime || 0) > 0
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: partyRow.p.splitOnTime || 0
                                    implicitHeight: 6
                                    radius: 3
                                    color: root.toneColor("income")
                                }
                            }
                            OnbLabel { Layout.fillWidth: true; visible: partyRow.p.fifo === true; styleName: "caption"; wrapMode: Text.Wrap; text: "Pays on account · bills matched FIFO, oldest first, to his ledger." }
                            Repeater {
                                model: partyRow.p.sections || []
                                delegate: ColumnLayout {
                                    id: section
                                    required property var modelData
                                    Layout.fillWidth: true
                                    spacing: 4
                                    RowLayout {
                                        Layout.fillWidth: true
                                        Swatch { tone: section.modelData.tone }
                                        OnbLabel { Layout.fillWidth: true; styleName: "labelStrong"; text: section.modelData.label }
                                        OnbLabel { styleName: "metric"; text: section.modelData.amount }
                                    }
                                    ThinBar { fill: section.modelData.fill; tint: root.toneColor(section.modelData.tone) }
                                    Repeater {
                                        model: section.modelData.bills
                                        delegate: BillRow { required property var modelData; bill: modelData }
                                    }
                                    Reveal { info: section.modelData.reveal }
                                }
                            }
                            Strip {
                                visible: (partyRow.p.unbilled || "") !== ""
                                title: "Bill Ref NA"
                                caption: "owed on ledger, no bill behind it"
                                amount: partyRow.p.unbilled || ""
                            }
                            Strip {
                                id: junk
                                readonly property var info: partyRow.p.junk || ({})
                                visible: partyRow.p.junk !== undefined
                                title: "Small leftovers, junk amounts"
                                caption: junk.info.caption || ""
                                amount: junk.info.amount || ""
                                chevron: true
                                open: junk.info.open === true
                                onTapped: cs.toggleJunk(partyRow.p.name)
                            }
                            Repeater {
                                model: partyRow.p.junk ? partyRow.p.junk.bills : []
                                delegate: BillRow { required property var modelData; bill: modelData }
                            }
                            Reveal { visible: partyRow.p.junk !== undefined && partyRow.p.junk.open === true && info.drawn === true; info: partyRow.p.junk ? partyRow.p.junk.reveal : ({}) }
                            Hairline {}
                        }
                    }
                }
                Reveal { info: parties.info.reveal || ({}) }
                OnbBasisLine { Layout.fillWidth: true; visible: text !== ""; text: OnbStyle.unbroken(parties.info.basis || "") }
            }

            OnbCard {
                id: chase
                objectName: "collectChase"
                readonly property var info: cs.chaseCard
                visible: cs.phase === "data" && chase.info.title !== undefined
                Layout.fillWidth: true
                spacing: 6
                OnbLabel { styleName: "title"; text: chase.info.title || "" }
                OnbLabel { Layout.fillWidth: true; styleName: "caption"; wrapMode: Text.Wrap; text: OnbStyle.unbroken(chase.info.caption || "") }
                Repeater {
                    model: chase.info.groups || []
                    delegate: ColumnLayout {
                        id: chaseGroup
                        required property var modelData
                        required property int index
                        readonly property var g: modelData
                        objectName: "collectChaseGroup"
                        Layout.fillWidth: true
                        spacing: 6
                        Hairline { visible: chaseGroup.index > 0 }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            Swatch { Layout.alignment: Qt.AlignTop; Layout.topMargin: 4; tone: chaseGroup.g.tone }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                OnbLabel { Layout.fillWidth: true; styleName: "labelStrong"; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; text: OnbStyle.unbroken(chaseGroup.g.label) }
                                OnbLabel { Layout.fillWidth: true; styleName: "caption"; wrapMode: Text.Wrap; text: OnbStyle.unbroken(chaseGroup.g.caption) }
                            }
                            OnbLabel { styleName: "metric"; text: chaseGroup.g.total }
                            Chevron { visible: chaseGroup.g.tappable === true; open: chaseGroup.g.open === true }
                            TapHandler { enabled: chaseGroup.g.tappable === true; onTapped: cs.toggleGroup(chaseGroup.g.key) }
                        }
                        Repeater {
                            model: chaseGroup.g.rows
                            delegate: ColumnLayout {
                                id: chaseRow
                                required property var modelData
                                readonly property var r: modelData
                                objectName: "collectChaseRow"
                                Layout.fillWidth: true
                                Layout.leftMargin: 20
                                spacing: 4
                                RowLayout {
                                    Layout.fillWidth: true
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 0
                                        OnbLedgerName { Layout.fillWidth: true; name: chaseRow.r.name }
                                        OnbLabel { styleName: "caption"; text: chaseRow.r.note }
                                    }
                                    OnbLabel { styleName: "metric"; text: chaseRow.r.amount }
                                    Chevron { open: chaseRow.r.open === true }
                                    TapHandler { onTapped: cs.toggleChaseRow(chaseRow.r.key) }
                                }
                                OnbLabel { Layout.fillWidth: true; visible: chaseRow.r.open === true && chaseRow.r.fifo === true; styleName: "caption"; wrapMode: Text.Wrap; text: "He pays on account: bills matched FIFO, oldest first, to his ledger balance." }
                                Repeater {
                                    model: chaseRow.r.bills
                                    delegate: BillRow { required property var modelData; bill: modelData }
                                }
                                Reveal { visible: chaseRow.r.open === true && info.drawn === true; info: chaseRow.r.reveal }
                            }
                        }
                        Reveal { visible: chaseGroup.g.open === true && info.drawn === true; info: chaseGroup.g.reveal }
                    }
                }
                Hairline { visible: (chase.info.beyond || "") !== "" }
                OnbBasisLine { Layout.fillWidth: true; visible: text !== ""; text: OnbStyle.unbroken(chase.info.beyond || "") }
            }
        }
    }
}
