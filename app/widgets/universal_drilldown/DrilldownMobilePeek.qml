import QtQuick
import QtQuick.Controls

// The strip above the phone's panel: the company and a grab handle.
Item {
    id: root
    required property DrilldownPalette ddColors
    property string companyLabel
    implicitHeight: 44
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: 40
        height: 4
        radius: 2
        color: root.ddColors.line
    }
    Label {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        text: root.companyLabel
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: root.ddColors.xs
    }
}
