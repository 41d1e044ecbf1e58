import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A ledger field of the phone's voucher form: its label, the ledger's name or "Tap to pick", a
// "Bill-wise" tag (and a blue border) for a bill-wise ledger; a tap opens the ledger sheet.
ItemDelegate {
    id: root
    required property string label
    required property string ledgerName
    property bool billWise: false
    property string iconName: "account_balance"
    Layout.fillWidth: true
    padding: 10
    background: Rectangle {
        radius: 10
        color: AppColors.background
        border.width: root.billWise ? 1.5 : 1
        border.color: root.billWise ? AppColors.infoFg : AppColors.divider
    }
    contentItem: RowLayout {
        spacing: 10
        MaterialIcon { name: root.iconName; size: 20; color: AppColors.textSecondary }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label { text: root.label; font.pixelSize: 11; color: AppColors.textSecondary }
            RowLayout {
                Layout.fillWidth: true
                Label {
                    objectName: "ledgerFieldName"
                    Layout.fillWidth: true
                    text: root.ledgerName === "" ? "Tap to pick" : root.ledgerName
                    font.bold: root.ledgerName !== ""
                    color: root.ledgerName === "" ? AppColors.textSecondary : AppColors.textPrimary
                    elide: Text.ElideRight
                }
                MobileFormPill { visible: root.billWise; text: "Bill-wise"; tint: AppColors.infoFg }
            }
        }
        MaterialIcon { name: "arrow_drop_down"; color: AppColors.textSecondary }
    }
}
