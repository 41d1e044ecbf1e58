import QtQuick
import QtQuick.Controls.Material
import Zuvo

// The library's entry point: runs the start-up and shows the recovery screen or the root
// application, whichever it ends in, with the snack-bar host over both.
Item {
    id: root
    objectName: "zuvoRoot"

    Component.onCompleted: AppStartup.start()

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (AppStartup.phase) {
            case AppStartup.Recovery: return recoveryApp
            case AppStartup.Root: return rootApp
            default: return null
            }
        }
    }

    Component {
        id: recoveryApp
        DbCorruptScreen {}
    }
    Component {
        id: rootApp
        MyApp {}
    }

    SnackBarHost {}
}
