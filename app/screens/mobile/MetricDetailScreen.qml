pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One dashboard metric in detail: the period, the headline figure, the trend in the chosen chart
// kind, sales against purchases, revenue, expense and profit, and the top items.
Page {
    id: root
    objectName: "metricDetailScreen"
    property string metric: "sales"
    // A period of the screen's own; unset: the global analysis window.
    property var from
    property var to
    readonly property alias detailState: detail
    readonly property color cardFill: AppColors.current.surface
    readonly property color cardBorder: AppColors.current.cardBorder
    background: Rectangle { color: AppColors.current.background }

    MetricDetailScreenState {
        id: detail
        metric: root.metric
        initialFrom: root.from instanceof Date ? root.from : new Date(NaN)
        initialTo: root.to instanceof Date ? root.to : new Date(NaN)
    }
    Component.onCompleted: detail.start()

    header: ToolBar {
        Material.background: AppColors.current.background
        Material.foreground: AppColors.textPrimary
        Material.elevation: 0
        RowLayout {
            anchors.fill: parent
            spacing: 0
            ToolButton {
                objectName: "metricDetailBack"
                contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                onClicked: AppNavigator.pop()
            }
            Label {
                objectName: "metricDetailTitle"
                Layout.fillWidth: true
                Layout.leftMargin: 4
                text: detail.title
                elide: Text.ElideRight
                font.family: AppTypography.pageTitle.font.family
                font.pixelSize: 20
                font.weight: Font.Bold
                color: AppTypography.pageTitle.color
            }
            ToolButton {
                objectName: "metricShare"
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                Layout.rightMargin: 8
                padding: 0
                contentItem: MaterialIcon { name: "share"; size: 20; color: AppColors.textPrimary }
                onClicked: shareSheet.open()
            }
        }
    }

    BusyIndicator {
        objectName: "metricDetailSpinner"
        anchors.centerIn: parent
        visible: detail.loading
        running: visible
        Material.accent: AppColors.current.brandLight
    }

    Flickable {
        id: page
        objectName: "metricDetailPage"
        anchors.fill: parent
        visible: !detail.loading
        contentWidth: width
        contentHeight: wrapper.height
        clip: true
        DesktopResponsiveWrapper {
            id: wrapper
            width: page.width
            height: column.implicitHeight + 32
            ColumnLayout {
                id: column
                x: 16
                y: 8
                width: parent.width - 32
                spacing: 16

                // The period.
                ShadowCard {
                    padding: 8
                    fill: root.cardFill
                    borderColor: root.cardBorder
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 6
                        spacing: 8
                        MaterialIcon { name: "calendar_today"; size: 16; color: AppColors.current.brandLight }
                        // Both dates read whole at every text size: Extra Large cut the end date.
                        Label {
                            objectName: "metricPeriodText"
                            Layout.fillWidth: true
                            text: detail.dates.periodText
                            font.pixelSize: Math.round(14 * FontScaleNotifier.textScale)
                            wrapMode: Text.Wrap
                            color: AppColors.textPrimary
                        }
                        Button {
                            objectName: "metricPeriodChange"
                            text: "Change"
                            flat: true
                            Material.foreground: AppColors.current.brandLight
                            onClicked: detail.isStock ? stockPicker.openOn(detail.dates.stockInitialDate) : rangeDialog.open()
                        }
                    }
                }

                ReportValueCard {
                    value: detail.valueText
                    unit: detail.unitText
                    label: detail.valueLabel
                    iconSource: detail.iconSource
                    iconBgColor: detail.iconBgColor
                    metaId: detail.metaId
                    fromText: detail.dates.fromText
                    toText: detail.dates.toText
                }

                // The trend in the chosen kind.
                ShadowCard {
                    objectName: "trendCard"
                    padding: 20
                    fill: root.cardFill
                    borderColor: root.cardBorder
                    Text {
                        text: detail.cards.trendTitle
                        font: AppTypography.chartSectionTitle.font
                        color: AppTypography.chartSectionTitle.color
                    }
                    ChartTypeSelector {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 30
                        selected: detail.chartType
                        onChosen: (type) => detail.chooseChartType(type)
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.preferredHeight: trendChart.implicitHeight
                        ChartShimmerPlaceholder {
                            width: parent.width
                            placeholderHeight: 200
                            opacity: detail.chartLoading ? 1 : 0
                            visible: opacity > 0
                            Behavior on opacity { NumberAnimation { duration: 300 } }
                        }
                        ReportChart {
                            id: trendChart
                            objectName: "trendChart"
                            width: parent.width
                            chartHeight: 200
                            points: detail.cards.trendPoints
                            chartType: detail.chartType
                            legend: detail.cards.trendLegend
                            opacity: detail.chartLoading ? 0 : 1
                            visible: opacity > 0
                            Behavior on opacity { NumberAnimation { duration: 300 } }
                        }
                    }
                    ChartLegend {
                        Layout.alignment: Qt.AlignHCenter
                        visible: !detail.chartLoading && detail.cards.trendLegend.length > 0
                        items: detail.cards.trendLegend
                    }
                }

                // Sales against purchases, always as bars here.
                ShadowCard {
                    objectName: "comboCard"
                    padding: 20
                    fill: root.cardFill
                    borderColor: root.cardBorder
                    Text {
                        text: detail.cards.comboTitle !== "" ? detail.cards.comboTitle : "Sales vs Purchase"
                        font: AppTypography.chartSectionTitle.font
                        color: AppTypography.chartSectionTitle.color
                    }
                    ChartEmptyText {
                        visible: detail.cards.comboPoints.length === 0
                        Layout.fillWidth: true
                        Layout.preferredHeight: 220
                        text: "No data for selected period"
                    }
                    SalesPurchaseComboChart {
                        visible: detail.cards.comboPoints.length > 0
                        Layout.fillWidth: true
                        Layout.preferredHeight: implicitHeight
                        chartHeight: 220
                        chartType: "bar"
                        points: detail.cards.comboPoints
                    }
                }

                ShadowCard {
                    padding: 20
                    fill: root.cardFill
                    borderColor: root.cardBorder
                    SalesPurchaseProfitBarChart {
                        Layout.fillWidth: true
                        revenue: detail.cards.revenue
                        expense: detail.cards.expense
                        profit: detail.cards.profit
                    }
                }

                ShadowCard {
                    padding: 20
                    fill: root.cardFill
                    borderColor: root.cardBorder
                    SalesPurchaseProfitGauges {
                        Layout.fillWidth: true
                        revenue: detail.cards.revenue
                        expense: detail.cards.expense
                        profit: detail.cards.profit
                    }
                }

                ExpandableCard {
                    id: topItemsCard
                    objectName: "topItemsCard"
                    visible: detail.cards.topItems.length > 0
                    title: detail.cards.topItemsTitle
                    rowCount: detail.cards.topItems.length
                    Repeater {
                        model: topItemsCard.shownCount
                        TopSellingItemRow {
                            required property int index
                            readonly property var item: detail.cards.topItems[index]
                            rank: item.rank
                            name: item.name
                            unitsText: item.unitsText
                            amountText: item.amountText
                            changeText: item.changeText
                            rising: item.rising
                            divider: item.divider
                        }
                    }
                }
            }
        }
    }

    AuditDateRangeDialog {
        id: rangeDialog
        fyEnd: detail.dates.fyEnd
        initialFrom: detail.dates.rangeStart
        initialTo: detail.dates.rangeEnd
        lastDate: detail.dates.fyEnd
        onChosen: (from, to) => detail.dates.applyRange(from, to)
    }

    StockDatePickerDialog {
        id: stockPicker
        from: detail.dates.stockFirstDate
        to: detail.dates.fyEnd
        Material.accent: AppColors.current.brandLight
        onPicked: (day) => detail.dates.applyStockDate(day)
    }

    // The share sheet: the report as a PDF, or the stock items as a workbook.
    Drawer {
        id: shareSheet
        objectName: "metricShareSheet"
        font.capitalization: Font.MixedCase
        parent: Overlay.overlay
        edge: Qt.BottomEdge
        modal: true
        width: parent ? parent.width : 360
        height: shareColumn.implicitHeight + 32
        background: Rectangle {
            color: AppColors.surface
            radius: 16
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 16; color: parent.color }
        }
        component ShareRow: ItemDelegate {
            id: shareRow
            property string badge
            property color tone
            property string heading
            property string detailText
            Layout.fillWidth: true
            contentItem: RowLayout {
                spacing: 14
                Rectangle {
                    Layout.preferredWidth: 44
                    Layout.preferredHeight: 44
                    radius: 10
                    color: Qt.rgba(shareRow.tone.r, shareRow.tone.g, shareRow.tone.b, 0.12)
                    Text { anchors.centerIn: parent; text: shareRow.badge; color: shareRow.tone; font.pixelSize: 12; font.weight: Font.Bold }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label { text: shareRow.heading; font.pixelSize: 15; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                    Label { text: shareRow.detailText; font.pixelSize: 12; color: AppColors.textSecondary }
                }
                MaterialIcon { name: "chevron_right"; size: 20; color: AppColors.textSecondary }
            }
        }
        ColumnLayout {
            id: shareColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 4
            Rectangle { Layout.alignment: Qt.AlignHCenter; width: 36; height: 4; radius: 2; color: AppColors.divider }
            Label {
                Layout.topMargin: 12
                Layout.bottomMargin: 4
                text: "SHARE REPORT"
                font.pixelSize: 12
                font.weight: Font.Bold
                font.letterSpacing: 0.8
                color: AppColors.textSecondary
            }
            ShareRow {
                objectName: "shareAsPdf"
                badge: "PDF"; tone: AppColors.current.negativeBright
                heading: "Share as PDF"; detailText: "Formatted report with charts"
                onClicked: { shareSheet.close(); root.capturePdf() }
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: AppColors.divider }
            ShareRow {
                objectName: "shareAsExcel"
                badge: "XLS"; tone: AppColors.current.positive
                heading: "Share as Excel"; detailText: "Raw data for spreadsheets"
                onClicked: { shareSheet.close(); detail.exports.openExcelExport() }
            }
        }
    }

    // The progress dialog while an export is made.
    Popup {
        objectName: "metricExportProgress"
        font.capitalization: Font.MixedCase
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: detail.exports.exporting
        background: Item {}
        BusyIndicator { running: true; Material.accent: AppColors.current.brandLight }
    }

    // The five report cards, drawn outside the window at the page's width on white (5 above and
    // below), grabbed one by one at three times the resolution.
    function capturePdf() {
        detail.exports.beginCapture()
        cardsLoader.setSource("MetricReportCards.qml", { detail: detail, cardFill: root.cardFill, cardBorder: root.cardBorder })
        captureTimer.start()
    }
    function grabCard(index) {
        const cards = cardsLoader.item ? cardsLoader.item.cards : []
        if (index >= cards.length) {
            cardsLoader.source = ""
            detail.exports.finishCapture()
            return
        }
        const card = cards[index]
        const ok = card.grabToImage(function (result) {
            detail.exports.addCapture(result.image)
            root.grabCard(index + 1)
        }, Qt.size(card.width * 3, card.height * 3))
        if (!ok) {
            cardsLoader.source = ""
            detail.exports.captureFailed("A report card could not be drawn")
        }
    }
    Timer { id: captureTimer; interval: 350; onTriggered: root.grabCard(0) }
    Loader {
        id: cardsLoader
        objectName: "reportCards"
        x: root.width + 100
        width: root.width
    }
}
