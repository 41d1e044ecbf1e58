import QtQuick
import QtQuick.Controls.Material
import Zuvo

// A small rounded label of the voucher form.
Rectangle {
    id: root
    property alias text: label.text
    property color colour: AppColors.textSecondary
    implicitWidth: label.implicitWidth + 16
    implicitHeight: 20
    radius: 10
    color: Qt.rgba(colour.r, colour.g, colour.b, 0.12)
    Label {
        id: label
        anchors.centerIn: parent
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: root.colour
    }
}
