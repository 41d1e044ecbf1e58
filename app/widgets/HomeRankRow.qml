import QtQuick
import QtQuick.Layouts
import Zuvo

// One ranked row of the top sellers card: its place, its name, its amount, and a bar as long as its
// share of the top row, in green that pales down the list.
ColumnLayout {
    id: root
    objectName: "homeRankRow"
    property int position: 1
    property int rowCount: 1
    property string label
    property string valueText
    property real share: 0
    readonly property color tone: Qt.tint("#16A34A", Qt.rgba(1, 1, 1, rowCount > 1 ? 0.55 * (position - 1) / (rowCount - 1) : 0))
    spacing: 4
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Text {
            Layout.preferredWidth: 18
            text: root.position
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: AppColors.textSecondary
        }
        Text {
            objectName: "homeRankLabel"
            Layout.fillWidth: true
            text: root.label
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 13
            font.weight: Font.Medium
            color: AppColors.textPrimary
        }
        Text {
            objectName: "homeRankValue"
            text: root.valueText
            font.pixelSize: 14
            font.weight: Font.Bold
            color: AppColors.textPrimary
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: 26
        Layout.preferredHeight: 4
        radius: 2
        color: AppBrightness.dark ? "#2C2C3A" : "#EEF0F3"
        Rectangle {
            width: parent.width * Math.max(0.015, Math.min(1, root.share))
            height: parent.height
            radius: 2
            color: root.tone
        }
    }
}
