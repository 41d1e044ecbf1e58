pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One voucher register within the global analysis window: the summary with the date chip, the
// search bar with the amount filter, and a table from 600 px of window width or cards below that.
// A voucher opens its ledger lines in a sheet.
Page {
    id: root
    objectName: "voucherListScreen"
    required property string kind
    background: Rectangle { color: AppColors.background }

    VoucherListScreenState {
        id: list
        kind: root.kind
        windowWidth: root.Window.window ? root.Window.window.width : root.width
        onDetailsReady: (details) => { detailsSheet.details = details; detailsSheet.open() }
    }
    readonly property alias listState: list
    readonly property color accent: list.accent
    function tint(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }
    Component.onCompleted: list.start()
    Component.onDestruction: list.stop()
    StackView.onRemoved: list.stop()

    header: Column {
        ToolBar {
            width: parent.width
            Material.background: AppColors.surface
            Material.foreground: AppColors.textPrimary
            RowLayout {
                anchors.fill: parent
                spacing: 0
                ToolButton {
                    objectName: "voucherListBack"
                    contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                    onClicked: AppNavigator.pop()
                }
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    text: list.title
                    font.pixelSize: 17
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                    elide: Text.ElideRight
                }
                ToolButton {
                    objectName: "voucherListExport"
                    visible: list.showExport
                    contentItem: MaterialIcon { name: "file_download"; color: AppColors.textPrimary }
                    ToolTip.visible: hovered
                    ToolTip.text: "Export"
                    onClicked: exportMenu.open()
                    Menu {
                        id: exportMenu
                        y: parent.height
                        MenuItem { objectName: "voucherListExportXlsx"; text: "Export as Excel"; onTriggered: list._export("xlsx") }
                        MenuItem { objectName: "voucherListExportPdf"; text: "Export as PDF"; onTriggered: list._export("pdf") }
                    }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: AppColors.divider }
    }

    BusyIndicator {
        objectName: "voucherListSpinner"
        anchors.centerIn: parent
        visible: list.loading
        running: visible
        Material.accent: root.accent
    }

    ColumnLayout {
        objectName: "voucherListError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !list.loading && list.error !== ""
        spacing: 12
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "cloud_off"; size: 44; color: AppColors.textSecondary }
        Label {
            objectName: "voucherListErrorText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: list.error
            color: AppColors.textSecondary
        }
        Button {
            objectName: "voucherListRetry"
            Layout.alignment: Qt.AlignHCenter
            text: "Retry"
            onClicked: list._loadData()
        }
    }

    ColumnLayout {
        objectName: "voucherListBody"
        anchors.fill: parent
        anchors.margins: 16
        visible: !list.loading && list.error === ""
        spacing: 12

        // Summary header.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: summary.implicitHeight + 32
            radius: 12
            color: AppColors.surface
            border.color: AppColors.divider
            ColumnLayout {
                id: summary
                anchors.fill: parent
                anchors.margins: 16
                spacing: 10
                Label {
                    objectName: "voucherListCompany"
                    Layout.fillWidth: true
                    text: list.companyText
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                    elide: Text.ElideRight
                }
                Rectangle {
                    objectName: "voucherListDateChip"
                    implicitWidth: chipRow.implicitWidth + 20
                    implicitHeight: 34
                    radius: 8
                    color: root.tint(root.accent, 0.1)
                    RowLayout {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 6
                        MaterialIcon { name: "calendar_today"; size: 16; color: root.accent }
                        Label { objectName: "voucherListRange"; text: list.period.rangeText; color: root.accent; font.weight: Font.DemiBold }
                        MaterialIcon { name: "date_range"; size: 16; color: root.accent }
                    }
                    TapHandler {
                        onTapped: {
                            rangeDialog.initialFrom = list.period.dialogFrom()
                            rangeDialog.initialTo = list.period.dialogTo()
                            rangeDialog.open()
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label { objectName: "voucherListTotalCaption"; text: list.totalCaption; color: AppColors.textSecondary }
                        Label {
                            objectName: "voucherListTotal"
                            Layout.fillWidth: true
                            text: list.totalText
                            color: root.accent
                            font.pixelSize: 26
                            font.weight: Font.Bold
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 12
                        }
                    }
                    Rectangle {
                        implicitWidth: countLabel.implicitWidth + 20
                        implicitHeight: 28
                        radius: 14
                        color: root.tint(root.accent, 0.1)
                        Label { id: countLabel; objectName: "voucherListCount"; anchors.centerIn: parent; text: list.countText; color: root.accent; font.weight: Font.DemiBold }
                    }
                }
            }
        }

        // Search bar with the amount filter.
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 44
                radius: 10
                color: AppColors.surface
                border.color: AppColors.divider
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 4
                    MaterialIcon { name: "search"; size: 20; color: AppColors.textSecondary }
                    TextField {
                        id: search
                        objectName: "voucherListSearch"
                        Layout.fillWidth: true
                        placeholderText: "Search by party or voucher no."
                        background: null
                        onTextChanged: list.filter.searchText = text
                    }
                    ToolButton {
                        objectName: "voucherListSearchClear"
                        visible: search.text !== ""
                        contentItem: MaterialIcon { name: "close"; size: 18; color: AppColors.textSecondary }
                        onClicked: search.text = ""
                    }
                }
            }
            Rectangle {
                objectName: "voucherListFilter"
                implicitWidth: 44
                implicitHeight: 44
                radius: 10
                color: list.filter.boundsSet ? root.tint(root.accent, 0.12) : AppColors.surface
                border.color: list.filter.boundsSet ? root.accent : AppColors.divider
                MaterialIcon { anchors.centerIn: parent; name: "tune"; size: 20; color: list.filter.boundsSet ? root.accent : AppColors.textSecondary }
                TapHandler { onTapped: filterSheet.open() }
            }
        }

        // The list area.
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 12
            color: list.wide ? AppColors.surface : "transparent"
            border.color: list.wide ? AppColors.divider : "transparent"
            clip: true
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: list.wide ? 1 : 0
                spacing: 0
                RowLayout {
                    objectName: "voucherListHeader"
                    visible: list.wide
                    Layout.fillWidth: true
                    Layout.preferredHeight: 40
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    spacing: 8
                    Label { Layout.preferredWidth: list.noColWidth; text: "No."; font.weight: Font.Bold; color: AppColors.textSecondary }
                    Label { Layout.fillWidth: true; text: "Particulars"; font.weight: Font.Bold; color: AppColors.textSecondary }
                    Label { Layout.preferredWidth: 120; text: "Date"; font.weight: Font.Bold; color: AppColors.textSecondary }
                    Label { Layout.preferredWidth: 160; text: "Amount"; horizontalAlignment: Text.AlignRight; font.weight: Font.Bold; color: AppColors.textSecondary }
                }
                Rectangle { visible: list.wide; Layout.fillWidth: true; height: 1; color: AppColors.divider }
                ColumnLayout {
                    objectName: "voucherListEmpty"
                    visible: list.rows.length === 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 10
                    Item { Layout.fillHeight: true }
                    MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: list.emptyIcon; size: 56; color: AppColors.textSecondary }
                    Label { objectName: "voucherListEmptyText"; Layout.alignment: Qt.AlignHCenter; text: list.emptyText; color: AppColors.textSecondary }
                    Item { Layout.fillHeight: true }
                }
                ListView {
                    id: rowsView
                    objectName: "voucherListRows"
                    visible: list.rows.length > 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: list.wide ? 0 : 8
                    model: list.rows
                    boundsBehavior: Flickable.DragOverBounds
                    onDragEnded: if (contentY < -60) list._loadData()
                    delegate: Item {
                        id: rowItem
                        required property var modelData
                        required property int index
                        width: ListView.view.width
                        implicitHeight: list.wide ? 44 : 64
                        Rectangle {
                            objectName: "voucherRow_" + rowItem.index
                            visible: list.wide
                            anchors.fill: parent
                            color: rowItem.index % 2 ? root.tint(AppColors.divider, 0.25) : "transparent"
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 12
                                anchors.rightMargin: 12
                                spacing: 8
                                Label { Layout.preferredWidth: list.noColWidth; text: rowItem.modelData.number; color: root.accent; font.weight: Font.Bold; elide: Text.ElideRight; maximumLineCount: 1 }
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    Label { Layout.fillWidth: true; text: rowItem.modelData.party; color: AppColors.textPrimary; elide: Text.ElideRight; maximumLineCount: 1 }
                                    MaterialIcon {
                                        visible: rowItem.modelData.narration !== ""
                                        name: "notes"
                                        size: 16
                                        color: AppColors.textSecondary
                                        HoverHandler { id: noteHover }
                                        ToolTip.visible: noteHover.hovered
                                        ToolTip.text: rowItem.modelData.narration
                                    }
                                }
                                Label { Layout.preferredWidth: 120; text: rowItem.modelData.date; color: AppColors.textSecondary }
                                Label { Layout.preferredWidth: 160; text: rowItem.modelData.amount; horizontalAlignment: Text.AlignRight; color: root.accent; font.weight: Font.Bold; wrapMode: Text.NoWrap }
                            }
                        }
                        Rectangle {
                            objectName: "voucherCard_" + rowItem.index
                            visible: !list.wide
                            anchors.fill: parent
                            radius: 12
                            color: AppColors.surface
                            border.color: AppColors.divider
                            RowLayout {
                                anchors.fill: parent
                                anchors.margins: 12
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Label { text: rowItem.modelData.number; color: root.accent; font.weight: Font.Bold }
                                    Label { Layout.fillWidth: true; text: rowItem.modelData.party + "  ·  " + rowItem.modelData.date; color: AppColors.textSecondary; elide: Text.ElideRight }
                                }
                                Label { text: rowItem.modelData.amount; color: root.accent; font.weight: Font.Bold }
                            }
                        }
                        TapHandler { onTapped: list._showDetails(rowItem.index) }
                    }
                }
            }
        }
    }

    // The amount filter.
    Drawer {
        id: filterSheet
        objectName: "voucherListFilterSheet"
        font.capitalization: Font.MixedCase
        edge: Qt.BottomEdge
        width: root.width
        height: filterColumn.implicitHeight + 40
        background: Rectangle { color: AppColors.surface; radius: 16 }
        onAboutToShow: { minBox.text = list.filter.minText; maxBox.text = list.filter.maxText }
        ColumnLayout {
            id: filterColumn
            x: 20
            y: 12
            width: parent.width - 40
            spacing: 12
            Rectangle { Layout.alignment: Qt.AlignHCenter; width: 40; height: 4; radius: 2; color: AppColors.divider }
            Label { text: "Filter by amount"; font.pixelSize: 17; font.weight: Font.Bold; color: AppColors.textPrimary }
            Label { text: "Amount range"; color: AppColors.textSecondary }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                TextField { id: minBox; objectName: "voucherListMin"; Layout.fillWidth: true; placeholderText: "Min"; leftPadding: 28; inputMethodHints: Qt.ImhFormattedNumbersOnly
                    Label { x: 8; anchors.verticalCenter: parent.verticalCenter; text: "₹ "; color: AppColors.textSecondary } }
                TextField { id: maxBox; objectName: "voucherListMax"; Layout.fillWidth: true; placeholderText: "Max"; leftPadding: 28; inputMethodHints: Qt.ImhFormattedNumbersOnly
                    Label { x: 8; anchors.verticalCenter: parent.verticalCenter; text: "₹ "; color: AppColors.textSecondary } }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Button { objectName: "voucherListFilterClear"; Layout.fillWidth: true; text: "Clear"; flat: true; onClicked: { list.filter.clearBounds(); filterSheet.close() } }
                Button {
                    objectName: "voucherListFilterApply"
                    Layout.fillWidth: true
                    text: "Apply"
                    highlighted: true
                    Material.accent: root.accent
                    onClicked: { list.filter.applyBounds(minBox.text, maxBox.text); filterSheet.close() }
                }
            }
        }
    }

    // One voucher's ledger lines.
    Drawer {
        id: detailsSheet
        objectName: "voucherListDetailsSheet"
        property var details: ({ number: "", date: "", lines: [] })
        font.capitalization: Font.MixedCase
        edge: Qt.BottomEdge
        width: root.width
        height: root.height * 0.7
        background: Rectangle { color: AppColors.background; radius: 16 }
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: head.implicitHeight + 24
                color: root.tint(root.accent, 0.08)
                ColumnLayout {
                    id: head
                    x: 20
                    y: 8
                    width: parent.width - 40
                    spacing: 4
                    Rectangle { Layout.alignment: Qt.AlignHCenter; width: 40; height: 4; radius: 2; color: AppColors.divider }
                    Label { text: "Voucher Details"; font.pixelSize: 17; font.weight: Font.Bold; color: AppColors.textPrimary }
                    Label { objectName: "voucherListDetailsNumber"; text: "Voucher: " + detailsSheet.details.number; color: AppColors.textSecondary }
                    Label { text: "Date: " + detailsSheet.details.date; color: AppColors.textSecondary }
                }
            }
            ListView {
                objectName: "voucherListDetailsLines"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.margins: 16
                clip: true
                spacing: 8
                model: detailsSheet.details.lines
                delegate: Rectangle {
                    id: line
                    required property var modelData
                    readonly property color ink: modelData.debit ? AppColors.current.negative : AppColors.current.creditInk
                    width: ListView.view.width
                    implicitHeight: 60
                    radius: 10
                    color: AppColors.surface
                    border.color: AppColors.divider
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 12
                        Rectangle {
                            width: 32
                            height: 32
                            radius: 16
                            color: root.tint(line.ink, 0.12)
                            MaterialIcon { anchors.centerIn: parent; name: line.modelData.debit ? "arrow_upward" : "arrow_downward"; size: 18; color: line.ink }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label { Layout.fillWidth: true; text: line.modelData.ledger; font.weight: Font.DemiBold; color: AppColors.textPrimary; elide: Text.ElideRight }
                            Label { visible: line.modelData.group !== ""; text: line.modelData.group; color: AppColors.textSecondary; font.pixelSize: 12 }
                        }
                        Label { text: line.modelData.amount; color: line.ink; font.weight: Font.Bold }
                    }
                }
            }
        }
    }

    AppDateRangeDialog {
        id: rangeDialog
        onChosen: (from, to) => list.period.rangePicked(from, to)
    }
}
