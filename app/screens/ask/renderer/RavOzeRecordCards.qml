pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The paged table's rows as record cards, stacked full width, for screens under 700 px. An
// expandable card opens the caller's panel under it; the open keys stay with the caller.
ColumnLayout {
    id: root
    objectName: "ravOzeRecordCards"
    property alias rows: cardsModel.rows
    property alias columns: cardsModel.columns
    property alias valueColumns: cardsModel.valueColumns
    property alias context: cardsModel.context
    property alias partyDrill: cardsModel.partyDrill
    property alias groupDrill: cardsModel.groupDrill
    property alias itemDrill: cardsModel.itemDrill
    property alias monthDrill: cardsModel.monthDrill
    property alias expansionColumn: cardsModel.expansionColumn
    property alias openKeys: cardsModel.openKeys
    // Drawn under an open card; it gets `key`, the card's expansion key.
    property Component expansionPanel: null
    readonly property RavOzeCardsModel model: cardsModel
    signal partyTapped(string party)
    signal groupTapped(string group)
    signal itemTapped(string item)
    signal monthTapped(string month)
    signal expansionToggled(string key)
    spacing: 8

    readonly property bool dark: Material.theme === Material.Dark
    readonly property color ink: dark ? Material.foreground : AppColors.current.answerInkLight
    readonly property color grey: dark ? Material.hintTextColor : AppColors.light.answerMuted
    readonly property color linkBlue: AppColors.of(dark).answerAccent
    readonly property color shade: AppColors.of(dark).answerRowShade
    readonly property color rule: AppColors.of(dark).answerRule
    readonly property color paper: AppColors.of(dark).answerCard

    RavOzeCardsModel {
        id: cardsModel
        onPartyTapped: party => root.partyTapped(party)
        onGroupTapped: group => root.groupTapped(group)
        onItemTapped: item => root.itemTapped(item)
        onMonthTapped: month => root.monthTapped(month)
    }

    function tapCell(card: int, line: int) {
        const request = cardsModel.tap(card, line)
        if (request.kind !== undefined)
            RavOzeDrillOpener.openRequest(request)
    }

    component CellText: Label {
        id: cellText
        required property var cell
        property int card: -1
        property int line: -1
        text: cell ? cell.text : ""
        font.bold: cell ? cell.bold : false
        font.weight: cell && cell.semiBold ? Font.DemiBold : (cell && cell.bold ? Font.Bold : Font.Normal)
        font.underline: cell ? cell.link : false
        color: cell && cell.link ? root.linkBlue : (cell && cell.muted ? root.grey : root.ink)
        elide: Text.ElideRight
        TapHandler {
            enabled: cellText.cell ? cellText.cell.tapKind !== "none" : false
            onTapped: root.tapCell(cellText.card, cellText.line)
        }
    }

    Repeater {
        model: cardsModel.cards
        delegate: ColumnLayout {
            id: entry
            required property var modelData
            required property int index
            Layout.fillWidth: true
            spacing: 0

            Label {
                visible: entry.modelData.section !== ""
                text: entry.modelData.section
                font.pixelSize: 11
                font.bold: true
                color: root.grey
                Layout.topMargin: 6
                Layout.bottomMargin: 4
            }
            Rectangle {
                objectName: "recordCard"
                Layout.fillWidth: true
                implicitHeight: body.implicitHeight + 20
                radius: 10
                color: entry.modelData.total ? root.shade : root.paper
                border.color: root.rule
                TapHandler {
                    enabled: entry.modelData.expandable
                    onTapped: root.expansionToggled(entry.modelData.key)
                }
                ColumnLayout {
                    id: body
                    x: 12
                    y: 10
                    width: parent.width - 24
                    spacing: 4
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        CellText {
                            cell: entry.modelData.title
                            card: entry.index
                            line: -1
                            font.bold: true
                            Layout.fillWidth: true
                        }
                        CellText {
                            visible: entry.modelData.headline !== null && entry.modelData.headline !== undefined
                            cell: entry.modelData.headline
                            card: entry.index
                            line: -2
                            font.bold: true
                        }
                        Label {
                            visible: entry.modelData.expandable
                            text: entry.modelData.expanded ? "▴" : "▾"
                            color: root.grey
                        }
                    }
                    Repeater {
                        model: entry.modelData.lines
                        delegate: RowLayout {
                            id: lineRow
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            spacing: 8
                            Label {
                                text: lineRow.modelData.name
                                Layout.preferredWidth: 120
                                elide: Text.ElideRight
                                font.pixelSize: 12
                                color: root.grey
                            }
                            CellText {
                                cell: lineRow.modelData.cell
                                card: entry.index
                                line: lineRow.index
                                font.pixelSize: 13
                                Layout.fillWidth: true
                            }
                        }
                    }
                }
            }
            Rectangle {
                visible: entry.modelData.expanded && root.expansionPanel !== null
                Layout.fillWidth: true
                implicitHeight: panelLoader.implicitHeight + 16
                color: root.shade
                border.color: root.rule
                Loader {
                    id: panelLoader
                    x: 8
                    y: 8
                    width: parent.width - 16
                    active: entry.modelData.expanded && root.expansionPanel !== null
                    sourceComponent: root.expansionPanel
                    onLoaded: item.key = entry.modelData.key
                }
            }
        }
    }
    Label {
        visible: text !== ""
        Layout.fillWidth: true
        text: cardsModel.note
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: root.grey
    }
}
