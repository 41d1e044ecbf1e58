import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Stands in for a part of a screen that failed to build; the error itself goes to the console
// only. Always light.
Pane {
    id: root
    objectName: "appErrorScreen"
    Material.theme: Material.Light
    // Asks for the failed part to be built again.
    signal retry()
    background: Rectangle { color: AppColors.current.errorPage }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(root.availableWidth - 32, 360)
        spacing: 10

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 56; height: 56; radius: 28
            color: AppColors.current.errorFill
            MaterialIcon {
                anchors.centerIn: parent
                name: "error"
                size: 32
                color: AppColors.current.debit
            }
        }
        Label {
            objectName: "appErrorTitle"
            Layout.fillWidth: true
            Layout.preferredWidth: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Something went wrong on this screen"
            // One line within the block's 360 width.
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: AppColors.current.splashInk
        }
        // The screen may stand where no tabs are: the way back is the button below.
        Label {
            objectName: "appErrorMessage"
            Layout.fillWidth: true
            Layout.preferredWidth: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "You can try again, or restart the app if the issue persists."
            color: AppColors.current.splashMuted
        }
        Button {
            objectName: "appErrorRetry"
            Layout.alignment: Qt.AlignHCenter
            text: "Try again"
            font.capitalization: Font.MixedCase
            onClicked: root.retry()
        }
    }
}
