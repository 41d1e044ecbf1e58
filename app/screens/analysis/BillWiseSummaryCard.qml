pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The bill-wise detail's summary: the party's total outstanding in its tone and the bill count.
Rectangle {
    id: root
    required property BillWiseDetailScreenState detail
    required property color tone
    required property color toneBg
    Layout.fillWidth: true
    implicitHeight: 84
    radius: 12
    color: AppColors.surface
    border.color: AppColors.divider
    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 14
        Rectangle {
            implicitWidth: 44
            implicitHeight: 44
            radius: 12
            color: root.toneBg
            MaterialIcon { anchors.centerIn: parent; name: "receipt_long"; size: 24; color: root.tone }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label { text: "Total Outstanding"; font.pixelSize: 12; color: AppColors.textSecondary }
            Label {
                objectName: "billWiseDetailTotal"
                Layout.fillWidth: true
                text: root.detail.totalText
                font.pixelSize: 22
                font.weight: Font.Bold
                elide: Text.ElideRight
                color: root.tone
            }
        }
        Rectangle {
            implicitWidth: countLabel.implicitWidth + 20
            implicitHeight: 26
            radius: 13
            color: AppColors.pillBg
            Label {
                id: countLabel
                objectName: "billWiseDetailCount"
                anchors.centerIn: parent
                text: root.detail.billCountLabel
                font.pixelSize: 12
                color: AppColors.textPrimary
            }
        }
    }
}
