import QtQuick
import QtQuick.Layouts
import Zuvo

// A grey strip with an info icon and one sentence of guidance.
Rectangle {
    id: root
    property alias text: label.text
    implicitHeight: label.implicitHeight + 20
    radius: 8
    color: AppColors.current.voucherCanvas
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 8
        MaterialIcon { name: "info_outline"; size: 16; color: AppColors.current.voucherMuted }
        WizardText { id: label; Layout.fillWidth: true; size: 12; color: AppColors.current.voucherInkSoft; wrapMode: Text.WordWrap }
    }
}
