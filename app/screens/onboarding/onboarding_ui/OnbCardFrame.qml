import QtQuick
import Zuvo

// The card decoration: rounded corners, a thin border and, when on, one soft drop shadow.
Item {
    id: root
    property color fill: "white"
    property bool shadow: true
    property color stroke: Onb.stroke
    default property alias content: inner.data

    Rectangle {
        visible: root.shadow
        anchors.fill: parent
        anchors.topMargin: 3
        anchors.leftMargin: 1
        anchors.rightMargin: -1
        anchors.bottomMargin: -4
        radius: Onb.cardRadius
        color: AppColors.current.setupInk
        opacity: 0.05
    }
    Rectangle {
        id: inner
        objectName: "onbCardFill"
        anchors.fill: parent
        radius: Onb.cardRadius
        color: root.fill
        border.color: root.stroke
        border.width: 1
        clip: true
    }
}
