pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Zuvo

// Shows the drill-down dialogs and voucher modals that the entry points open. One sits over the
// application's root; each dialog and modal is a popup of its own above whatever is on screen.
Item {
    id: root
    objectName: "universalDrilldownLayer"

    // Popups stand in the overlay, outside this item's theme, so the theme is handed down.
    readonly property bool dark: Material.theme === Material.Dark

    Component.onCompleted: UniversalDrilldown.registerLayer(root)
    Component.onDestruction: UniversalDrilldown.unregisterLayer(root)

    Component {
        id: dialogComponent
        UniversalDrilldownDialog {}
    }
    Component {
        id: modalComponent
        UniversalVoucherModal {}
    }

    Connections {
        target: UniversalDrilldown
        function onDialogRequested(dialog) {
            const popup = dialogComponent.createObject(root, { dialogState: dialog, dark: Qt.binding(() => root.dark) })
            popup.open()
        }
        function onVoucherModalRequested(modal) {
            const popup = modalComponent.createObject(root, { modalState: modal, dark: Qt.binding(() => root.dark) })
            popup.open()
        }
    }
}
