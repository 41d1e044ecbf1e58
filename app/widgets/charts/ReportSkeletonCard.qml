import QtQuick
import Zuvo

// A figure's place while it loads: a box pulsing between the card and border colours. A figure that
// failed stops pulsing, says so, and a tap loads again.
Rectangle {
    id: root
    objectName: "reportSkeleton_" + metric
    property bool failed: false
    property string metric
    signal retry()
    readonly property color cardColor: AppColors.current.surface
    readonly property color borderColor: AppColors.current.divider
    radius: 14
    color: cardColor

    SequentialAnimation on color {
        running: root.visible && !root.failed
        loops: Animation.Infinite
        ColorAnimation { to: root.borderColor; duration: 900; easing.type: Easing.InOutQuad }
        ColorAnimation { to: root.cardColor; duration: 900; easing.type: Easing.InOutQuad }
    }
    Rectangle { x: 16; y: 16; width: 32; height: 32; radius: 8; color: "white"; opacity: 0.5; visible: !root.failed }
    Column {
        x: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        spacing: 6
        visible: !root.failed
        Rectangle { width: 80; height: 16; radius: 4; color: "white"; opacity: 0.5 }
        Rectangle { width: 54; height: 10; radius: 4; color: "white"; opacity: 0.35 }
    }
    Text {
        objectName: "skeletonFailed"
        anchors.centerIn: parent
        visible: root.failed
        text: "Couldn’t load"
        color: AppColors.current.textSecondary
    }
    TapHandler { enabled: root.failed; onTapped: root.retry() }
}
