import QtQuick
import QtQuick.Controls.Material
import Zuvo

// The only screen while the local database cannot be read; always light, whatever the stored mode.
Page {
    id: root
    objectName: "dbCorruptScreen"
    Material.theme: Material.Light
    Material.primary: Material.Blue
    Material.accent: AppColors.current.negativeBright
    Component.onCompleted: AppBrightness.syncBrightness(false)

    background: Rectangle { color: AppColors.current.errorPage }

    EmptyState {
        anchors.fill: parent
        icon: "warning"
        title: "Local data is unreadable"
        message: "Zuvo couldn't open its local database. This usually means the file was corrupted by a forced shutdown or disk issue. Resetting will erase local data only — your Tally company data is unaffected and can be re-synced."
        actionLabel: "Reset local data"
        actionName: "resetButton"
        // No action while the reset runs, so the button goes.
        actionCallback: AppStartup.resetting ? null : function() { AppStartup.reset() }
        accentColor: AppColors.current.negativeBright
        insetLeft: 32
        insetRight: 32
        insetTop: 48
        insetBottom: 48
        maxWidth: 420
    }
}
