pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The generic answer table, ten rows at a time: "Showing k of n" with the row menu above, the
// page (total rows last), and "Load next" below. Ten data rows or fewer show whole, no controls.
// Under 700 px the page is record cards, which alone open the caller's row panels.
ColumnLayout {
    id: root
    objectName: "ravOzePagedTable"
    property var rows // RavOzeRowList
    property var columns: []
    property alias valueColumns: table.valueColumns
    property alias context: table.context
    property alias viewportWidth: table.viewportWidth
    property alias partyDrill: table.partyDrill
    property alias groupDrill: table.groupDrill
    property alias itemDrill: table.itemDrill
    property alias monthDrill: table.monthDrill
    property string expansionColumn: ""
    property var openKeys: []
    property Component expansionPanel: null
    readonly property bool showsCards: table.viewportWidth >= 0 && table.viewportWidth < 700
                                       && !cards.model.plainTable
    readonly property RavOzePagedRows pager: pagedRows
    readonly property RavOzeTableModel tableModel: table.model
    signal partyTapped(string party)
    signal groupTapped(string group)
    signal itemTapped(string item)
    signal monthTapped(string month)
    signal expansionToggled(string key)
    spacing: 8

    RavOzePagedRows {
        id: pagedRows
        rows: root.rows
        columns: root.columns
    }

    RowLayout {
        visible: pagedRows.paged
        Layout.alignment: Qt.AlignRight
        spacing: 4
        Label {
            objectName: "showingText"
            text: pagedRows.showingText
            font.pixelSize: 13
            color: Material.theme === Material.Dark ? Material.hintTextColor : AppColors.light.answerMuted
        }
        RavOzeRowSelector {
            label: pagedRows.menuLabel
            options: pagedRows.menuOptions
            onSelected: value => pagedRows.select(value)
        }
    }

    RavOzeRecordCards {
        id: cards
        visible: root.showsCards
        Layout.fillWidth: true
        rows: pagedRows.pageRows
        columns: root.columns
        valueColumns: table.valueColumns
        context: table.context
        partyDrill: table.partyDrill
        groupDrill: table.groupDrill
        itemDrill: table.itemDrill
        monthDrill: table.monthDrill
        expansionColumn: root.expansionColumn
        openKeys: root.openKeys
        expansionPanel: root.expansionPanel
        onPartyTapped: party => root.partyTapped(party)
        onGroupTapped: group => root.groupTapped(group)
        onItemTapped: item => root.itemTapped(item)
        onMonthTapped: month => root.monthTapped(month)
        onExpansionToggled: key => root.expansionToggled(key)
    }

    RavOzeAnswerTable {
        id: table
        visible: !root.showsCards
        Layout.fillWidth: true
        rows: pagedRows.pageRows
        columns: root.columns
        onPartyTapped: party => root.partyTapped(party)
        onGroupTapped: group => root.groupTapped(group)
        onItemTapped: item => root.itemTapped(item)
        onMonthTapped: month => root.monthTapped(month)
    }

    RavOzeLoadMore {
        visible: pagedRows.paged
        Layout.fillWidth: true
        more: pagedRows.canLoadMore
        text: pagedRows.footerText
        onLoadMore: pagedRows.loadMore()
    }
}
