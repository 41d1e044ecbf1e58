import QtQuick
import QtQuick.Layouts
import Zuvo

// One row of the Key Metrics card: icon tile, title and period, value and badge.
Item {
    id: root
    objectName: "kpiRow_" + metricId
    property string metricId
    property string iconSource
    property color iconBackground
    property string title
    property string valueText
    property string subtitle
    property string badge
    property bool isPositive: true
    property bool showDivider: false
    readonly property color secondary: AppColors.current.textSecondary
    width: parent ? parent.width : implicitWidth
    implicitHeight: row.implicitHeight + 24 + (showDivider ? 1 : 0)

    RowLayout {
        id: row
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 20; rightMargin: 20; topMargin: 12 }
        spacing: 12
        Rectangle {
            Layout.preferredWidth: 36; Layout.preferredHeight: 36; radius: 10
            color: root.iconBackground
            Image { anchors.centerIn: parent; width: 18; height: 18; source: root.iconSource; sourceSize: Qt.size(36, 36) }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text { text: root.title; font.pixelSize: 13; font.weight: Font.Medium; color: AppColors.textPrimary; Layout.fillWidth: true; elide: Text.ElideRight }
            Text { objectName: "kpiSubtitle_" + root.metricId; visible: root.subtitle !== ""; text: root.subtitle; font.pixelSize: 11; color: root.secondary; Layout.fillWidth: true; elide: Text.ElideRight }
        }
        ColumnLayout {
            spacing: 2
            Text { objectName: "kpiValue_" + root.metricId; Layout.alignment: Qt.AlignRight; text: root.valueText; font.pixelSize: 15; font.weight: Font.Bold; color: AppColors.textPrimary }
            TrendBadge { visible: root.badge !== ""; Layout.alignment: Qt.AlignRight; text: root.badge; isPositive: root.isPositive }
        }
    }
    Rectangle {
        visible: root.showDivider
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 68 }
        height: 1
        color: AppColors.current.divider
    }
}
