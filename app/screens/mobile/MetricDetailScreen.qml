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
    readonly property color cardFill: AppBrightness.dark ? "#1E1E2A" : "white"
    readonly property color cardBorder: AppBrightness.dark ? "#2C2C3A" : "transparent"
    background: Rectangle { color: AppBrightness.dark ? "#121218" : "#F7F8FA" }

    MetricDetailScreenState {
        id: detail
        metric: root.metric
        initialFrom: root.from instanceof Date ? root.from : new Date(NaN)
        initialTo: root.to instanceof Date ? root.to : new Date(NaN)
    }
    Component.onCompleted: detail.start()

    header: ToolBar {
        Material.background: AppBrightness.dark ? "#121218" : "#F7F8FA"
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
        }
    }

    BusyIndicator {
        objectName: "metricDetailSpinner"
        anchors.centerIn: parent
        visible: detail.loading
        running: visible
        Material.accent: "#2D8BE0"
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
                        MaterialIcon { name: "calendar_today"; size: 16; color: "#2D8BE0" }
                        Label {
                            objectName: "metricPeriodText"
                            Layout.fillWidth: true
                            text: detail.periodText
                            elide: Text.ElideRight
                            color: AppColors.textPrimary
                        }
                        Button {
                            objectName: "metricPeriodChange"
                            text: "Change"
                            flat: true
                            Material.foreground: "#2D8BE0"
                            onClicked: detail.isStock ? stockPicker.openOn(detail.stockInitialDate) : rangeDialog.open()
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
                    fromText: detail.fromText
                    toText: detail.toText
                }

                // The trend in the chosen kind.
                ShadowCard {
                    objectName: "trendCard"
                    padding: 20
                    fill: root.cardFill
                    borderColor: root.cardBorder
                    Text {
                        text: detail.trendTitle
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
                            points: detail.trendPoints
                            chartType: detail.chartType
                            legend: detail.trendLegend
                            opacity: detail.chartLoading ? 0 : 1
                            visible: opacity > 0
                            Behavior on opacity { NumberAnimation { duration: 300 } }
                        }
                    }
                    ChartLegend {
                        Layout.alignment: Qt.AlignHCenter
                        visible: !detail.chartLoading && detail.trendLegend.length > 0
                        items: detail.trendLegend
                    }
                }

                // Sales against purchases, always as bars here.
                ShadowCard {
                    objectName: "comboCard"
                    padding: 20
                    fill: root.cardFill
                    borderColor: root.cardBorder
                    Text {
                        text: detail.comboTitle !== "" ? detail.comboTitle : "Sales vs Purchase"
                        font: AppTypography.chartSectionTitle.font
                        color: AppTypography.chartSectionTitle.color
                    }
                    ChartEmptyText {
                        visible: detail.comboPoints.length === 0
                        Layout.fillWidth: true
                        Layout.preferredHeight: 220
                        text: "No data for selected period"
                    }
                    SalesPurchaseComboChart {
                        visible: detail.comboPoints.length > 0
                        Layout.fillWidth: true
                        Layout.preferredHeight: implicitHeight
                        chartHeight: 220
                        chartType: "bar"
                        points: detail.comboPoints
                    }
                }

                ShadowCard {
                    padding: 20
                    fill: root.cardFill
                    borderColor: root.cardBorder
                    SalesPurchaseProfitBarChart {
                        Layout.fillWidth: true
                        revenue: detail.revenue
                        expense: detail.expense
                        profit: detail.profit
                    }
                }

                ShadowCard {
                    padding: 20
                    fill: root.cardFill
                    borderColor: root.cardBorder
                    SalesPurchaseProfitGauges {
                        Layout.fillWidth: true
                        revenue: detail.revenue
                        expense: detail.expense
                        profit: detail.profit
                    }
                }

                ExpandableCard {
                    objectName: "topItemsCard"
                    visible: detail.topItems.length > 0
                    title: detail.topItemsTitle
                    rowCount: detail.topItems.length
                    rowDelegate: Component {
                        TopSellingItemRow {
                            required property int index
                            readonly property var item: detail.topItems[index]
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
        fyEnd: detail.fyEnd
        initialFrom: detail.rangeStart
        initialTo: detail.rangeEnd
        lastDate: detail.fyEnd
        onChosen: (from, to) => detail.applyRange(from, to)
    }

    StockDatePickerDialog {
        id: stockPicker
        from: detail.stockFirstDate
        to: detail.fyEnd
        Material.accent: "#2D8BE0"
        onPicked: (day) => detail.applyStockDate(day)
    }
}
