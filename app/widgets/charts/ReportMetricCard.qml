import QtQuick
import QtQuick.Layouts
import Zuvo

// One figure of the Reports grid: icon tile, title, and the value with its unit, shrunk to fit.
DashboardCard {
    id: root
    objectName: "reportMetricCard"
    property color iconBg
    property string iconSource
    property string title
    property string valueText
    property string unitText
    signal tapped()
    implicitHeight: column.implicitHeight + 32

    TapHandler { onTapped: root.tapped() }
    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 0
        Rectangle {
            width: 36; height: 36; radius: 10
            color: root.iconBg
            Image { anchors.centerIn: parent; width: 18; height: 18; source: root.iconSource; sourceSize: Qt.size(36, 36) }
        }
        Item { width: 1; height: 10 }
        Text {
            width: parent.width
            text: root.title
            elide: Text.ElideRight
            font: AppTypography.cardLabel.font
            color: AppTypography.cardLabel.color
        }
        Item { width: 1; height: 4 }
        Item {
            width: parent.width
            height: valueRow.implicitHeight
            Row {
                id: valueRow
                spacing: root.unitText !== "" ? 4 : 0
                scale: Math.min(1, parent.width / Math.max(1, implicitWidth))
                transformOrigin: Item.Left
                Text {
                    id: figure
                    objectName: "cardValue"
                    text: root.valueText
                    font: AppTypography.cardValue.font
                    color: AppTypography.cardValue.color
                }
                Text {
                    objectName: "cardUnit"
                    visible: root.unitText !== ""
                    anchors.baseline: figure.baseline
                    text: root.unitText
                    font: AppTypography.cardUnit.font
                    color: AppTypography.cardUnit.color
                }
            }
        }
    }
}
