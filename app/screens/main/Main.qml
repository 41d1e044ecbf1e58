pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The root screen until start-up and the shells land: a titled placeholder in the Material theme
// of the stored theme mode, with the snack-bar host over it.
Item {
    id: root
    objectName: "zuvoRoot"

    Material.theme: {
        switch (ThemeModeNotifier.mode) {
        case ThemeModeNotifier.Light: return Material.Light
        case ThemeModeNotifier.Dark: return Material.Dark
        default: return Material.System
        }
    }
    Material.primary: Material.Blue
    Material.accent: Material.Blue
    Material.background: AppColors.background

    // The tokens follow the theme in force (the system's, in system mode).
    readonly property bool darkInForce: Material.theme === Material.Dark
    onDarkInForceChanged: AppBrightness.syncBrightness(darkInForce)

    Component.onCompleted: {
        AppBrightness.syncBrightness(darkInForce)
        FontScaleNotifier.loadStored()
        ThemeModeNotifier.loadStored()
    }

    Rectangle {
        objectName: "placeholderPage"
        anchors.fill: parent
        color: AppColors.background
    }

    Pane {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 460)
        Material.elevation: 6
        Material.background: AppColors.surface
        padding: 32

        ColumnLayout {
            anchors.fill: parent
            spacing: 16

            Label {
                objectName: "placeholderTitle"
                text: "Zuvo"
                font.pixelSize: 32
                font.weight: Font.Bold
                color: AppColors.textPrimary
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                text: "Your Tally books, everywhere."
                color: AppColors.textSecondary
                font.pixelSize: 15
                Layout.alignment: Qt.AlignHCenter
            }
            Button {
                text: "Get started"
                highlighted: true
                enabled: false
                Layout.alignment: Qt.AlignHCenter
            }
        }
    }

    SnackBarHost {}
}
