import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Wraps a route: the sample-data strip above it while a sample company is active.
Item {
    id: root
    objectName: "demoModeScope"
    default property alias content: body.data
    // Set by the sample-company mode; empty while none is active.
    property string bannerText: ""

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
    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: banner.bottom; bottom: parent.bottom }
        // The one screen inside fills the route.
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i)
                children[i].anchors.fill = body
        }
    }
}
