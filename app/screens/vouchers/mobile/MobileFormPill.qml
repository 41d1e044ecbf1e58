import QtQuick
import QtQuick.Controls.Material
import Zuvo

// A small tag of the phone's voucher form: the text in its colour on a light tint of it.
Rectangle {
    id: root
    required property string text
    property color tint: AppColors.accent
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 6
    radius: 6
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
    border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.35)
    Label {
        id: label
        anchors.centerIn: parent
        text: root.text
        color: root.tint
        font.pixelSize: 10
        font.weight: Font.ExtraBold
    }
}
