import QtQuick
import QtQuick.Controls.Material
import Zuvo

// Wraps a route: the sample-data strip above it while a sample company is active, and the route's
// screen built inside a guard, so a screen that fails to build shows the error screen instead. A
// focus scope, so the field a screen focuses keeps the keyboard when the stack makes it current.
FocusScope {
    id: root
    objectName: "demoModeScope"
    property Component screen
    readonly property alias screenItem: body.item
    // Empty while no sample company is active.
    readonly property string bannerText: DemoMode.isActive ? DemoMode.bannerText : ""

    Rectangle {
        id: banner
        objectName: "sampleDataStrip"
        visible: root.bannerText !== ""
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: visible ? 32 : 0
        color: AppColors.warningBg
        Label {
            anchors.centerIn: parent
            text: root.bannerText
            color: AppColors.warningFg
            font.pixelSize: 12
            elide: Text.ElideRight
        }
    }
    GuardedScreen {
        id: body
        anchors { left: parent.left; right: parent.right; top: banner.bottom; bottom: parent.bottom }
        screen: root.screen
    }
}
