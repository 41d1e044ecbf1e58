pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "Ledger Reports": the company's ledgers searched on the server, or its groups filtered here; a
// group opens its ledgers, a ledger its statement for the current financial year.
Page {
    id: root
    objectName: "ledgerListScreen"
    property string mode: "allLedgers"
    property bool option: false
    background: Rectangle { color: AppColors.background }

    LedgerListScreenState {
        id: browser
        mode: root.mode
        onLoaded: fade.restart()
        onSearchCleared: search.text = ""
    }
    readonly property alias browserState: browser
    Component.onCompleted: browser.loadData()

    header: Column {
        ToolBar {
            width: parent.width
            Material.background: AppColors.surface
            Material.foreground: AppColors.textPrimary
            RowLayout {
                anchors.fill: parent
                spacing: 0
                ToolButton {
                    objectName: "ledgerListBack"
                    contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                    onClicked: AppNavigator.pop()
                }
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    text: "Ledger Reports"
                    font.pixelSize: 17
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
                ToolButton {
                    objectName: "ledgerListRefresh"
                    contentItem: MaterialIcon { name: "refresh"; color: AppColors.textPrimary }
                    ToolTip.visible: hovered
                    ToolTip.text: "Refresh"
                    onClicked: browser.loadData()
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: AppColors.divider }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: browser.loading
        running: visible
    }

    ColumnLayout {
        objectName: "ledgerListError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !browser.loading && browser.error !== ""
        spacing: 12
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "cloud_off"; size: 44; color: AppColors.textSecondary }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: browser.error
            color: AppColors.textSecondary
        }
        Button {
            objectName: "ledgerListRetry"
            Layout.alignment: Qt.AlignHCenter
            text: "Retry"
            onClicked: browser.loadData()
        }
    }

    ColumnLayout {
        objectName: "ledgerListBody"
        anchors.fill: parent
        anchors.margins: 16
        visible: browser.shown && !browser.loading && browser.error === ""
        spacing: 12
        opacity: 0
        ScreenFade on opacity { id: fade }

        // The tab switch.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 44
            radius: 22
            color: AppColors.pillBg
            Rectangle {
                width: parent.width / 2 - 4
                height: parent.height - 8
                y: 4
                x: browser.tab === "ledger" ? 4 : parent.width / 2
                radius: height / 2
                color: AppColors.surface
                Behavior on x { NumberAnimation { duration: 180 } }
            }
            Row {
                anchors.fill: parent
                Repeater {
                    model: [{ key: "ledger", label: "Ledger" }, { key: "group", label: "Group" }]
                    delegate: Item {
                        id: tabItem
                        required property var modelData
                        objectName: "ledgerListTab_" + modelData.key
                        width: parent.width / 2
                        height: parent.height
                        Label {
                            anchors.centerIn: parent
                            text: tabItem.modelData.label
                            font.weight: browser.tab === tabItem.modelData.key ? Font.Bold : Font.Medium
                            color: browser.tab === tabItem.modelData.key ? AppColors.textPrimary : AppColors.textSecondary
                        }
                        TapHandler { onTapped: browser.setBrowseTab(tabItem.modelData.key) }
                    }
                }
            }
        }

        TextField {
            id: search
            objectName: "ledgerListSearch"
            Layout.fillWidth: true
            placeholderText: browser.searchHint
            leftPadding: 40
            onTextEdited: browser.setSearchText(text)
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                x: 10
                name: "search"
                size: 20
                color: AppColors.textSecondary
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Rectangle {
                implicitWidth: countLabel.implicitWidth + 20
                implicitHeight: 26
                radius: 13
                color: AppColors.pillBg
                Label {
                    id: countLabel
                    objectName: "ledgerListCount"
                    anchors.centerIn: parent
                    text: browser.countText
                    font.pixelSize: 12
                    color: AppColors.textPrimary
                }
            }
            Label {
                visible: browser.selectedGroup !== ""
                text: browser.selectedGroup
                color: AppColors.textSecondary
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Item { Layout.fillWidth: browser.selectedGroup === "" }
            Button {
                objectName: "ledgerListClear"
                visible: browser.showClear
                flat: true
                text: "Clear"
                onClicked: browser.clearFilters()
                contentItem: RowLayout {
                    spacing: 4
                    MaterialIcon { name: "close"; size: 16; color: AppColors.textSecondary }
                    Label { text: "Clear"; color: AppColors.textSecondary }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 12
            color: AppColors.surface
            border.color: AppColors.divider
            clip: true
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 36
                    color: AppColors.pillBg
                    radius: 12
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        Label {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 3
                            text: "Name"
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: AppColors.textSecondary
                        }
                        Label {
                            visible: browser.tab === "ledger"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 2
                            text: "Group"
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: AppColors.textSecondary
                        }
                    }
                }
                ListView {
                    objectName: "ledgerListLedgers"
                    visible: browser.tab === "ledger" && browser.ledgers.length > 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: browser.ledgers
                    delegate: ItemDelegate {
                        id: ledgerRow
                        required property var modelData
                        required property int index
                        objectName: "ledgerListRow_" + index
                        width: ListView.view.width
                        height: 44
                        onClicked: browser.openLedger(index)
                        contentItem: RowLayout {
                            Label {
                                Layout.fillWidth: true
                                Layout.preferredWidth: 3
                                text: ledgerRow.modelData.name
                                elide: Text.ElideRight
                                color: AppColors.textPrimary
                            }
                            Label {
                                Layout.fillWidth: true
                                Layout.preferredWidth: 2
                                text: ledgerRow.modelData.group
                                elide: Text.ElideRight
                                font.pixelSize: 12
                                color: AppColors.textSecondary
                            }
                        }
                    }
                }
                ListView {
                    objectName: "ledgerListGroups"
                    visible: browser.tab === "group" && browser.visibleGroups.length > 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: browser.visibleGroups
                    delegate: ItemDelegate {
                        id: groupRow
                        required property string modelData
                        width: ListView.view.width
                        height: 44
                        onClicked: browser.openGroupLedgers(modelData)
                        contentItem: RowLayout {
                            Label { Layout.fillWidth: true; text: groupRow.modelData; elide: Text.ElideRight; color: AppColors.textPrimary }
                            MaterialIcon { name: "chevron_right"; size: 18; color: AppColors.textSecondary }
                        }
                    }
                }
                ColumnLayout {
                    visible: browser.tab === "ledger" ? browser.ledgers.length === 0 : browser.visibleGroups.length === 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Item { Layout.fillHeight: true }
                    MaterialIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: browser.tab === "ledger" ? "search" : "folder_open"
                        size: 48
                        color: AppColors.textSecondary
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: browser.tab === "ledger" ? "No ledgers found" : "No groups found"
                        color: AppColors.textSecondary
                    }
                    Item { Layout.fillHeight: true }
                }
            }
        }
    }
}
