import QtQuick
import QtQuick.Layouts
import Zuvo

// One ranked item: rank, name over units, the amount over its green change tag, a divider below.
Item {
    id: root
    objectName: "topSellingItemRow"
    property int rank: 0
    property string name: ""
    property string unitsText: ""
    property string amountText: ""
    property string changeText: ""
    property bool rising: true
    property bool divider: true
    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 20 + (divider ? 1 : 0)

    RowLayout {
        id: row
        y: 10
        width: parent.width
        spacing: 0
        Text {
            Layout.preferredWidth: 24 * FontScaleNotifier.textScale
            Layout.alignment: Qt.AlignTop
            text: root.rank
            color: AppColors.current.textSecondary
            font.pixelSize: Math.round(13 * FontScaleNotifier.textScale)
            font.weight: Font.DemiBold
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 4
            spacing: 2
            Text {
                objectName: "itemName"
                Layout.fillWidth: true
                text: root.name
                wrapMode: Text.WordWrap
                maximumLineCount: 5
                elide: Text.ElideRight
                font: AppTypography.itemTitle.font
                color: AppTypography.itemTitle.color
            }
            Text {
                objectName: "itemUnits"
                text: root.unitsText
                font: AppTypography.itemSubtitle.font
                color: AppTypography.itemSubtitle.color
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop | Qt.AlignRight
            spacing: 4
            Text {
                objectName: "itemAmount"
                Layout.alignment: Qt.AlignRight
                text: root.amountText
                // The name's size and weight, so the figure grows with the user's text size as it does.
                font: AppTypography.itemTitle.font
                color: AppColors.textPrimary
            }
            Rectangle {
                objectName: "itemChangeTag"
                // An item without a known change shows no tag, never a made-up "+0.0%".
                visible: root.changeText !== ""
                Layout.alignment: Qt.AlignRight
                implicitWidth: tag.implicitWidth + 10
                implicitHeight: tag.implicitHeight + 4
                radius: 4
                color: root.rising ? AppColors.current.risingFill : AppColors.current.fallingFill
                Text {
                    id: tag
                    objectName: "itemChange"
                    anchors.centerIn: parent
                    text: root.changeText
                    font.pixelSize: Math.round(10 * FontScaleNotifier.textScale)
                    font.weight: Font.DemiBold
                    color: root.rising ? AppColors.current.positive : AppColors.current.negativeBright
                }
            }
        }
    }
    Rectangle {
        objectName: "itemDivider"
        visible: root.divider
        anchors.bottom: parent.bottom
        x: 52
        width: parent.width - 52
        height: 1
        color: AppColors.current.divider
    }
}
