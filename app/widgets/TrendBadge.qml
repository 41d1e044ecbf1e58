import QtQuick
import Zuvo

// A green or red badge, chosen by isPositive alone.
Rectangle {
    id: root
    objectName: "trendBadge"
    property string text
    property bool isPositive: true
    readonly property color tone: isPositive ? AppColors.current.positive : AppColors.current.negativeBright
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    radius: 6
    color: Qt.rgba(tone.r, tone.g, tone.b, 0.12)
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: root.tone
    }
}
