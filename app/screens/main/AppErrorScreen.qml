import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts

// Stands in for a part of a screen that failed to build; the error itself goes to the console
// only. Always light.
Pane {
    id: root
    objectName: "appErrorScreen"
    Material.theme: Material.Light
    background: Rectangle { color: "#F7F8FA" }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(root.availableWidth - 32, 360)
        spacing: 10

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 56; height: 56; radius: 28
            color: "#FDECEA"
            Label {
                anchors.centerIn: parent
                text: "!"
                font.pixelSize: 30
                font.weight: Font.Black
                color: "#D32F2F"
            }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Something went wrong on this screen"
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: "#1A1D23"
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "You can switch to another tab and come back, or restart the app if the issue persists."
            color: "#5F6673"
        }
    }
}
