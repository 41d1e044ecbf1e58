pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Zuvo

// Revenue and expense as shares of the largest amount, and the profit margin, as three rings.
ColumnLayout {
    id: root
    objectName: "profitGauges"
    property real revenue: 0
    property real expense: 0
    property real profit: 0
    readonly property var gauges: ProfitOverviewRules.gaugesFor(revenue, expense, profit)
    readonly property color muted: AppColors.current.textSecondary
    spacing: 0

    Text {
        text: "Profit Margin Overview"
        font: AppTypography.chartSectionTitle.font
        color: AppTypography.chartSectionTitle.color
    }
    Text {
        objectName: "gaugesEmpty"
        visible: root.gauges.length === 0
        Layout.fillWidth: true
        Layout.topMargin: 40
        Layout.bottomMargin: 40
        horizontalAlignment: Text.AlignHCenter
        text: "No data for selected period"
        color: root.muted
        font.pixelSize: 13
    }
    RowLayout {
        visible: root.gauges.length > 0
        Layout.fillWidth: true
        Layout.topMargin: 14
        spacing: 0
        Repeater {
            model: root.gauges
            Item {
                id: gauge
                required property var modelData
                Layout.fillWidth: true
                implicitHeight: column.implicitHeight
                Column {
                    id: column
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 64; height: 64
                        Shape {
                            anchors.fill: parent
                            layer.enabled: true
                            layer.samples: 4
                            ShapePath {
                                fillColor: "transparent"
                                strokeColor: AppColors.current.divider
                                strokeWidth: 6
                                PathAngleArc { centerX: 32; centerY: 32; radiusX: 29; radiusY: 29; startAngle: 0; sweepAngle: 360 }
                            }
                            ShapePath {
                                fillColor: "transparent"
                                strokeColor: gauge.modelData.color
                                strokeWidth: 6
                                capStyle: ShapePath.RoundCap
                                PathAngleArc {
                                    centerX: 32; centerY: 32; radiusX: 29; radiusY: 29
                                    startAngle: -90
                                    sweepAngle: 360 * gauge.modelData.fill
                                }
                            }
                        }
                        Text {
                            objectName: "gaugeCentre"
                            anchors.centerIn: parent
                            text: gauge.modelData.centreText
                            color: gauge.modelData.color
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                        }
                    }
                    Item { width: 1; height: 8 }
                    Text {
                        objectName: "gaugeAmount"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: gauge.modelData.amountText
                        color: gauge.modelData.color
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: gauge.modelData.label
                        color: root.muted
                        font.pixelSize: 10
                    }
                }
            }
        }
    }
    ProfitLegendRow {
        visible: root.gauges.length > 0
        Layout.topMargin: 12
        Layout.alignment: Qt.AlignHCenter
        entries: root.gauges
    }
}
