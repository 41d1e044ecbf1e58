import QtQuick
import Zuvo

// A small coloured label in semi-bold capitals.
Rectangle {
    id: root
    property string text
    property color fill: AppColors.current.voucherBadgeFill
    property color ink: AppColors.current.voucherInkSoft
    implicitWidth: label.implicitWidth + 12
    implicitHeight: 20
    radius: 4
    color: root.fill
    WizardText {
        id: label
        anchors.centerIn: parent
        size: 10
        weight: Font.DemiBold
        spacing: 0.4
        text: root.text.toUpperCase()
        color: root.ink
    }
}
