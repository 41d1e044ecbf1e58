pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A month end's closing stock as a tree of stock groups: the level's sub-groups and items, a
// breadcrumb back up, a footer with the level's total, and a month chip that opens the picker.
Page {
    id: root
    objectName: "stockSummaryScreen"
    background: Rectangle { color: AppColors.background }

    StockSummaryScreenState { id: summary }
    readonly property alias summaryState: summary
    readonly property bool narrow: width < 600
    readonly property color accent: AppColors.current.exportBlue
    readonly property color negative: AppColors.current.negative
    Component.onCompleted: summary.loadData()

    // Back goes up one level while the path is not empty; at the top it closes the screen.
    function back() {
        if (!summary.goUp())
            AppNavigator.pop()
    }
    focus: true
    Keys.onBackPressed: event => { event.accepted = true; root.back() }
    Keys.onEscapePressed: event => { event.accepted = summary.path.length > 0; summary.goUp() }

    header: Column {
        ToolBar {
            width: parent.width
            Material.background: AppColors.surface
            Material.foreground: AppColors.textPrimary
            RowLayout {
                anchors.fill: parent
                spacing: 0
                ToolButton {
                    objectName: "stockSummaryBack"
                    visible: AppNavigator.depth > 1 || summary.path.length > 0
                    contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                    onClicked: root.back()
                }
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    text: "Stock Summary"
                    font.pixelSize: 17
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
                ToolButton {
                    objectName: "stockSummaryRefresh"
                    contentItem: MaterialIcon { name: "refresh"; color: AppColors.textPrimary }
                    ToolTip.visible: hovered
                    ToolTip.text: "Refresh"
                    onClicked: summary.loadData()
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: AppColors.divider }
    }

    BusyIndicator {
        objectName: "stockSummarySpinner"
        anchors.centerIn: parent
        visible: summary.loading
        running: visible
    }

    ColumnLayout {
        objectName: "stockSummaryBody"
        anchors.fill: parent
        visible: !summary.loading
        spacing: 0

        // Company header with the month chip.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 56
            color: AppColors.surface
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 12
                Label {
                    objectName: "stockSummaryCompany"
                    Layout.fillWidth: true
                    text: summary.companyName
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                    elide: Text.ElideRight
                }
                ItemDelegate {
                    objectName: "stockSummaryMonthChip"
                    implicitHeight: 36
                    padding: 8
                    background: Rectangle {
                        radius: height / 2
                        color: AppColors.current.stockNoteFill
                        border.color: AppColors.current.stockNoteBorder
                    }
                    contentItem: RowLayout {
                        spacing: 6
                        MaterialIcon { name: "calendar_today"; size: 16; color: root.accent }
                        Label {
                            objectName: "stockSummaryMonthChipText"
                            text: summary.monthChipText
                            color: root.accent
                            font.weight: Font.DemiBold
                        }
                        MaterialIcon { name: "arrow_drop_down"; size: 20; color: root.accent }
                    }
                    onClicked: picker.openSections()
                }
            }
        }

        // Breadcrumb.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 44
            color: AppColors.background
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 16
                spacing: 4
                ToolButton {
                    objectName: "stockSummaryCrumbBack"
                    visible: summary.path.length > 0
                    implicitWidth: 36
                    contentItem: MaterialIcon { name: "arrow_back"; size: 20; color: AppColors.textPrimary }
                    onClicked: summary.goUp()
                }
                ListView {
                    objectName: "stockSummaryCrumbs"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.leftMargin: summary.path.length > 0 ? 0 : 8
                    orientation: ListView.Horizontal
                    clip: true
                    model: summary.crumbs
                    delegate: RowLayout {
                        id: crumb
                        required property var modelData
                        height: ListView.view.height
                        spacing: 4
                        MaterialIcon {
                            visible: crumb.modelData.index >= 0
                            name: "chevron_right"
                            size: 18
                            color: AppColors.textSecondary
                        }
                        Label {
                            objectName: "stockSummaryCrumb_" + (crumb.modelData.index + 1)
                            text: crumb.modelData.label
                            font.weight: crumb.modelData.current ? Font.Bold : Font.Normal
                            color: crumb.modelData.current ? AppColors.textPrimary : root.accent
                            TapHandler {
                                enabled: !crumb.modelData.current
                                onTapped: summary.jumpToCrumb(crumb.modelData.index)
                            }
                        }
                    }
                }
            }
        }

        // The level, on a card.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 12
            Repeater {
                model: AppShadows.card
                delegate: Rectangle {
                    required property var modelData
                    x: modelData.dx - modelData.blur / 4
                    y: modelData.dy
                    width: parent.width + modelData.blur / 2
                    height: parent.height + modelData.blur / 4
                    radius: 12 + modelData.blur / 4
                    color: modelData.color
                }
            }
            Rectangle {
                id: card
                anchors.fill: parent
                radius: 12
                color: AppColors.surface
                border.color: AppColors.divider
                clip: true

                ColumnLayout {
                    objectName: "stockSummaryMessage"
                    anchors.centerIn: parent
                    width: parent.width - 48
                    visible: summary.error !== "" || summary.emptyText !== ""
                    spacing: 10
                    MaterialIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: summary.error !== "" ? "cloud_off" : "inventory"
                        size: 44
                        color: AppColors.textSecondary
                    }
                    Label {
                        objectName: "stockSummaryMessageText"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: summary.error !== "" ? summary.error : summary.emptyText
                        color: AppColors.textSecondary
                    }
                }

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0
                    visible: summary.error === "" && summary.emptyText === ""
                    StockSummaryHeaderRow {
                        objectName: "stockSummaryHeaderRow"
                        Layout.fillWidth: true
                        visible: !root.narrow
                        nameHeader: summary.nameHeader
                        hasRate: summary.levelHasItems
                    }
                    ListView {
                        id: levelList
                        objectName: "stockSummaryLevel"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        model: summary.level
                        delegate: StockSummaryRow {
                            width: levelList.width
                            narrow: root.narrow
                            hasRate: summary.levelHasItems
                            onOpened: groupName => summary.drillInto(groupName)
                        }
                    }
                }
            }
        }

        // Footer with the level's total.
        Rectangle {
            objectName: "stockSummaryFooter"
            Layout.fillWidth: true
            implicitHeight: footerRow.implicitHeight + 24
            color: AppColors.current.stockHeaderFill
            RowLayout {
                id: footerRow
                anchors.fill: parent
                anchors.margins: 12
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "stockSummaryFooterTitle"
                        Layout.fillWidth: true
                        text: summary.footerTitle
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        color: AppColors.textPrimary
                    }
                    Label {
                        objectName: "stockSummaryFooterAsOf"
                        visible: text !== ""
                        text: summary.footerAsOf
                        font.pixelSize: 12
                        color: AppColors.textSecondary
                    }
                    Label {
                        objectName: "stockSummaryFooterQty"
                        visible: text !== ""
                        text: summary.footerQtyText
                        font.pixelSize: 12
                        font.weight: summary.footerQtyNegative ? Font.Bold : Font.Normal
                        color: summary.footerQtyNegative ? root.negative : AppColors.textSecondary
                    }
                }
                Label {
                    objectName: "stockSummaryFooterTotal"
                    text: summary.footerTotalText
                    font.pixelSize: 18
                    font.weight: Font.Bold
                    color: root.accent
                }
            }
        }
    }

    StockMonthPicker {
        id: picker
        summary: summary
    }
}
