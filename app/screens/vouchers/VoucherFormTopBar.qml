pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The voucher form's top bar: back, the title of the mode and a pill with the primary type.
Rectangle {
    id: root
    required property AddVoucherScreenState form
    implicitHeight: 44
    color: AppColors.surface

    RowLayout {
        anchors.fill: parent
        anchors.rightMargin: 12
        spacing: 6
        ToolButton {
            objectName: "addVoucherBack"
            enabled: AppNavigator.depth > 1
            contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary; size: 20 }
            ToolTip.visible: hovered
            ToolTip.text: "Back"
            onClicked: AppNavigator.pop()
        }
        Label {
            objectName: "addVoucherTitle"
            text: root.form.title
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: AppColors.textPrimary
        }
        VoucherSmallPill { objectName: "addVoucherTypePill"; text: root.form.types.primaryTypeText }
        Item { Layout.fillWidth: true }
    }
}
