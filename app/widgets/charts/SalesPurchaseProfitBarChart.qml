pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zuvo

// Revenue, expense and profit as three bars on a common base line; a loss is an amber bar of its
// magnitude.
ColumnLayout {
    id: root
    objectName: "profitBarChart"
    property real revenue: 0
    property real expense: 0
    property real profit: 0
    readonly property var bars: ProfitOverviewRules.barsFor(revenue, expense, profit)
    readonly property color muted: AppColors.current.textSecondary
    spacing: 0

    Text {
        text: "Revenue vs Expense vs Profit"
        font: AppTypography.chartSectionTitle.font
        color: AppTypography.chartSectionTitle.color
    }
    Text {
        objectName: "profitBarsEmpty"
        visible: root.bars.length === 0
        Layout.fillWidth: true
        Layout.topMargin: 40
        Layout.bottomMargin: 40
        horizontalAlignment: Text.AlignHCenter
        text: "No data for selected period"
        color: root.muted
        font.pixelSize: 13
    }
    RowLayout {
        visible: root.bars.length > 0
        Layout.fillWidth: true
        Layout.topMargin: 14
        Layout.preferredHeight: 160
        spacing: 0
        Repeater {
            model: root.bars
            Item {
                id: slot
                required property var modelData
                Layout.fillWidth: true
                Layout.fillHeight: true
                Column {
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0
                    Text {
                        objectName: "barAmount"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: slot.modelData.amountText
                        color: slot.modelData.color
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                    }
                    Item { width: 1; height: 4 }
                    Item {
                        objectName: "barBlock"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 36
                        height: slot.modelData.height
                        clip: true
                        Rectangle {
                            width: parent.width
                            height: parent.height + 6
                            radius: 6
                            color: slot.modelData.color
                            opacity: 0.8
                        }
                    }
                    Item { width: 1; height: 6 }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: slot.modelData.label
                        color: root.muted
                        font.pixelSize: 10
                    }
                }
            }
        }
    }
    ProfitLegendRow {
        visible: root.bars.length > 0
        Layout.topMargin: 12
        Layout.alignment: Qt.AlignHCenter
        entries: root.bars
    }
}
