import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The only screen while the local database cannot be read; always light, whatever the stored mode.
Page {
    id: root
    objectName: "dbCorruptScreen"
    Material.theme: Material.Light
    Material.primary: Material.Blue
    Material.accent: "#D32F2F"
    Component.onCompleted: AppBrightness.syncBrightness(false)

    background: Rectangle { color: "#F7F8FA" }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 420)
        spacing: 12

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 72; height: 72; radius: 36
            color: "#FDECEA"
            MaterialIcon {
                anchors.centerIn: parent
                name: "warning"
                size: 36
                color: "#D32F2F"
            }
        }
        Label {
            objectName: "recoveryTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Local data is unreadable"
            font.pixelSize: 22
            font.weight: Font.DemiBold
            color: "#1A1D23"
            wrapMode: Text.WordWrap
        }
        Label {
            objectName: "recoveryMessage"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Zuvo couldn't open its local database. This usually means the file was corrupted by a forced shutdown or disk issue. Resetting will erase local data only — your Tally company data is unaffected and can be re-synced."
            color: "#5F6673"
            font.pixelSize: 14
            lineHeight: 1.3
            wrapMode: Text.WordWrap
        }
        Button {
            objectName: "resetButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            visible: !AppStartup.resetting
            highlighted: true
            id: resetButton
            text: "Reset local data"
            onClicked: AppStartup.reset()
            // Centred on the button both ways: the row's own height, not a label's baseline.
            contentItem: Item {
                implicitWidth: resetRow.implicitWidth
                implicitHeight: resetRow.implicitHeight
                Row {
                    id: resetRow
                    anchors.centerIn: parent
                    spacing: 8
                    Label {
                        text: resetButton.text
                        font: resetButton.font
                        color: "white"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    MaterialIcon {
                        name: "arrow_forward"
                        size: 18
                        color: "white"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
    }
}
