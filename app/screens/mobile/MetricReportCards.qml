pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zuvo

// The metric report's five cards as the PDF shows them: the value without its information button,
// the trend, sales against purchases in the chosen kind, the bars and the rings, each on white with
// 5 above and below.
Column {
    id: cardColumn
    objectName: "metricReportCards"
    property var detail
    property color cardFill: "white"
    property color cardBorder: "transparent"
    readonly property var cards: [valueCard, trendCard, comboCard, barsCard, ringsCard]
    width: parent ? parent.width : 360

    component Wrapper: Rectangle {
        default property alias content: inner.data
        width: cardColumn.width
        height: inner.implicitHeight + 10
        color: "white"
        ColumnLayout { id: inner; x: 16; y: 5; width: parent.width - 32 }
    }

    Wrapper {
        id: valueCard
        ReportValueCard {
            Layout.fillWidth: true
            value: cardColumn.detail.valueText; unit: cardColumn.detail.unitText; label: cardColumn.detail.valueLabel
            iconSource: cardColumn.detail.iconSource; iconBgColor: cardColumn.detail.iconBgColor
        }
    }
    Wrapper {
        id: trendCard
        ShadowCard {
            padding: 20; fill: cardColumn.cardFill; borderColor: cardColumn.cardBorder
            Text { text: cardColumn.detail.cards.trendTitle; font: AppTypography.chartSectionTitle.font; color: AppTypography.chartSectionTitle.color }
            ReportChart {
                Layout.fillWidth: true; Layout.preferredHeight: implicitHeight
                chartHeight: 200; points: cardColumn.detail.cards.trendPoints; chartType: cardColumn.detail.chartType; legend: cardColumn.detail.cards.trendLegend
            }
            ChartLegend { Layout.alignment: Qt.AlignHCenter; visible: cardColumn.detail.cards.trendLegend.length > 0; items: cardColumn.detail.cards.trendLegend }
        }
    }
    Wrapper {
        id: comboCard
        ShadowCard {
            padding: 20; fill: cardColumn.cardFill; borderColor: cardColumn.cardBorder
            Text { text: cardColumn.detail.cards.comboTitle !== "" ? cardColumn.detail.cards.comboTitle : "Sales vs Purchase"; font: AppTypography.chartSectionTitle.font; color: AppTypography.chartSectionTitle.color }
            ChartEmptyText { visible: cardColumn.detail.cards.comboPoints.length === 0; Layout.fillWidth: true; Layout.preferredHeight: 220; text: "No data for selected period" }
            SalesPurchaseComboChart {
                visible: cardColumn.detail.cards.comboPoints.length > 0
                Layout.fillWidth: true; Layout.preferredHeight: implicitHeight
                chartHeight: 220; chartType: cardColumn.detail.chartType; points: cardColumn.detail.cards.comboPoints
            }
        }
    }
    Wrapper {
        id: barsCard
        ShadowCard {
            padding: 20; fill: cardColumn.cardFill; borderColor: cardColumn.cardBorder
            SalesPurchaseProfitBarChart { Layout.fillWidth: true; revenue: cardColumn.detail.cards.revenue; expense: cardColumn.detail.cards.expense; profit: cardColumn.detail.cards.profit }
        }
    }
    Wrapper {
        id: ringsCard
        ShadowCard {
            padding: 20; fill: cardColumn.cardFill; borderColor: cardColumn.cardBorder
            SalesPurchaseProfitGauges { Layout.fillWidth: true; revenue: cardColumn.detail.cards.revenue; expense: cardColumn.detail.cards.expense; profit: cardColumn.detail.cards.profit }
        }
    }
}
