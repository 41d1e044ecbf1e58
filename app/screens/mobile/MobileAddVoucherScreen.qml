import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Holds the place of the phone's voucher form; its app bar already opens the pending list.
Page {
    id: root
    objectName: "mobileAddVoucherScreen"
    background: Rectangle { color: AppColors.background }

    header: ToolBar {
        Material.background: AppColors.surface
        Material.foreground: AppColors.textPrimary
        Material.elevation: 2
        RowLayout {
            anchors.fill: parent
            spacing: 0
            ToolButton {
                visible: AppNavigator.depth > 1
                contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                onClicked: AppNavigator.pop()
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: AppNavigator.depth > 1 ? 4 : 16
                text: "New Voucher"
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "openPendingButton"
                contentItem: MaterialIcon { name: "pending_actions"; color: AppColors.textPrimary }
                ToolTip.visible: hovered
                ToolTip.delay: 350
                ToolTip.text: "Pending"
                onClicked: AppNavigator.push("pendingVouchers")
            }
        }
    }

    PlaceholderScreen {
        anchors.fill: parent
        heading: "New voucher"
    }
}
