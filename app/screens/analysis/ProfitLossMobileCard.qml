pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One account of the narrow page: its lines in their fixed order and the footer, without taps.
Rectangle {
    id: root
    required property var card
    required property var page

    implicitHeight: column.implicitHeight
    radius: 12
    color: AppColors.surface
    border.color: AppColors.divider
    clip: true

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0
        Repeater {
            model: root.card.lines
            delegate: RowLayout {
                id: line
                required property var modelData
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.preferredHeight: 42
                Label {
                    Layout.fillWidth: true
                    text: line.modelData.label
                    elide: Text.ElideRight
                    color: AppColors.textPrimary
                }
                Label {
                    objectName: "profitLossMobileAmount_" + line.modelData.label
                    text: line.modelData.amount
                    color: line.modelData.red ? root.page.lossRed : root.page.profitGreen
                    font.weight: Font.DemiBold
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 46
            color: root.card.footer.red ? AppColors.iconBgRed : AppColors.successBgSubtle
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                Label {
                    objectName: "profitLossMobileFooterLabel"
                    Layout.fillWidth: true
                    text: root.card.footer.label
                    font.weight: Font.Bold
                    color: root.card.footer.red ? root.page.lossRed : root.page.profitGreen
                }
                Label {
                    objectName: "profitLossMobileFooterAmount"
                    text: root.card.footer.amount
                    font.weight: Font.Bold
                    color: root.card.footer.red ? root.page.lossRed : root.page.profitGreen
                }
            }
        }
    }
}
