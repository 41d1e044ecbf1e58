import QtQuick
import QtQuick.Controls.Material
import Zuvo

// Wraps a route: the sample-data strip across the top while a sample company is active, the
// route's screen built inside a guard, so a screen that fails to build shows the error screen
// instead, and the page's own snack bars, which show only while the page is on screen. A focus scope, so the field a screen focuses keeps the keyboard when the stack makes it
// current.
FocusScope {
    id: root
    objectName: "demoModeScope"
    property Component screen
    readonly property alias screenItem: body.item
    // Narrower windows show the short strip.
    readonly property bool narrow: width < 620
    // Empty while no sample company is active.
    readonly property string bannerText: !DemoMode.isActive ? ""
                                         : narrow ? DemoMode.activeName + " · sample data" : DemoMode.bannerText
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Rectangle {
        id: banner
        objectName: "sampleDataStrip"
        visible: root.bannerText !== ""
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: visible ? stripRow.implicitHeight + (root.narrow ? 12 : 14) : 0
        color: AppColors.current.demoTint
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: AppColors.current.demoStripe
        }
        Row {
            id: stripRow
            anchors.verticalCenter: parent.verticalCenter
            x: root.narrow ? 12 : 18
            width: parent.width - 2 * x
            spacing: 10
            DemoChip { id: chip; anchors.verticalCenter: parent.verticalCenter }
            Label {
                objectName: "sampleDataStripText"
                width: stripRow.width - chip.width - stripRow.spacing
                anchors.verticalCenter: parent.verticalCenter
                text: root.bannerText
                color: AppColors.current.caution
                font.pixelSize: 13
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
    GuardedScreen {
        id: body
        anchors { left: parent.left; right: parent.right; top: banner.bottom; bottom: parent.bottom }
        screen: root.screen
    }
    SnackBarHost { objectName: "pageSnackHost" }
}
