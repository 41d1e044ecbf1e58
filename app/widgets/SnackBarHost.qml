pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Zuvo

// Shows the snack bars that MessageHelper and UserMessages send, one at a time, floating above the
// bottom edge of whatever it covers. Put one over each screen's content (the root holds one).
Item {
    id: root
    objectName: "snackBarHost"
    anchors.fill: parent
    z: 1000

    readonly property bool dark: Material.theme === Material.Dark
    readonly property SnackBarQueue queue: queue

    SnackBarQueue {
        id: queue
        objectName: "snackBarQueue"
    }

    Rectangle {
        id: bar
        objectName: "snackBar"
        readonly property bool plain: queue.kind === SnackBarQueue.Plain

        visible: queue.showing
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(root.width - 32, content.implicitWidth + 32, 600)
        height: content.implicitHeight + 28
        radius: plain ? 4 : 10
        color: {
            if (queue.color !== "")
                return queue.color
            switch (queue.kind) {
            case SnackBarQueue.Error: return AppColors.current.snackError
            case SnackBarQueue.Success: return AppColors.current.success
            case SnackBarQueue.Warning: return AppColors.current.snackWarning
            default: return AppColors.of(root.dark).snackText
            }
        }

        Row {
            id: content
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 16
            spacing: 12

            Image {
                objectName: "snackBarIcon"
                visible: !bar.plain
                width: 20
                height: 20
                sourceSize: Qt.size(40, 40)
                anchors.verticalCenter: parent.verticalCenter
                source: {
                    switch (queue.kind) {
                    case SnackBarQueue.Error: return "../assets/icons/snack_error.svg"
                    case SnackBarQueue.Success: return "../assets/icons/snack_success.svg"
                    case SnackBarQueue.Warning: return "../assets/icons/snack_warning.svg"
                    default: return ""
                    }
                }
            }
            Label {
                objectName: "snackBarText"
                text: queue.text
                color: AppColors.of(bar.plain && root.dark).snackInk
                font.pixelSize: 14
                wrapMode: Text.Wrap
                width: Math.min(implicitWidth, Math.min(root.width - 32, 600) - 32 - (bar.plain ? 0 : 32))
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
