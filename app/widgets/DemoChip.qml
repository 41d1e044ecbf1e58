import QtQuick
import QtQuick.Controls.Material
import Zuvo

// The "DEMO" badge of the sample companies.
Rectangle {
    id: root
    objectName: "demoChip"
    property bool compact: false
    implicitWidth: chipText.implicitWidth + (compact ? 12 : 16)
    implicitHeight: chipText.implicitHeight + (compact ? 3 : 6)
    width: implicitWidth
    height: implicitHeight
    radius: 4
    color: AppColors.current.caution
    Label {
        id: chipText
        anchors.centerIn: parent
        text: "DEMO"
        color: "white"
        font.pixelSize: root.compact ? 9 : 10
        font.weight: Font.ExtraBold
        font.letterSpacing: 0.8
    }
}
