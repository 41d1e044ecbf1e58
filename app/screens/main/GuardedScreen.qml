import QtQuick
import Zuvo

// Builds `screen`; when it fails to build, the error screen takes its place.
Item {
    id: root
    objectName: "guardedScreen"
    property Component screen
    readonly property alias item: loader.item
    readonly property bool failed: loader.status === Loader.Error
    // A change of key discards the screen and builds it afresh.
    property var key
    onKeyChanged: {
        loader.active = false
        loader.active = true
    }

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: root.screen
    }
    Loader {
        anchors.fill: parent
        active: root.failed
        sourceComponent: AppErrorScreen {
            onRetry: {
                loader.active = false
                loader.active = true
            }
        }
    }
}
