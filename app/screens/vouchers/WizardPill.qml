import QtQuick
import Zuvo

// A rounded choice; the selected one is blue.
Rectangle {
    id: root
    property string text
    property bool selected: false
    signal tapped()
    implicitWidth: label.implicitWidth + 24
    implicitHeight: 30
    radius: 15
    color: selected ? AppColors.current.brand : "white"
    border.width: 1
    border.color: selected ? AppColors.current.brand : AppColors.current.voucherBorder
    WizardText {
        id: label
        anchors.centerIn: parent
        text: root.text
        size: 12
        weight: root.selected ? Font.DemiBold : Font.Normal
        color: root.selected ? "white" : AppColors.current.voucherInk
    }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.tapped() }
}
