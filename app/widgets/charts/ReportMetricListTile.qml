import QtQuick
import QtQuick.Layouts
import Zuvo

// One figure of the Reports list: the head line with its value, and under it a small chart, its
// placeholder, the failure texts or the empty text.
DashboardCard {
    id: root
    objectName: "reportMetricListTile"
    property color iconBg
    property string iconSource
    property string title
    property string valueText
    property string unitText
    property color accent: AppColors.current.brandLight
    property var points: []
    property bool pointsReady: false
    property bool chartFailed: false
    property string shape: "trend"
    property string caption
    property string emptyText
    signal tapped()
    readonly property color muted: AppColors.current.textSecondary
    readonly property bool hasValues: {
        for (let i = 0; i < points.length; ++i)
            if (points[i].value !== 0)
                return true
        return false
    }
    implicitHeight: column.implicitHeight + 32

    TapHandler { onTapped: root.tapped() }
    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12
        RowLayout {
            width: parent.width
            spacing: 0
            Rectangle {
                Layout.preferredWidth: 36; Layout.preferredHeight: 36; radius: 10
                color: root.iconBg
                Image { anchors.centerIn: parent; width: 18; height: 18; source: root.iconSource; sourceSize: Qt.size(36, 36) }
            }
            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                text: root.title
                elide: Text.ElideRight
                maximumLineCount: 1
                font: AppTypography.itemTitle.font
                color: AppTypography.itemTitle.color
            }
            Item {
                Layout.leftMargin: 8
                Layout.preferredWidth: Math.min(180, valueRow.implicitWidth)
                Layout.preferredHeight: valueRow.implicitHeight
                Row {
                    id: valueRow
                    anchors.right: parent.right
                    spacing: root.unitText !== "" ? 4 : 0
                    scale: Math.min(1, 180 / Math.max(1, implicitWidth))
                    transformOrigin: Item.Right
                    Text { id: figure; objectName: "tileValue"; text: root.valueText; font.pixelSize: Math.round(20 * FontScaleNotifier.textScale); font.weight: Font.Bold; color: AppTypography.cardValue.color }
                    Text { visible: root.unitText !== ""; anchors.baseline: figure.baseline; text: root.unitText; font: AppTypography.cardUnit.font; color: AppTypography.cardUnit.color }
                }
            }
            MaterialIcon { Layout.leftMargin: 4; name: "chevron_right"; size: 18; color: root.muted; opacity: 0.7 }
        }
        Column {
            width: parent.width
            spacing: root.chartFailed ? 4 : 10
            Text {
                objectName: "tileCaption"
                width: parent.width
                text: root.chartFailed ? "Couldn't load the chart"
                      : (!root.pointsReady || root.hasValues) ? root.caption : root.emptyText
                elide: Text.ElideRight
                font.pixelSize: Math.round(11 * FontScaleNotifier.textScale) // pixel sizes are whole
                font.weight: Font.Medium
                font.letterSpacing: 0.2
                color: root.muted
            }
            Text {
                visible: root.chartFailed
                text: "Tap the row to open the full report"
                font.pixelSize: Math.round(11 * FontScaleNotifier.textScale)
                color: root.muted
                opacity: 0.85
            }
            MiniChartSkeleton {
                visible: !root.chartFailed && !root.pointsReady
                width: parent.width
            }
            MetricMiniChart {
                objectName: "tileChart"
                visible: !root.chartFailed && root.pointsReady && root.hasValues
                width: parent.width
                points: visible ? root.points : []
                shape: root.shape
                color: root.accent
            }
        }
    }
}
